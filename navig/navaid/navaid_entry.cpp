// The add and change commands of the navaid screen and the entry dialogue of each field: what
// the pilot types becomes the stored encodings (whole arc seconds, whole minutes of variation,
// frequency codes), the table stays sorted and the trips keep pointing at the same navaids.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "kit/core/number_format.h"
#include "kit/core/unit_factors.h"
#include "kit/errors.h"
#include "logic/navaid/navaid_text.h"
#include "navig/navaid/navaid_commands.h"
#include "navig/navaid/navaid_display.h"

namespace vx {
namespace {

constexpr int kDialogueRow = 20;
constexpr int kNumberPromptRow = 23;
// The first entry of a new or moved page sits this far below the top row.
constexpr int kRowsAboveAddedEntry = 11;
constexpr int kRowsAboveChangedEntry = 10;

constexpr int kVhfRasterStepsPerMhz = kVhfCodesPerMhz / kVhfCodesPerRasterStep;
constexpr float kNotKnownElevationTyped = -9990.0f;

constexpr std::string_view kRequiredData = "Enter required data (or press Esc key).";

// The cell of a record on the current entry's row, in the block or the normal colours.
void printCell(NavigState& state, const NavaidRecord& record, int column, bool block) {
  Console& console = state.console;
  console.locate(navaidSelectorRow(state), kNavaidFieldColumns[column]);
  if (block) {
    console.printBlock(navaidFieldText(record, column));
  } else {
    console.printNormal(navaidFieldText(record, column));
  }
}

bool hasFraction(double value) {
  return std::floor(value) != value;
}

// |magnitude| with the sign of `sign` (which is not zero).
double withSignOf(double magnitude, double sign) {
  return sign < 0 ? -std::fabs(magnitude) : std::fabs(magnitude);
}

// Degrees, minutes and seconds of a coordinate, all carrying its sign.
struct ArcParts {
  double degrees = 0;
  double minutes = 0;
  double seconds = 0;
};

ArcParts splitCoordinate(float value) {
  const double total =
      std::floor(std::fabs(static_cast<double>(value)) * kArcSecondsPerDegree + 0.5);
  ArcParts parts;
  parts.degrees = std::floor(total / kArcSecondsPerDegree);
  parts.minutes = std::floor((total - kArcSecondsPerDegree * parts.degrees) / 60);
  parts.seconds = total - kArcSecondsPerDegree * parts.degrees - 60 * parts.minutes;
  if (value < 0) {
    parts.degrees = -parts.degrees;
    parts.minutes = -parts.minutes;
    parts.seconds = -parts.seconds;
  }
  return parts;
}

// Always a whole number of arc seconds.
float combineCoordinate(const ArcParts& parts) {
  const double total =
      std::floor(kArcSecondsPerDegree * parts.degrees + 60 * parts.minutes + parts.seconds + 0.5);
  return static_cast<float>(total / kArcSecondsPerDegree);
}

// What differs between the latitude and the longitude dialogues.
struct CoordinateField {
  int column;  // of the selector
  std::string_view row22First;
  std::string_view row22Second;
  std::string_view degreesPrompt;
  int degreesColumn;
  float limit;
  int partsColumn;  // "Minutes (" and "Seconds (" after the field's name on row 23
  int secondsBlanks;
  int secondsLimitsColumn;
  float (NavaidRecord::*get)() const;
  void (NavaidRecord::*set)(float);
};

const CoordinateField kLatitudeField{
    2,
    "degrees = 0) will denote South latitude;",
    " otherwise North latitude is assumed.",
    "Latitude: Degrees (-90 to 90)?",
    31,
    kMaxKnownLatitude,
    11,
    60,
    20,
    &NavaidRecord::latitude,
    &NavaidRecord::setLatitude,
};

const CoordinateField kLongitudeField{
    3,
    "degrees = 0) will denote East longitude;",
    " otherwise West longitude is assumed.",
    "Longitude: Degrees (-180 to 180)?",
    34,
    kMaxKnownLongitude,
    12,
    59,
    21,
    &NavaidRecord::longitude,
    &NavaidRecord::setLongitude,
};

// The field dialogues on rows 20-24, working on a copy of the current entry. The table's slot
// keeps the value from before, to which a dialogue cancelled half-way returns its field.
class FieldDialogues {
 public:
  FieldDialogues(NavigState& state, NavaidRecord& work)
      : state_(state), console_(state.console), entry_(state.entry), work_(work) {}

  // Columns 2 to 7; true when the pilot ended the dialogue with Esc.
  bool run(int column) {
    switch (column) {
      case 2:
        return coordinate(kLatitudeField);
      case 3:
        return coordinate(kLongitudeField);
      case 4:
        return variation();
      case 5:
        return elevation();
      default:
        return frequency(column);
    }
  }

 private:
  const NavaidRecord& before() const { return state_.navaids.slot(state_.selector.currentIndex); }
  void markChanged() { state_.navaids.setNavaidDataChanged(true); }
  void printCell(int column) { vx::printCell(state_, work_, column, true); }
  bool escaped() const { return entry_.entryLength < 0; }
  bool empty() const { return entry_.entryLength == 0; }
  // The typed text stays in its block for the pilot to correct.
  void keepEditing(std::string_view message, float low, float high, bool decimalsAllowed) {
    console_.showMessage(message);
    entry_.resumeEntry();
    entry_.validateNumber(low, high, decimalsAllowed);
  }
  void printLimits(float low, float high) {
    console_.printNormal(formatFree(low) + "to" + formatFree(high) + ")?");
  }

  bool coordinate(const CoordinateField& field);
  bool variation();
  bool elevation();
  bool frequency(int column);

  NavigState& state_;
  Console& console_;
  Entry& entry_;
  NavaidRecord& work_;
};

bool FieldDialogues::coordinate(const CoordinateField& field) {
  const int column = field.column;
  console_.clearRows(kDialogueRow);
  console_.printNormalRows(
      20, {"You can enter decimal degrees, or whole degrees and decimal minutes, or whole",
           "degrees, minutes and seconds.  A negative number of degrees (or minutes if"});
  console_.printNormalAt(22, 1, field.row22First);
  console_.printNormal(field.row22Second);
  console_.printNormalAt(kNumberPromptRow, 1, field.degreesPrompt);

  ArcParts parts = splitCoordinate((work_.*field.get)());
  auto store = [&] {
    (work_.*field.set)(combineCoordinate(parts));
    printCell(column);
  };

  console_.locate(kNumberPromptRow, field.degreesColumn);
  entry_.enterNumber(-field.limit, field.limit, true);
  while (true) {
    if (escaped()) return true;
    if (empty()) {
      const float current = std::fabs((work_.*field.get)());
      if (current < field.limit) break;  // on to the minutes, with the parts as they are
      if (current == field.limit) return false;
      keepEditing(kRequiredData, -field.limit, field.limit, true);
      continue;
    }
    markChanged();
    parts.degrees = entry_.entryValue;
    if (std::fabs(parts.degrees) == field.limit) {
      (work_.*field.set)(static_cast<float>(parts.degrees));
      printCell(column);
      return false;
    }
    if (hasFraction(parts.degrees)) {
      parts.minutes = 0;
      parts.seconds = 0;
      store();
      return false;
    }
    // The old minutes and seconds follow the new hemisphere.
    if (parts.degrees != 0) {
      parts.minutes = withSignOf(parts.minutes, parts.degrees);
      parts.seconds = withSignOf(parts.seconds, parts.degrees);
    }
    store();
    break;
  }

  // Minutes carry the hemisphere only when there are no degrees.
  const float minutesLow = parts.degrees == 0 ? -59.999f : 0.0f;
  const float minutesHigh = 59.999f;
  console_.printNormalAt(kNumberPromptRow, field.partsColumn, "Minutes (");
  printLimits(minutesLow, minutesHigh);
  entry_.enterNumber(minutesLow, minutesHigh, true);
  if (escaped()) {
    (work_.*field.set)((before().*field.get)());
    return true;
  }
  if (!empty()) {
    markChanged();
    parts.minutes = parts.degrees < 0 ? -entry_.entryValue : entry_.entryValue;
    if (hasFraction(parts.minutes)) {
      parts.seconds = 0;
      store();
      return false;
    }
    if (parts.degrees == 0 && parts.minutes != 0) {
      parts.seconds = withSignOf(parts.seconds, parts.minutes);
    }
    store();
  }

  const bool secondsSigned = parts.degrees == 0 && parts.minutes == 0;
  const float secondsLow = secondsSigned ? -59.0f : 0.0f;
  const float secondsHigh = 59.0f;
  console_.printNormalAt(
      kNumberPromptRow, field.partsColumn,
      "Seconds (" + std::string(static_cast<std::size_t>(field.secondsBlanks), ' '));
  console_.locate(kNumberPromptRow, field.secondsLimitsColumn);
  printLimits(secondsLow, secondsHigh);
  entry_.enterNumber(secondsLow, secondsHigh, false);
  if (escaped()) {
    (work_.*field.set)((before().*field.get)());
    return true;
  }
  if (!empty()) {
    markChanged();
    const bool south = parts.degrees < 0 || parts.minutes < 0;
    parts.seconds = south ? -entry_.entryValue : entry_.entryValue;
  }
  store();
  return false;
}

bool FieldDialogues::variation() {
  constexpr int kColumn = 4;
  constexpr float kLimit = 90.0f;
  console_.clearRows(kDialogueRow);
  console_.printNormalRows(
      20, {"You can enter either decimal degrees, or whole number degrees and minutes.",
           "A negative number of degrees (or minutes if degrees = 0) will denote East",
           "variation, and a positive (or unsigned) number will denote West variation."});
  console_.printNormalAt(kNumberPromptRow, 1, "Magnetic Variation: Degrees (-90 to +90)?");

  const int old = work_.variation();
  const double total = std::abs(old);
  double degrees = std::floor(total / 60);
  double minutes = total - 60 * degrees;
  if (old < 0) {
    degrees = -degrees;
    minutes = -minutes;
  }
  auto store = [&](double value) {
    work_.setVariation(roundToInt16(value));
    printCell(kColumn);
  };

  console_.locate(kNumberPromptRow, 42);
  entry_.enterNumber(-kLimit, kLimit, true);
  while (true) {
    if (escaped()) return true;
    if (empty()) {
      const int current = std::abs(static_cast<int>(work_.variation()));
      if (current < kMaxKnownVariationMinutes) break;
      if (current == kMaxKnownVariationMinutes) return false;
      keepEditing(kRequiredData, -kLimit, kLimit, true);
      continue;
    }
    markChanged();
    degrees = entry_.entryValue;
    if (std::fabs(degrees) == kLimit) {
      minutes = 0;
      store(60 * degrees);
      return false;
    }
    if (hasFraction(degrees)) {
      store(60 * degrees);
      return false;
    }
    if (degrees != 0) minutes = withSignOf(minutes, degrees);
    store(60 * degrees + minutes);
    break;
  }

  const float minutesLow = degrees == 0 ? -59.0f : 0.0f;
  const float minutesHigh = 59.0f;
  console_.printNormalAt(kNumberPromptRow, 21, std::string(58, ' '));
  console_.printNormalAt(kNumberPromptRow, 21, "Minutes (");
  printLimits(minutesLow, minutesHigh);
  entry_.enterNumber(minutesLow, minutesHigh, false);
  if (escaped()) {
    work_.setVariation(before().variation());
    return true;
  }
  if (!empty()) {
    markChanged();
    minutes = degrees < 0 ? -entry_.entryValue : entry_.entryValue;
  }
  store(60 * degrees + minutes);
  return false;
}

bool FieldDialogues::elevation() {
  constexpr int kColumn = 5;
  console_.clearRows(kDialogueRow);
  console_.printNormalAt(20, 1, "Enter site elevation in feet above sea level");
  console_.printNormal(" (-211 to +12999):");
  entry_.enterNumber(kNotKnownElevationTyped, kHighestEnteredElevationFeet, false);
  while (true) {
    if (escaped()) return true;
    if (empty()) return false;
    const float feet = entry_.entryValue;
    // -9990 is the way to say "not known"; the rest below -211 is refused.
    if (feet < kLowestKnownElevationFeet && feet != kNotKnownElevationTyped) {
      keepEditing("Too big or too small", kNotKnownElevationTyped, kHighestEnteredElevationFeet,
                  false);
      continue;
    }
    work_.setElevation(roundToInt16(feet));
    markChanged();
    printCell(kColumn);
    return false;
  }
}

bool FieldDialogues::frequency(int column) {
  constexpr float kHigh = static_cast<float>(kHighestNdbCode);
  console_.clearRows(kDialogueRow);
  console_.printNormalAt(20, 1, "Enter navaid frequency (108.000-135.975 for VHF ");
  console_.printNormal("or 180-1699 for NDB):");
  entry_.enterNumber(0.0f, kHigh, true);
  while (true) {
    if (escaped()) return true;
    if (empty()) return false;
    const float typed = entry_.entryValue;
    std::int16_t code = kNoFrequency;
    std::string_view problem;
    if (typed == 0) {
      code = kNoFrequency;
    } else if (typed >= kLowestNdbCode) {
      if (hasFraction(typed)) {
        problem = "NDB freqs. must be whole numbers";
      } else {
        code = roundToInt16(typed);
      }
    } else if (typed < kLowestVhfMhz || typed > kHighestVhfMhz) {
      problem = "Invalid frequency range";
    } else {
      // A typed frequency has at most three decimals, so a step off the raster is at least
      // 0.04 of a step: the tolerance only absorbs the single-precision error.
      const double steps = static_cast<double>(typed) * kVhfRasterStepsPerMhz;
      if (std::fabs(steps - std::round(steps)) > 0.01) {
        problem = "VOR freqs. must be on .025-mhz. spacing";
      } else {
        code = roundToInt16(static_cast<double>(typed) * kVhfCodesPerMhz);
      }
    }
    if (!problem.empty()) {
      keepEditing(problem, 0.0f, kHigh, true);
      continue;
    }
    if (column == 6) {
      work_.setFrequency1(code);
    } else {
      work_.setFrequency2(code);
    }
    markChanged();
    printCell(column);
    return false;
  }
}

// The name and identifier dialogue: the 16-byte value, or nothing after Esc or an empty name.
std::optional<NameAndIdentifier> nameDialogue(NavigState& state) {
  Console& console = state.console;
  Entry& entry = state.entry;
  console.clearRows(kDialogueRow);
  console.printNormalAt(20, 1, "Enter name of navigation aid (or other waypoint):");
  entry.enterText(static_cast<int>(kNavaidNameLength));
  if (entry.entryLength <= 0) return std::nullopt;
  const std::string name = entry.typedText();

  console.clearRows(kDialogueRow);
  console.printNormalRows(20, {"Enter the navaid type (if any) and its identifier:",
                               "Precede a VOR identifier with an *, for example *SFO.",
                               "Precede an NDB identifier with an #, for example #MA."});
  console.printNormalAt(23, 1, "Press ");
  console.printHighlight("Enter");
  console.printNormal(" by itself if the identifier is not known.");
  console.locate(20, 51);
  entry.enterText(static_cast<int>(kNavaidIdentifierLength));
  if (entry.entryLength < 0) return std::nullopt;
  return makeNameAndIdentifier(name, entry.typedText());
}

std::string bytesText(const NameAndIdentifier& value, std::size_t from, std::size_t length) {
  return std::string(value.begin() + static_cast<std::ptrdiff_t>(from),
                     value.begin() + static_cast<std::ptrdiff_t>(from + length));
}

// The name message when another entry has the same name and type marker.
void reportNameExists(Console& console, const NameAndIdentifier& value) {
  console.showMessage("\"" + bytesText(value, 0, kWaypointKeyLength) + "\" already exists.");
}

// Identifiers must be unique once they have something after their first byte; entries without
// one, or with a lone type marker, may repeat. Reports the clash.
bool identifierTaken(NavigState& state, const NameAndIdentifier& value, int except) {
  const std::string identifier = bytesText(value, kNavaidNameLength, kNavaidIdentifierLength);
  if (identifier.substr(1) == "   ") return false;
  if (state.navaids.findIdentifier(identifier, except) == 0) return false;
  state.console.showMessage("The identifier " + identifier + " already exists.");
  return true;
}

}  // namespace

RedrawLevel addNavaid(NavigState& state) {
  Console& console = state.console;
  NavaidTable& table = state.navaids;
  NavaidSelector& selector = state.selector;
  if (table.isFull()) {
    console.showMessage("Sorry, file area is full.");
    return RedrawLevel::kNothing;
  }
  if (table.entryCount() > 0) {
    printCell(state, table.slot(selector.currentIndex), selector.currentColumn, false);
  }
  RedrawLevel redraw = RedrawLevel::kMenu;
  while (true) {
    const std::optional<NameAndIdentifier> value = nameDialogue(state);
    if (!value) return redraw;
    const NavaidSearchResult place = table.searchNavaids(*value, kWaypointKeyLength);
    if (place.found) {
      reportNameExists(console, *value);
      return redraw;
    }
    if (identifierTaken(state, *value, 0)) return redraw;

    const int p = place.position;
    if (!table.openNavaidSlot(p)) {
      reportFatalError(console, ErrorCondition::kInternal, Location::kAddOpenSlot);
    }
    NavaidRecord placed;
    placed.setNameAndIdentifier(*value);
    table.setSlot(p, placed);
    selector.topIndex = p - kRowsAboveAddedEntry;
    selector.currentIndex = p;
    drawNavaidPage(state);

    NavaidRecord work = table.slot(p);
    FieldDialogues dialogues(state, work);
    bool cancelled = false;
    int column = 2;
    while (column <= 7) {
      selector.currentColumn = column;
      printCell(state, work, column, true);
      if (!dialogues.run(column)) {
        printCell(state, work, column, false);
        ++column;
        continue;
      }
      console.clearRows(kDialogueRow);
      console.confirmCancelEntry();
      if (!console.escPressed && console.yesAnswer) {
        cancelled = true;
        break;
      }
    }
    selector.currentColumn = 1;

    if (!cancelled) {
      // The trips keep their old indices until the entry is complete.
      state.trips.remapAfterNavaidInsert(p);
      table.setSlot(p, work);
      table.setNavaidDataChanged(true);
      return redraw;
    }

    if (!table.closeNavaidSlot(p)) {
      reportFatalError(console, ErrorCondition::kInternal, Location::kAddCloseSlot);
    }
    if (table.entryCount() > 0) {
      selector.currentIndex = p > table.entryCount() ? table.entryCount() : p;
      selector.topIndex = selector.currentIndex - kRowsAboveAddedEntry;
      return RedrawLevel::kScreen;
    }
    // The only entry was cancelled: start again on a bare screen. Whatever follows, the
    // separator and menu rows are gone, so the whole screen is redrawn afterwards.
    selector.topIndex = 0;
    selector.currentIndex = 0;
    console.applyNormalColors();
    console.screen().clear();
    drawNavaidHeading(state);
    redraw = RedrawLevel::kScreen;
  }
}

RedrawLevel changeNavaid(NavigState& state) {
  Console& console = state.console;
  NavaidTable& table = state.navaids;
  NavaidSelector& selector = state.selector;
  if (!hasEntries(state)) return RedrawLevel::kNothing;
  const int current = selector.currentIndex;
  NavaidRecord work = table.slot(current);

  if (selector.currentColumn != 1) {
    FieldDialogues(state, work).run(selector.currentColumn);
    table.setSlot(current, work);
    return RedrawLevel::kMenu;
  }

  const std::optional<NameAndIdentifier> value = nameDialogue(state);
  if (!value) return RedrawLevel::kMenu;
  // Searched with the entry still in its old place.
  const NavaidSearchResult place = table.searchNavaids(*value, kWaypointKeyLength);
  if (place.found && place.position != current) {
    reportNameExists(console, *value);
    return RedrawLevel::kMenu;
  }
  if (identifierTaken(state, *value, current)) return RedrawLevel::kMenu;

  work.setNameAndIdentifier(*value);
  table.setSlot(current, work);
  table.setNavaidDataChanged(true);

  // Above its old place, the entry's own vacated slot no longer counts.
  const int p = place.position > current ? place.position - 1 : place.position;
  if (p != current && !table.moveNavaidSlot(current, p)) {
    reportFatalError(console, ErrorCondition::kInternal, Location::kChangeMoveSlot);
  }
  // Also when it stays: the trip file names the navaid by its new key at the next save.
  state.trips.remapAfterNavaidMove(current, p);
  if (p == current) {
    printCell(state, work, 1, true);
    return RedrawLevel::kMenu;
  }
  selector.currentIndex = p;
  selector.topIndex = p - kRowsAboveChangedEntry;
  drawNavaidPage(state);
  return RedrawLevel::kMenu;
}

}  // namespace vx
