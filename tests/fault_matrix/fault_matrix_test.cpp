// One table over the file operations of the four programs and the conditions of the error
// table: for each pair, what the pilot sees (the row-25 message and its prompt, or the
// abnormal-end report with the condition code and a location), what Enter and Esc do, and what
// is on the disk afterwards (the old file byte for byte or the complete new one, and nothing
// left beside it). Beside it, the data files that vanish before a save (the wrong disk).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "logic/planner/route.h"
#include "logic/planner/winds_file.h"
#include "menu/menu_program.h"
#include "navig/navig_program.h"
#include "planner/planner_program.h"
#include "start/start_program.h"
#include "tests/navig/navaid/navig_fixture.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using testing::Harness;
using testing::keyOf;
using testing::numberedNavaids;
using testing::Outcome;

// What a failure gives, as the error-handling rules of each file say.
enum class Answer {
  kNone,            // no failure shows: the operation goes on as without it
  kStop,            // a message, then the Esc prompt on row 14; the program ends
  kMessage,         // a message, and the program goes on
  kNotice,          // a line on row 4 of the winds entry, which goes on as without the file
  kRetryOrCancel,   // "Disk drive not ready."; Enter tries again, Esc cancels
  kRetryEither,     // the same prompt, but either key tries again (a save that is writing)
  kContinueOrExit,  // the message ("Disk drive not ready.", or no room on the disk for a save);
                    // Enter tries again, Esc ends the program
  kFatal,           // the abnormal-end report
};

struct Expected {
  Answer answer;
  std::string message;
};

// The handling rules, one per kind of operation.
enum class Rule {
  kSetupOpen,
  kSetupRead,
  kSetupWrite,
  kSetupClose,  // closing the setup file: no condition is expected there
  kStartControlOpen,
  kReadOnly,  // reading a file opened earlier: only a drive that is not ready is expected
  kIntroOpen,
  kIntroRead,
  kHelpOpen,
  kHelpRead,
  kPathTest,
  kNavaidLoadOpen,
  kTripLoadOpen,
  kDataLoadRead,
  kDataSaveBefore,  // opening the old file or the new one beside it
  kDataSaveRemove,  // removing a leftover new file before the save
  kDataSaveCheck,   // measuring or closing the old file before the new one is written
  kDataSaveWriting,
  kRepeatedSave,  // file size and a new trip file: repeated until it succeeds
  kFlightLogOpen,
  kFlightLogRead,
  kAircraftOpen,
  kAircraftBefore,
  kAircraftWriting,
  kPrinterOpen,
  kPrinter,
  kForecastRead,  // WINDS.TXT, read for the winds entry: an aid that never stops the planner
};

constexpr const char* kNotReady = "Disk drive not ready.";
constexpr const char* kProtected = "Disk write protected-don't use original!";
constexpr const char* kSetupDefective = "File VXSETUP3.CTL missing or defective.";

bool fullOrProtected(ErrorCondition c) {
  return c == ErrorCondition::kDiskFull || c == ErrorCondition::kTooManyFiles ||
         c == ErrorCondition::kWriteProtected;
}

// A data file that cannot be written: without room on the disk the pilot makes room and tries
// again, or ends the program; a write-protected disk stops it.
Expected dataDiskAnswer(ErrorCondition c) {
  switch (c) {
    case ErrorCondition::kDiskFull:
      return {Answer::kContinueOrExit, "Data disk is full!"};
    case ErrorCondition::kTooManyFiles:
      return {Answer::kContinueOrExit, "Diskette directory is full!"};
    default:
      return {Answer::kStop, kProtected};
  }
}

Expected expectedOf(Rule rule, ErrorCondition c) {
  const bool notReady = c == ErrorCondition::kNotReady;
  Expected fatal{Answer::kFatal, ""};
  switch (rule) {
    case Rule::kSetupOpen:
    case Rule::kAircraftOpen:
      if (notReady)
        return {rule == Rule::kSetupOpen ? Answer::kContinueOrExit : Answer::kRetryOrCancel,
                kNotReady};
      if (rule == Rule::kAircraftOpen && c == ErrorCondition::kWriteProtected)
        return {Answer::kStop, kProtected};
      if (fullOrProtected(c)) return {Answer::kStop, kSetupDefective};
      return fatal;
    case Rule::kIntroRead:
      // The start check reads the intro text whole, opening and reading in one step: a file
      // that is not found there is the missing file.
      if (c == ErrorCondition::kFileNotFound)
        return {Answer::kStop, "File VXINTRO3.TXT is missing."};
      [[fallthrough]];
    case Rule::kSetupRead:
      return notReady ? Expected{Answer::kContinueOrExit, kNotReady} : fatal;
    case Rule::kSetupClose:
      return fatal;
    case Rule::kSetupWrite:
      if (notReady) return {Answer::kContinueOrExit, kNotReady};
      if (c == ErrorCondition::kWriteProtected) return {Answer::kStop, kProtected};
      return fatal;
    case Rule::kStartControlOpen:
      if (notReady) return {Answer::kContinueOrExit, kNotReady};
      if (fullOrProtected(c)) return {Answer::kStop, "File VXSTART3.CTL missing or defective."};
      return fatal;
    case Rule::kReadOnly:
      return notReady ? Expected{Answer::kContinueOrExit, kNotReady} : fatal;
    case Rule::kIntroOpen:
      if (notReady) return {Answer::kContinueOrExit, kNotReady};
      if (c == ErrorCondition::kFileNotFound)
        return {Answer::kStop, "File VXINTRO3.TXT is missing."};
      return fatal;
    case Rule::kHelpOpen:
      if (c == ErrorCondition::kFileNotFound)
        return {Answer::kMessage, "Help screen not available."};
      [[fallthrough]];
    case Rule::kHelpRead:
    case Rule::kDataLoadRead:
    case Rule::kDataSaveCheck:
    case Rule::kFlightLogRead:
      return notReady ? Expected{Answer::kRetryOrCancel, kNotReady} : fatal;
    case Rule::kPathTest:
      if (notReady) return {Answer::kRetryOrCancel, kNotReady};
      if (c == ErrorCondition::kPathNotFound)
        return {Answer::kMessage, "Invalid disk drive / can't find sub-dir."};
      if (fullOrProtected(c)) return {Answer::kNone, ""};  // the directory is there
      return fatal;
    case Rule::kNavaidLoadOpen:
    case Rule::kTripLoadOpen:
      if (notReady) return {Answer::kRetryOrCancel, kNotReady};
      if (fullOrProtected(c) || (rule == Rule::kTripLoadOpen && c == ErrorCondition::kAccessDenied))
        return {Answer::kMessage,
                rule == Rule::kNavaidLoadOpen ? "Navaid file not found." : "Trip file not found."};
      return fatal;
    case Rule::kDataSaveRemove:
      if (c == ErrorCondition::kFileNotFound) return {Answer::kNone, ""};  // nothing was left
      [[fallthrough]];
    case Rule::kDataSaveBefore:
      if (notReady) return {Answer::kRetryOrCancel, kNotReady};
      if (fullOrProtected(c)) return dataDiskAnswer(c);
      return fatal;
    case Rule::kDataSaveWriting:
    case Rule::kAircraftWriting:
    case Rule::kRepeatedSave:
    case Rule::kAircraftBefore:
      if (notReady)
        return {rule == Rule::kAircraftBefore ? Answer::kRetryOrCancel : Answer::kRetryEither,
                kNotReady};
      if (fullOrProtected(c)) return dataDiskAnswer(c);
      return fatal;
    case Rule::kFlightLogOpen:
      if (notReady) return {Answer::kRetryOrCancel, kNotReady};
      if (fullOrProtected(c)) return {Answer::kStop, "File SKYROUTE.NAV missing or defective."};
      return fatal;
    case Rule::kForecastRead:
      if (c == ErrorCondition::kFileNotFound) return {Answer::kNone, ""};  // no forecast
      return {Answer::kNotice, "WINDS.TXT could not be read: enter the winds by hand."};
    case Rule::kPrinterOpen:
      // A spooler's pipe that nobody reads yet.
      if (notReady) return {Answer::kRetryOrCancel, "Printer not ready."};
      [[fallthrough]];
    case Rule::kPrinter:
      if (c == ErrorCondition::kPrinterTimeout || c == ErrorCondition::kPrinterFault ||
          c == ErrorCondition::kOutOfPaper)
        return {Answer::kMessage, "Printer fault"};
      return fatal;
  }
  return fatal;
}

// --- The working directories -----------------------------------------------------------------

void copyShippedFiles(const Harness& h) {
  for (const auto& entry : fs::directory_iterator(VX_SHARE_DIR))
    fs::copy_file(entry.path(), h.dir / entry.path().filename().string(),
                  fs::copy_options::overwrite_existing);
}

// Record 0 of the shipped setup file with this letter and the active files TEXAS and TRIPS.
void setSetup(const Harness& h, char letter) {
  auto bytes = h.dir.read("VXSETUP3.CTL");
  SetupRecord setup;
  std::copy(bytes.begin(), bytes.begin() + kSetupRecordLength, setup.bytes().begin());
  setup.setHandOverLetter(letter);
  setup.setPathStart(kNoDataPath);
  setup.setNavaidFileName("TEXAS");
  setup.setTripFileName("TRIPS");
  std::copy(setup.bytes().begin(), setup.bytes().end(), bytes.begin());
  h.dir.write("VXSETUP3.CTL", bytes);
}

// Four navaids in a file with room for 31, and one trip over the first three.
void writeDataFiles(const Harness& h) {
  h.dir.write("TEXAS.NAV", testing::navaidFileImage(numberedNavaids(4), 31, 31));
  h.dir.write("TRIPS.TRP",
              testing::tripFileImage({{keyOf("N0001"), keyOf("N0002"), keyOf("N0003")}}));
}

void prepareMenu(Harness& h) {
  copyShippedFiles(h);
  writeDataFiles(h);
  setSetup(h, 'S');
  fs::create_directory(h.dir / "B");
}

void prepareNavig(Harness& h, char letter) {
  copyShippedFiles(h);
  writeDataFiles(h);
  setSetup(h, letter);
}

// The planner's start: SKYROUTE.NAV as the trip screen's F writes it.
void makePlannerStart(Harness& h) {
  prepareNavig(h, 'T');
  // A degree of latitude between the waypoints, so that the altitude table lists altitudes.
  std::vector<NavaidRecord> navaids = numberedNavaids(4);
  for (std::size_t i = 0; i < navaids.size(); ++i)
    navaids[i].setLatitude(30.5f + static_cast<float>(i));
  h.dir.write("TEXAS.NAV", testing::navaidFileImage(navaids, 31, 31));
  TestPlatform maker(h.dir.str());
  maker.type("f");
  try {
    runNavigProgram(maker);
  } catch (const ProgramReplaced&) {
  } catch (const KeysExhausted&) {
  }
  setSetup(h, 'F');
  // A forecast for the first leg, which the winds entry reads.
  const planner::FlightLogReadResult handed =
      planner::decodeFlightLogFile(h.dir.read("SKYROUTE.NAV"));
  planner::WindsForecast forecast{"test", "2024-05-01T12:00Z", "2024-05-01T18:00Z", "1", {}};
  forecast.legs.push_back({planner::forecastKey(handed.route.waypoint[0]),
                           planner::forecastKey(handed.route.waypoint[1]),
                           {{3000, 270, 20}}});
  h.dir.write("WINDS.TXT", planner::encodeWindsFile(forecast));
}

// The planner's start is made once per test process and copied into each working directory.
void preparePlanner(Harness& h) {
  static const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = [] {
    Harness maker(ProgramId::kNavig);
    makePlannerStart(maker);
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> made;
    for (const auto& entry : fs::directory_iterator(maker.dir.path())) {
      const std::string name = entry.path().filename().string();
      made.emplace_back(name, maker.dir.read(name));
    }
    return made;
  }();
  for (const auto& [name, bytes] : files)
    h.dir.write(name, bytes);
}

int runProgramOf(ProgramId program, Platform& platform) {
  switch (program) {
    case ProgramId::kStart:
      return runStartProgram(platform);
    case ProgramId::kMenu:
      return runMenuProgram(platform);
    case ProgramId::kNavig:
      return runNavigProgram(platform);
    case ProgramId::kPlanner:
      break;
  }
  return runPlannerProgram(platform);
}

std::string firstLineOf(ProgramId program) {
  switch (program) {
    case ProgramId::kStart:
      return "PROGRAM VX3.10 HAS ENDED ABNORMALLY DUE TO A RUN TIME ERROR";
    case ProgramId::kMenu:
      return "PROGRAM VXMMENU3.10 ENDED ABNORMALLY DUE TO RUN TIME ERROR";
    case ProgramId::kNavig:
      return "PROGRAM VXNAVIG3.10 ENDED ABNORMALLY DUE TO RUN TIME ERROR";
    case ProgramId::kPlanner:
      break;
  }
  return "PROGRAM VXLANNR3.10 ENDED ABNORMALLY DUE TO RUN TIME ERROR";
}

// --- The operations ----------------------------------------------------------------------------

struct Operation {
  const char* name;
  ProgramId program;
  std::function<void(Harness&)> prepare;
  FileOp op;
  const char* file;  // as the fault injector names it
  int nth;
  Rule rule;
  std::string before;    // keys up to the operation (navig fixture notation)
  std::string after;     // keys after it, for the run without a failure
  const char* dataFile;  // the file whose old and new contents are checked, or none
};

const auto kMenu = [](Harness& h) { prepareMenu(h); };
const auto kNavaid = [](Harness& h) { prepareNavig(h, 'N'); };
const auto kTrip = [](Harness& h) { prepareNavig(h, 'T'); };
const auto kNoTrips = [](Harness& h) {
  prepareNavig(h, 'T');
  fs::remove(h.dir / "TRIPS.TRP");
};
const auto kPlanner = [](Harness& h) { preparePlanner(h); };
const auto kStart = [](Harness& h) { copyShippedFiles(h); };

// The Enters that page through the shipped intro text, the last one at its final prompt.
std::string introEnters() {
  std::ifstream in(fs::path(VX_SHARE_DIR) / "VXINTRO3.TXT", std::ios::binary);
  std::string line;
  std::size_t lines = 0;
  while (std::getline(in, line))
    ++lines;
  return std::string(lines == 0 ? 1 : (lines - 1) / 24 + 1, '\r');
}
const std::string kAtMarkStarted = introEnters();

const Operation kOperations[] = {
    // The setup file: read at start, written by the start check and at a hand-over.
    {"setup open at start", ProgramId::kMenu, kMenu, FileOp::kOpen, "VXSETUP3.CTL", 1,
     Rule::kSetupOpen, "", "q", nullptr},
    {"setup read at start", ProgramId::kMenu, kMenu, FileOp::kRead, "VXSETUP3.CTL", 1,
     Rule::kSetupRead, "", "q", nullptr},
    {"setup write at the start check", ProgramId::kMenu, kMenu, FileOp::kWrite, "VXSETUP3.CTL", 1,
     Rule::kSetupWrite, "", "q", nullptr},
    {"setup write at a hand-over", ProgramId::kMenu, kMenu, FileOp::kWrite, "VXSETUP3.CTL", 2,
     Rule::kSetupWrite, "n", "", nullptr},
    {"setup open at a hand-over", ProgramId::kMenu, kMenu, FileOp::kOpen, "VXSETUP3.CTL", 3,
     Rule::kSetupOpen, "n", "", nullptr},
    {"setup length at start", ProgramId::kMenu, kMenu, FileOp::kLength, "VXSETUP3.CTL", 1,
     Rule::kSetupRead, "", "q", nullptr},
    {"setup close at start", ProgramId::kMenu, kMenu, FileOp::kClose, "VXSETUP3.CTL", 1,
     Rule::kSetupClose, "", "q", nullptr},
    {"setup length at the start check", ProgramId::kMenu, kMenu, FileOp::kLength, "VXSETUP3.CTL", 2,
     Rule::kSetupRead, "", "q", nullptr},
    {"setup close at the start check", ProgramId::kMenu, kMenu, FileOp::kClose, "VXSETUP3.CTL", 2,
     Rule::kSetupClose, "", "q", nullptr},
    // The start program marks the setup record at the Enter of its final prompt.
    {"mark started: setup open", ProgramId::kStart, kStart, FileOp::kOpen, "VXSETUP3.CTL", 1,
     Rule::kSetupOpen, kAtMarkStarted, "", nullptr},
    {"mark started: setup length", ProgramId::kStart, kStart, FileOp::kLength, "VXSETUP3.CTL", 1,
     Rule::kSetupRead, kAtMarkStarted, "", nullptr},
    {"mark started: setup read", ProgramId::kStart, kStart, FileOp::kRead, "VXSETUP3.CTL", 1,
     Rule::kSetupRead, kAtMarkStarted, "", nullptr},
    {"mark started: setup write", ProgramId::kStart, kStart, FileOp::kWrite, "VXSETUP3.CTL", 1,
     Rule::kSetupWrite, kAtMarkStarted, "", nullptr},
    {"mark started: setup close", ProgramId::kStart, kStart, FileOp::kClose, "VXSETUP3.CTL", 1,
     Rule::kSetupClose, kAtMarkStarted, "", nullptr},
    // The maintenance program's start check and its hand-overs to the menu and the planner.
    {"navig start check: setup write", ProgramId::kNavig, kNavaid, FileOp::kWrite, "VXSETUP3.CTL",
     1, Rule::kSetupWrite, "", "x", nullptr},
    {"navig to the menu: setup open", ProgramId::kNavig, kNavaid, FileOp::kOpen, "VXSETUP3.CTL", 3,
     Rule::kSetupOpen, "x", "", nullptr},
    {"navig to the menu: setup write", ProgramId::kNavig, kNavaid, FileOp::kWrite, "VXSETUP3.CTL",
     2, Rule::kSetupWrite, "x", "", nullptr},
    {"navig to the planner: setup open", ProgramId::kNavig, kTrip, FileOp::kOpen, "VXSETUP3.CTL", 3,
     Rule::kSetupOpen, "f", "", nullptr},
    {"navig to the planner: setup write", ProgramId::kNavig, kTrip, FileOp::kWrite, "VXSETUP3.CTL",
     2, Rule::kSetupWrite, "f", "", nullptr},
    // The planner's start check and its return to the trip screen.
    {"planner start check: setup write", ProgramId::kPlanner, kPlanner, FileOp::kWrite,
     "VXSETUP3.CTL", 1, Rule::kSetupWrite, "", "", nullptr},
    {"planner to the trip screen: setup write", ProgramId::kPlanner, kPlanner, FileOp::kWrite,
     "VXSETUP3.CTL", 2, Rule::kSetupWrite, "ty", "", nullptr},
    // The start program's files.
    {"start control open", ProgramId::kStart, kStart, FileOp::kOpen, "VXSTART3.CTL", 1,
     Rule::kStartControlOpen, "", "", nullptr},
    {"start control read", ProgramId::kStart, kStart, FileOp::kRead, "VXSTART3.CTL", 1,
     Rule::kReadOnly, "", "", nullptr},
    {"start control length", ProgramId::kStart, kStart, FileOp::kLength, "VXSTART3.CTL", 1,
     Rule::kReadOnly, "", "", nullptr},
    {"start control close", ProgramId::kStart, kStart, FileOp::kClose, "VXSTART3.CTL", 1,
     Rule::kReadOnly, "", "", nullptr},
    {"intro text open", ProgramId::kStart, kStart, FileOp::kOpen, "VXINTRO3.TXT", 1,
     Rule::kIntroOpen, "", "", nullptr},
    {"intro text read", ProgramId::kStart, kStart, FileOp::kRead, "VXINTRO3.TXT", 1,
     Rule::kIntroRead, "", "", nullptr},
    // Help files.
    {"help file open", ProgramId::kMenu, kMenu, FileOp::kOpen, "VXMMENU3.HLP", 1, Rule::kHelpOpen,
     "h", "", nullptr},
    {"help file read", ProgramId::kMenu, kMenu, FileOp::kRead, "VXMMENU3.HLP", 1, Rule::kHelpRead,
     "h", "", nullptr},
    {"navaid help open", ProgramId::kNavig, kNavaid, FileOp::kOpen, "VXNAVIG3.HLP", 1,
     Rule::kHelpOpen, "h", "", nullptr},
    {"navaid help read", ProgramId::kNavig, kNavaid, FileOp::kRead, "VXNAVIG3.HLP", 1,
     Rule::kHelpRead, "h", "", nullptr},
    {"trip help open", ProgramId::kNavig, kTrip, FileOp::kOpen, "VXTRIPF3.HLP", 1, Rule::kHelpOpen,
     "h", "", nullptr},
    {"trip help read", ProgramId::kNavig, kTrip, FileOp::kRead, "VXTRIPF3.HLP", 1, Rule::kHelpRead,
     "h", "", nullptr},
    {"aircraft help open", ProgramId::kPlanner, kPlanner, FileOp::kOpen, "VXAIRCF3.HLP", 1,
     Rule::kHelpOpen, "h", "", nullptr},
    {"aircraft help read", ProgramId::kPlanner, kPlanner, FileOp::kRead, "VXAIRCF3.HLP", 1,
     Rule::kHelpRead, "h", "", nullptr},
    {"altitude help open", ProgramId::kPlanner, kPlanner, FileOp::kOpen, "VXALSEL3.HLP", 1,
     Rule::kHelpOpen, "ayh", "", nullptr},
    {"altitude help read", ProgramId::kPlanner, kPlanner, FileOp::kRead, "VXALSEL3.HLP", 1,
     Rule::kHelpRead, "ayh", "", nullptr},
    {"flight plan help open", ProgramId::kPlanner, kPlanner, FileOp::kOpen, "VXLANNR3.HLP", 1,
     Rule::kHelpOpen, "ayfh", "", nullptr},
    {"flight plan help read", ProgramId::kPlanner, kPlanner, FileOp::kRead, "VXLANNR3.HLP", 1,
     Rule::kHelpRead, "ayfh", "", nullptr},
    {"winds help open", ProgramId::kPlanner, kPlanner, FileOp::kOpen, "VXWINDS3.HLP", 1,
     Rule::kHelpOpen, "ayfwh", "", nullptr},
    {"winds help read", ProgramId::kPlanner, kPlanner, FileOp::kRead, "VXWINDS3.HLP", 1,
     Rule::kHelpRead, "ayfwh", "", nullptr},
    // The menu's data path test (a probe SKYROUTE.NAV in the directory typed).
    {"data path test", ProgramId::kMenu, kMenu, FileOp::kOpen, "SKYROUTE.NAV", 1, Rule::kPathTest,
     "pB:\r", "", nullptr},
    // The navaid file: load, save on X, file size.
    {"navaid load open", ProgramId::kNavig, kNavaid, FileOp::kOpen, "TEXAS.NAV", 1,
     Rule::kNavaidLoadOpen, "", "x", "TEXAS.NAV"},
    {"navaid load read", ProgramId::kNavig, kNavaid, FileOp::kRead, "TEXAS.NAV", 1,
     Rule::kDataLoadRead, "", "x", "TEXAS.NAV"},
    {"navaid load length", ProgramId::kNavig, kNavaid, FileOp::kLength, "TEXAS.NAV", 1,
     Rule::kDataLoadRead, "", "x", "TEXAS.NAV"},
    {"navaid load close", ProgramId::kNavig, kNavaid, FileOp::kClose, "TEXAS.NAV", 1,
     Rule::kDataLoadRead, "", "x", "TEXAS.NAV"},
    {"navaid save: old file length", ProgramId::kNavig, kNavaid, FileOp::kLength, "TEXAS.NAV", 3,
     Rule::kDataSaveCheck, "~Ndyx", "", "TEXAS.NAV"},
    {"navaid save: old file close", ProgramId::kNavig, kNavaid, FileOp::kClose, "TEXAS.NAV", 2,
     Rule::kDataSaveCheck, "~Ndyx", "", "TEXAS.NAV"},
    {"navaid save: new file close", ProgramId::kNavig, kNavaid, FileOp::kClose, "TEXAS.NA$", 1,
     Rule::kDataSaveWriting, "~Ndyx", "", "TEXAS.NAV"},
    {"navaid save: old file open", ProgramId::kNavig, kNavaid, FileOp::kOpen, "TEXAS.NAV", 2,
     Rule::kDataSaveBefore, "~Ndyx", "", "TEXAS.NAV"},
    {"navaid save: leftover removed", ProgramId::kNavig, kNavaid, FileOp::kDelete, "TEXAS.NA$", 1,
     Rule::kDataSaveRemove, "~Ndyx", "", "TEXAS.NAV"},
    {"navaid save: new file open", ProgramId::kNavig, kNavaid, FileOp::kOpen, "TEXAS.NA$", 1,
     Rule::kDataSaveBefore, "~Ndyx", "", "TEXAS.NAV"},
    {"navaid save: record write", ProgramId::kNavig, kNavaid, FileOp::kWrite, "TEXAS.NA$", 3,
     Rule::kDataSaveWriting, "~Ndyx", "", "TEXAS.NAV"},
    {"navaid save: flush", ProgramId::kNavig, kNavaid, FileOp::kFlush, "TEXAS.NA$", 1,
     Rule::kDataSaveWriting, "~Ndyx", "", "TEXAS.NAV"},
    {"navaid save: rename", ProgramId::kNavig, kNavaid, FileOp::kRename, "TEXAS.NAV", 1,
     Rule::kDataSaveWriting, "~Ndyx", "", "TEXAS.NAV"},
    {"file size: old file open", ProgramId::kNavig, kNavaid, FileOp::kOpen, "TEXAS.NAV", 2,
     Rule::kRepeatedSave, "s40\r", "x", "TEXAS.NAV"},
    {"file size: record write", ProgramId::kNavig, kNavaid, FileOp::kWrite, "TEXAS.NA$", 40,
     Rule::kRepeatedSave, "s40\r", "x", "TEXAS.NAV"},
    {"file size: rename", ProgramId::kNavig, kNavaid, FileOp::kRename, "TEXAS.NAV", 1,
     Rule::kRepeatedSave, "s40\r", "x", "TEXAS.NAV"},
    // The printer.
    {"navaid listing: printer open", ProgramId::kNavig, kNavaid, FileOp::kOpen, "LPT1:", 1,
     Rule::kPrinterOpen, "oy", "", "LPT1.PRN"},
    {"navaid listing: printer write", ProgramId::kNavig, kNavaid, FileOp::kWrite, "LPT1:", 2,
     Rule::kPrinter, "oy", "", nullptr},
    // The trip file: load and save on X.
    {"trip load open", ProgramId::kNavig, kTrip, FileOp::kOpen, "TRIPS.TRP", 1, Rule::kTripLoadOpen,
     "", "x", "TRIPS.TRP"},
    {"trip load read", ProgramId::kNavig, kTrip, FileOp::kRead, "TRIPS.TRP", 1, Rule::kDataLoadRead,
     "", "x", "TRIPS.TRP"},
    {"trip load length", ProgramId::kNavig, kTrip, FileOp::kLength, "TRIPS.TRP", 1,
     Rule::kDataLoadRead, "", "x", "TRIPS.TRP"},
    {"trip load close", ProgramId::kNavig, kTrip, FileOp::kClose, "TRIPS.TRP", 1,
     Rule::kDataLoadRead, "", "x", "TRIPS.TRP"},
    {"trip save: old file length", ProgramId::kNavig, kTrip, FileOp::kLength, "TRIPS.TRP", 3,
     Rule::kDataSaveCheck, "dyx", "", "TRIPS.TRP"},
    {"trip save: old file close", ProgramId::kNavig, kTrip, FileOp::kClose, "TRIPS.TRP", 2,
     Rule::kDataSaveCheck, "dyx", "", "TRIPS.TRP"},
    {"trip save: new file close", ProgramId::kNavig, kTrip, FileOp::kClose, "TRIPS.TR$", 1,
     Rule::kDataSaveWriting, "dyx", "", "TRIPS.TRP"},
    {"trip save: old file open", ProgramId::kNavig, kTrip, FileOp::kOpen, "TRIPS.TRP", 2,
     Rule::kDataSaveBefore, "dyx", "", "TRIPS.TRP"},
    {"trip save: record write", ProgramId::kNavig, kTrip, FileOp::kWrite, "TRIPS.TR$", 2,
     Rule::kDataSaveWriting, "dyx", "", "TRIPS.TRP"},
    {"trip save: rename", ProgramId::kNavig, kTrip, FileOp::kRename, "TRIPS.TRP", 1,
     Rule::kDataSaveWriting, "dyx", "", "TRIPS.TRP"},
    // Only the selected line changed: the header alone, written in place.
    {"trip header save: file open", ProgramId::kNavig, kTrip, FileOp::kOpen, "TRIPS.TRP", 2,
     Rule::kDataSaveBefore, "~Dx", "", "TRIPS.TRP"},
    {"trip header save: file length", ProgramId::kNavig, kTrip, FileOp::kLength, "TRIPS.TRP", 3,
     Rule::kDataSaveCheck, "~Dx", "", "TRIPS.TRP"},
    {"trip header save: header write", ProgramId::kNavig, kTrip, FileOp::kWrite, "TRIPS.TRP", 1,
     Rule::kDataSaveWriting, "~Dx", "", "TRIPS.TRP"},
    {"trip create: new file open", ProgramId::kNavig, kNoTrips, FileOp::kOpen, "TRIPS.TR$", 1,
     Rule::kRepeatedSave, "y", "x", "TRIPS.TRP"},
    {"trip create: record write", ProgramId::kNavig, kNoTrips, FileOp::kWrite, "TRIPS.TR$", 1,
     Rule::kRepeatedSave, "y", "x", "TRIPS.TRP"},
    // The hand-off of a trip to the planner, and the planner's read of it.
    {"hand-off: new file open", ProgramId::kNavig, kTrip, FileOp::kOpen, "SKYROUTE.NA$", 1,
     Rule::kDataSaveBefore, "f", "", "SKYROUTE.NAV"},
    {"hand-off: record write", ProgramId::kNavig, kTrip, FileOp::kWrite, "SKYROUTE.NA$", 2,
     Rule::kDataSaveWriting, "f", "", "SKYROUTE.NAV"},
    {"hand-off: rename", ProgramId::kNavig, kTrip, FileOp::kRename, "SKYROUTE.NAV", 1,
     Rule::kDataSaveWriting, "f", "", "SKYROUTE.NAV"},
    {"hand-off: new file close", ProgramId::kNavig, kTrip, FileOp::kClose, "SKYROUTE.NA$", 1,
     Rule::kDataSaveWriting, "f", "", "SKYROUTE.NAV"},
    {"flight log open", ProgramId::kPlanner, kPlanner, FileOp::kOpen, "SKYROUTE.NAV", 1,
     Rule::kFlightLogOpen, "", "", "SKYROUTE.NAV"},
    {"flight log read", ProgramId::kPlanner, kPlanner, FileOp::kRead, "SKYROUTE.NAV", 1,
     Rule::kFlightLogRead, "", "", "SKYROUTE.NAV"},
    {"flight log length", ProgramId::kPlanner, kPlanner, FileOp::kLength, "SKYROUTE.NAV", 1,
     Rule::kFlightLogRead, "", "", "SKYROUTE.NAV"},
    {"flight log close", ProgramId::kPlanner, kPlanner, FileOp::kClose, "SKYROUTE.NAV", 1,
     Rule::kFlightLogRead, "", "", "SKYROUTE.NAV"},
    // The planner's aircraft save on T (the fuel for start and taxi changed).
    {"aircraft save: file open", ProgramId::kPlanner, kPlanner, FileOp::kOpen, "VXSETUP3.CTL", 3,
     Rule::kAircraftOpen, "~Uc1.5\rt", "y", "VXSETUP3.CTL"},
    {"aircraft save: new file open", ProgramId::kPlanner, kPlanner, FileOp::kOpen, "VXSETUP3.CT$",
     1, Rule::kAircraftBefore, "~Uc1.5\rt", "y", "VXSETUP3.CTL"},
    {"aircraft save: record write", ProgramId::kPlanner, kPlanner, FileOp::kWrite, "VXSETUP3.CT$",
     12, Rule::kAircraftWriting, "~Uc1.5\rt", "y", "VXSETUP3.CTL"},
    // The planner's printer output: the altitude table, the winds analysis, the flight plan.
    {"altitude table: printer open", ProgramId::kPlanner, kPlanner, FileOp::kOpen, "LPT1:", 1,
     Rule::kPrinterOpen, "ayoy", "", "LPT1.PRN"},
    {"altitude table: printer write", ProgramId::kPlanner, kPlanner, FileOp::kWrite, "LPT1:", 2,
     Rule::kPrinter, "ayoy", "", nullptr},
    {"altitude table: printer close", ProgramId::kPlanner, kPlanner, FileOp::kClose, "LPT1:", 1,
     Rule::kPrinter, "ayoy", "", nullptr},
    {"winds analysis: printer open", ProgramId::kPlanner, kPlanner, FileOp::kOpen, "LPT1:", 1,
     Rule::kPrinterOpen, "ayfwoy", "", "LPT1.PRN"},
    {"winds analysis: printer write", ProgramId::kPlanner, kPlanner, FileOp::kWrite, "LPT1:", 2,
     Rule::kPrinter, "ayfwoy", "", nullptr},
    {"winds analysis: printer close", ProgramId::kPlanner, kPlanner, FileOp::kClose, "LPT1:", 1,
     Rule::kPrinter, "ayfwoy", "", nullptr},
    {"flight plan form: printer open", ProgramId::kPlanner, kPlanner, FileOp::kOpen, "LPT1:", 1,
     Rule::kPrinterOpen, "ayfoy", "", "LPT1.PRN"},
    {"flight plan form: printer write", ProgramId::kPlanner, kPlanner, FileOp::kWrite, "LPT1:", 2,
     Rule::kPrinter, "ayfoy", "", nullptr},
    {"flight plan form: printer close", ProgramId::kPlanner, kPlanner, FileOp::kClose, "LPT1:", 1,
     Rule::kPrinter, "ayfoy", "", nullptr},
    // The forecast of the winds entry: W and VFR, then Enter for leg 1 (its forecast, or
    // nothing) and no for leg 2's question about the previous leg's winds.
    {"winds forecast open", ProgramId::kPlanner, kPlanner, FileOp::kOpen, "WINDS.TXT", 1,
     Rule::kForecastRead, "wy", "\rn\r", nullptr},
    {"winds forecast read", ProgramId::kPlanner, kPlanner, FileOp::kRead, "WINDS.TXT", 1,
     Rule::kForecastRead, "wy", "\rn\r", nullptr},
    {"aircraft save: rename", ProgramId::kPlanner, kPlanner, FileOp::kRename, "VXSETUP3.CTL", 1,
     Rule::kAircraftWriting, "~Uc1.5\rt", "y", "VXSETUP3.CTL"},
};

const ErrorCondition kConditions[] = {
    ErrorCondition::kDiskFull,   ErrorCondition::kTooManyFiles,   ErrorCondition::kWriteProtected,
    ErrorCondition::kNotReady,   ErrorCondition::kFileNotFound,   ErrorCondition::kPathNotFound,
    ErrorCondition::kDeviceIo,   ErrorCondition::kPrinterTimeout, ErrorCondition::kPrinterFault,
    ErrorCondition::kOutOfPaper,
};

// --- Running a cell ------------------------------------------------------------------------

struct CellRun {
  Outcome outcome;
  std::string screen;
  std::vector<std::string> rows;  // 1..25 at [r]
  std::optional<std::vector<std::uint8_t>> data;
  std::vector<std::string> leftovers;  // files named *$
};

// The data file's bytes; the setup file without its hand-over letter, which every start and
// hand-over rewrites.
std::optional<std::vector<std::uint8_t>> dataOf(const Harness& h, const char* file) {
  if (file == nullptr || !h.dir.exists(file)) return std::nullopt;
  auto bytes = h.dir.read(file);
  if (std::string(file) == "VXSETUP3.CTL" && bytes.size() > 14) bytes[14] = 0;
  return bytes;
}

CellRun runCell(const Operation& o, std::optional<ErrorCondition> fault, const std::string& keys,
                std::vector<std::uint8_t>* oldData = nullptr, bool* oldExists = nullptr) {
  Harness h(o.program);
  o.prepare(h);
  if (oldData != nullptr) {
    const auto data = dataOf(h, o.dataFile);
    *oldExists = data.has_value();
    *oldData = data.value_or(std::vector<std::uint8_t>{});
  }
  if (fault) h.platform.files().faults().add({o.op, o.file, o.nth, *fault});
  testing::pressKeys(h.platform, keys);
  CellRun run;
  run.outcome =
      h.runMain([&](Platform& platform) { return runProgramOf(o.program, platform); }, false);
  run.rows.resize(26);
  for (int r = 1; r <= 25; ++r) {
    run.rows[r] = h.row(r);
    run.screen += run.rows[r] + "\n";
  }
  run.data = dataOf(h, o.dataFile);
  for (const auto& entry : fs::directory_iterator(h.dir.path())) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name.back() == '$') run.leftovers.push_back(name);
  }
  return run;
}

std::string describe(const Outcome& o) {
  if (o.ended) return "ended with " + std::to_string(o.status);
  if (!o.started.empty()) return "started " + o.started;
  return "waiting";
}

// The same end as the run without a failure: the same program started (or the same end), the
// same screen title when it waits, the same data file.
void expectLikeReference(const CellRun& run, const CellRun& reference, const char* how) {
  SCOPED_TRACE(how);
  EXPECT_EQ(describe(run.outcome), describe(reference.outcome)) << run.screen;
  if (run.outcome.waiting && reference.outcome.waiting) {
    EXPECT_EQ(run.rows[1], reference.rows[1]);
  }
  EXPECT_EQ(run.data, reference.data);
  EXPECT_TRUE(run.leftovers.empty());
}

void expectOldData(const CellRun& run, const std::vector<std::uint8_t>& old, bool oldExists,
                   const char* how) {
  SCOPED_TRACE(how);
  if (oldExists) {
    EXPECT_EQ(run.data, old) << "the data file is not the old one";
  } else {
    EXPECT_FALSE(run.data.has_value()) << "a data file was left where there was none";
  }
  EXPECT_TRUE(run.leftovers.empty()) << run.leftovers.front();
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// One cell: the operation failing with the condition, against the run without a failure.
void checkCell(const Operation& o, ErrorCondition condition, const CellRun& reference,
               const std::vector<std::uint8_t>& old, bool oldExists) {
  const Expected expected = expectedOf(o.rule, condition);
  SCOPED_TRACE(std::string(o.name) + ", condition " + std::to_string(code(condition)));

  // The answer at the failure.
  const CellRun failed = runCell(o, condition, o.before);
  const std::string& row25 = failed.rows[25];
  switch (expected.answer) {
    case Answer::kNone:
      expectLikeReference(runCell(o, condition, std::string(o.before) + o.after), reference,
                          "no failure shows");
      return;
    case Answer::kStop:
    case Answer::kMessage:
      EXPECT_TRUE(startsWith(row25, expected.message)) << failed.screen;
      if (expected.answer == Answer::kStop) {
        EXPECT_TRUE(startsWith(failed.rows[14], "Press the Esc key to return to DOS."))
            << failed.screen;
      }
      break;
    case Answer::kRetryOrCancel:
    case Answer::kRetryEither:
      EXPECT_TRUE(startsWith(row25, expected.message)) << failed.screen;
      EXPECT_TRUE(startsWith(failed.rows[24], "Press Enter to try again, or Esc to cancel."))
          << failed.screen;
      break;
    case Answer::kNotice:
      EXPECT_TRUE(startsWith(failed.rows[4], expected.message)) << failed.screen;
      break;
    case Answer::kContinueOrExit:
      EXPECT_TRUE(startsWith(row25, expected.message)) << failed.screen;
      EXPECT_TRUE(startsWith(failed.rows[24], "Press Enter to continue, or Esc to return to DOS."))
          << failed.screen;
      break;
    case Answer::kFatal: {
      const std::string first = firstLineOf(o.program);
      EXPECT_TRUE(startsWith(failed.rows[20], first)) << failed.screen;
      const std::regex report(" *([0-9]+)  AT LINE *([0-9]+)\\. *");
      std::smatch m;
      const std::string rest =
          failed.rows[20].substr(std::min(first.size(), failed.rows[20].size()));
      ASSERT_TRUE(std::regex_match(rest, m, report)) << failed.screen;
      EXPECT_EQ(std::stoi(m[1]), code(condition));
      EXPECT_GT(std::stoi(m[2]), 0);
      break;
    }
  }
  EXPECT_TRUE(failed.outcome.waiting) << describe(failed.outcome) << "\n" << failed.screen;

  // The recovery, and the disk afterwards.
  switch (expected.answer) {
    case Answer::kNone:
      break;
    case Answer::kStop:
    case Answer::kFatal: {
      const CellRun esc = runCell(o, condition, std::string(o.before) + "\x1b");
      EXPECT_TRUE(esc.outcome.ended) << esc.screen;
      // A stop after its message is status 1, the abnormal-end report 2.
      EXPECT_EQ(esc.outcome.status, expected.answer == Answer::kStop ? 1 : 2) << esc.screen;
      expectOldData(esc, old, oldExists, "after the stop");
      break;
    }
    case Answer::kMessage:
      expectOldData(failed, old, oldExists, "after the message");
      break;
    case Answer::kNotice:
      expectLikeReference(runCell(o, condition, std::string(o.before) + o.after), reference,
                          "the entry goes on");
      break;
    case Answer::kRetryOrCancel:
    case Answer::kRetryEither:
    case Answer::kContinueOrExit: {
      expectLikeReference(runCell(o, condition, std::string(o.before) + "\r" + o.after), reference,
                          "Enter tries again");
      if (expected.answer == Answer::kRetryEither) {
        expectLikeReference(runCell(o, condition, std::string(o.before) + "\x1b" + o.after),
                            reference, "Esc tries again too");
      } else if (expected.answer == Answer::kContinueOrExit) {
        const CellRun esc = runCell(o, condition, std::string(o.before) + "\x1b");
        EXPECT_TRUE(esc.outcome.ended) << "Esc did not end the program:\n" << esc.screen;
        EXPECT_EQ(esc.outcome.status, 1) << esc.screen;
        expectOldData(esc, old, oldExists, "after Esc");
      } else if (o.rule == Rule::kPrinterOpen) {
        // Cancelled: nothing printed, and the screen the printout would have come back to.
        const CellRun esc = runCell(o, condition, std::string(o.before) + "\x1b");
        EXPECT_EQ(describe(esc.outcome), describe(reference.outcome)) << esc.screen;
        EXPECT_EQ(esc.rows[1], reference.rows[1]) << esc.screen;
        expectOldData(esc, old, oldExists, "after Esc");
      } else {
        // Cancelled: without the keys that follow, the run must not end as the complete one.
        const CellRun esc = runCell(o, condition, std::string(o.before) + "\x1b");
        EXPECT_NE(describe(esc.outcome) + esc.screen,
                  describe(reference.outcome) + reference.screen)
            << "Esc did not cancel:\n"
            << esc.screen;
        expectOldData(esc, old, oldExists, "after Esc");
      }
      break;
    }
  }
}

// The conditions of an operation run in one test: the reference run is made once, and a test
// process per cell would cost more in start-up than the cell itself.
class FaultMatrix : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FaultMatrix, MessageRecoveryAndDisk) {
  const Operation& o = kOperations[GetParam()];
  std::vector<std::uint8_t> old;
  bool oldExists = false;
  const CellRun reference =
      runCell(o, std::nullopt, std::string(o.before) + o.after, &old, &oldExists);
  if (o.dataFile != nullptr && o.rule != Rule::kNavaidLoadOpen && o.rule != Rule::kTripLoadOpen &&
      o.rule != Rule::kDataLoadRead && o.rule != Rule::kFlightLogOpen &&
      o.rule != Rule::kFlightLogRead) {
    ASSERT_NE(reference.data, std::optional(old)) << "the operation changes nothing to check";
  }
  for (const ErrorCondition condition : kConditions)
    checkCell(o, condition, reference, old, oldExists);
}

std::string operationName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name = kOperations[info.param].name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, FaultMatrix,
                         ::testing::Range<std::size_t>(0, std::size(kOperations)), operationName);

// --- The wrong disk ---------------------------------------------------------------------------

// A data file that went away (or was emptied) before a save of a table read from it: the pilot
// is asked for the right diskette; Enter tries again, Esc cancels and leaves the table changed.
struct WrongDiskCase {
  const char* name;
  std::function<void(Harness&)> prepare;
  const char* file;
  bool emptied;        // the file is there but empty, rather than gone
  const char* before;  // keys that change the table
  char save;           // the key whose save finds the file missing
};

const WrongDiskCase kWrongDiskCases[] = {
    {"navaid file gone", kNavaid, "TEXAS.NAV", false, "~Ndy", 'x'},
    {"navaid file emptied", kNavaid, "TEXAS.NAV", true, "~Ndy", 'x'},
    {"trip file gone", kTrip, "TRIPS.TRP", false, "dy", 'x'},
    {"trip file emptied", kTrip, "TRIPS.TRP", true, "dy", 'x'},
};

// A key that arrives after the scripted ones, with what happens to the disk before it.
struct LaterKey {
  std::function<void(Harness&)> disk;
  char key;
};

CellRun runWrongDisk(const WrongDiskCase& c, const std::vector<LaterKey>& later,
                     std::vector<std::uint8_t>* oldData = nullptr) {
  Harness h(ProgramId::kNavig);
  c.prepare(h);
  const std::vector<std::uint8_t> old = h.dir.read(c.file);
  if (oldData != nullptr) *oldData = old;
  testing::pressKeys(h.platform, c.before);
  std::size_t next = 0;
  h.platform.setKeySource([&]() -> KeyPress {
    if (next == later.size()) throw KeysExhausted{h.platform.screen().dump()};
    const LaterKey& k = later[next++];
    if (k.disk) k.disk(h);
    return KeyPress::character(static_cast<std::uint8_t>(k.key));
  });
  CellRun run;
  run.outcome = h.runUntilIdle([&] { runNavigProgram(h.platform); });
  run.rows.resize(26);
  for (int r = 1; r <= 25; ++r) {
    run.rows[r] = h.row(r);
    run.screen += run.rows[r] + "\n";
  }
  run.data = dataOf(h, c.file);
  for (const auto& entry : fs::directory_iterator(h.dir.path())) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name.back() == '$') run.leftovers.push_back(name);
  }
  return run;
}

class WrongDisk : public ::testing::TestWithParam<std::size_t> {};

TEST_P(WrongDisk, AsksForTheDiskAndKeepsTheTableChanged) {
  const WrongDiskCase& c = kWrongDiskCases[GetParam()];
  std::vector<std::uint8_t> old;
  const CellRun reference = runWrongDisk(c, {{nullptr, c.save}}, &old);
  ASSERT_NE(reference.data, std::optional(old)) << "the save changes nothing to check";

  const auto lose = [&c](Harness& h) {
    if (c.emptied) {
      h.dir.write(c.file, std::vector<std::uint8_t>{});
    } else {
      fs::remove(h.dir / c.file);
    }
  };
  const auto putBack = [&c, &old](Harness& h) { h.dir.write(c.file, old); };

  const CellRun asked = runWrongDisk(c, {{lose, c.save}});
  EXPECT_TRUE(startsWith(asked.rows[25], "Wrong disk in drive, or missing file.")) << asked.screen;
  EXPECT_TRUE(startsWith(asked.rows[23], "Insert the correct diskette in the system drive"))
      << asked.screen;
  EXPECT_TRUE(startsWith(asked.rows[24], "Press Enter to try again, or Esc to cancel."))
      << asked.screen;
  EXPECT_TRUE(asked.outcome.waiting) << describe(asked.outcome);
  EXPECT_FALSE(asked.data.has_value()) << "the empty file that opening made is left";
  EXPECT_TRUE(asked.leftovers.empty());

  expectLikeReference(runWrongDisk(c, {{lose, c.save}, {putBack, '\r'}}), reference,
                      "Enter with the right disk back in");

  const CellRun cancelled = runWrongDisk(c, {{lose, c.save}, {nullptr, '\x1b'}});
  EXPECT_TRUE(cancelled.outcome.waiting) << "Esc did not cancel: " << describe(cancelled.outcome);
  EXPECT_FALSE(startsWith(cancelled.rows[24], "Press Enter to try again")) << cancelled.screen;
  EXPECT_FALSE(cancelled.data.has_value());
  EXPECT_TRUE(cancelled.leftovers.empty());
  // Still changed: the next save, with the right disk back in, writes the table.
  expectLikeReference(runWrongDisk(c, {{lose, c.save}, {nullptr, '\x1b'}, {putBack, c.save}}),
                      reference, "the next save after Esc");
}

std::string wrongDiskName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name = kWrongDiskCases[info.param].name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(DataFiles, WrongDisk,
                         ::testing::Range<std::size_t>(0, std::size(kWrongDiskCases)),
                         wrongDiskName);

}  // namespace
}  // namespace vx
