/*
 * Turns a seeded random generator into single key presses and puts a key into words for reports.
 * next() serves a queue first and calls pick() only when the queue is empty; pick() draws a kind
 * of key by weight and then the key itself. A typed text or a run of commands fills the queue in
 * one pick and comes out one key per call. The tables and the order of the draws are part of what
 * a seed means: a change to either gives the old seeds another stream.
 */
#include "tests/soak/key_stream.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace vx::testing {
namespace {

// The letters of the menus and screens of all four programs, and the answers Y and N.
constexpr std::string_view kCommandLetters = "ABCDFHLNOPQSTVWXY";
// Selector moves and paging as extended keys.
constexpr std::array<std::uint8_t, 8> kMoveKeys = {scan::kUp,    scan::kDown, scan::kLeft,
                                                   scan::kRight, scan::kPgUp, scan::kPgDn,
                                                   scan::kHome,  scan::kEnd};

// Texts that make valid (and some invalid) entries: navaid and file names, identifiers,
// coordinates, variations, elevations, frequencies, winds, data paths.
constexpr std::array<std::string_view, 40> kTexts = {
    "DEMO",     "SAN FRAN",   "MONTEREY",  "SALINAS", "SANTA",     "KSFO",  "KMRY",   "*SFO",
    "TEST",     "NEW1",       "TRIPS",     "ZULU",    "A",         "DEMO2", "37.5",   "-122.25",
    "37:30:15", "122:15",     "13.5",      "-13:30",  "1500",      "-211",  "12000",  "115.80",
    "350",      "0",          "270",       "25",      "9900",      "99999", "12.345", "1E9",
    "B:",       "\\VXDATA\\", "C:\\VX3\\", "\\",      "B:\\SUB\\", "Z:",    "27015",  "180",
};

// Short runs of commands that lead on to the next screen or program: the trip screen and the
// planner from the menus, the altitudes (VFR) and the winds in the planner, the way back.
constexpr std::array<std::string_view, 8> kCommandRuns = {"TF", "TFAY", "TFWY", "AY",
                                                          "FO", "XN",   "XT",   "NT"};

struct Weighted {
  int weight;
  int kind;
};

// A kind added here also needs a row in kKinds to be drawn and a case in pick(), or it comes out
// as a backspace.
enum Kind {
  kLetter,
  kDigit,
  kEnter,
  kEsc,
  kYes,
  kMove,
  kText,
  kPrintable,
  kOtherExtended,
  kControl,
  kHighByte,
  kBackspace,
  kCommandRun,
};

// Each weight is a share of the sum, 101 here, so a letter comes up in 28 of 101 picks. kText and
// kCommandRun cost one pick but can yield several keys, so they fill more of the stream than their
// weights suggest.
constexpr std::array<Weighted, 13> kKinds = {{
    {28, kLetter},
    {12, kDigit},
    {12, kEnter},
    {4, kEsc},
    {4, kYes},
    {11, kMove},
    {8, kText},
    {5, kPrintable},
    {4, kOtherExtended},
    {3, kControl},
    {2, kHighByte},
    {5, kBackspace},
    {3, kCommandRun},
}};

constexpr int totalWeight() {
  int total = 0;
  for (const Weighted& w : kKinds)
    total += w.weight;
  return total;
}

}  // namespace

KeyPress KeyStream::next() {
  // A text under way is finished before anything new is drawn, so no random key lands in the
  // middle of it.
  if (queued_.empty()) return pick();
  const KeyPress key = queued_.front();
  queued_.pop_front();
  return key;
}

void KeyStream::queueText() {
  const std::string_view text = kTexts[below(kTexts.size())];
  for (char c : text)
    queued_.push_back(KeyPress::character(static_cast<std::uint8_t>(c)));
  // Three times in ten the text stays without Enter, so that the next picks meet a half-finished
  // entry.
  if (below(10) < 7) queued_.push_back(KeyPress::character(kEnterKey));
}

KeyPress KeyStream::pick() {
  // The roll walks down the table, less each weight it passes: 45 passes kLetter (45 - 28 = 17)
  // and kDigit (17 - 12 = 5) and stops at kEnter, as 5 < 12.
  int roll = static_cast<int>(below(totalWeight()));
  // Only a starting value: the roll is below the sum of the weights, so the loop finds a kind.
  int kind = kKinds.back().kind;
  for (const Weighted& w : kKinds) {
    if (roll < w.weight) {
      kind = w.kind;
      break;
    }
    roll -= w.weight;
  }
  switch (kind) {
    case kLetter: {
      const char letter = kCommandLetters[below(kCommandLetters.size())];
      const bool lower = below(3) == 0;
      // Bit 0x20 makes an ASCII capital small, 'A' (0x41) to 'a' (0x61). This holds because
      // kCommandLetters has capitals only.
      return KeyPress::character(static_cast<std::uint8_t>(lower ? letter | 0x20 : letter));
    }
    case kDigit:
      return KeyPress::character(static_cast<std::uint8_t>('0' + below(10)));
    case kEnter:
      return KeyPress::character(kEnterKey);
    case kEsc:
      return KeyPress::character(kEscKey);
    case kYes:
      return KeyPress::character(below(4) == 0 ? 'N' : 'Y');
    case kMove:
      return KeyPress::extended(kMoveKeys[below(kMoveKeys.size())]);
    case kText:
      // The queue is empty when next() calls pick(), so the next() below returns the first
      // character of this text. No entry of kTexts is empty; an empty one without Enter would lead
      // straight back into pick().
      queueText();
      return next();
    case kCommandRun:
      for (char c : kCommandRuns[below(kCommandRuns.size())])
        queued_.push_back(KeyPress::character(static_cast<std::uint8_t>(c)));
      return next();
    case kPrintable:
      return KeyPress::character(static_cast<std::uint8_t>(' ' + below(95)));
    case kOtherExtended: {
      // 0 to 9 give F1 to F10, 10 and 11 Insert and Delete, and 12 and 13 an arbitrary second byte
      // from 1 to 255, which may repeat a key named elsewhere.
      const std::uint32_t which = below(14);
      if (which < 10) return KeyPress::extended(static_cast<std::uint8_t>(scan::kF1 + which));
      if (which == 10) return KeyPress::extended(scan::kInsert);
      if (which == 11) return KeyPress::extended(scan::kDelete);
      return KeyPress::extended(static_cast<std::uint8_t>(1 + below(255)));
    }
    case kControl:
      return KeyPress::character(static_cast<std::uint8_t>(1 + below(31)));
    case kHighByte:
      // 127 to 255. With 1 to 31 from kControl and 32 to 126 from kPrintable, the three kinds
      // reach every byte value but 0.
      return KeyPress::character(static_cast<std::uint8_t>(127 + below(129)));
    case kBackspace:
    default:
      return KeyPress::character(kBackspaceKey);
  }
}

std::string describeKey(KeyPress key) {
  char buffer[16];
  if (key.isExtended()) {
    switch (key.second) {
      case scan::kUp:
        return "<Up>";
      case scan::kDown:
        return "<Down>";
      case scan::kLeft:
        return "<Left>";
      case scan::kRight:
        return "<Right>";
      case scan::kPgUp:
        return "<PgUp>";
      case scan::kPgDn:
        return "<PgDn>";
      case scan::kHome:
        return "<Home>";
      case scan::kEnd:
        return "<End>";
      case scan::kInsert:
        return "<Ins>";
      case scan::kDelete:
        return "<Del>";
      default:
        // The function keys are numbered by their distance from F1, so kF1 + 2 gives "<F3>". Other
        // codes are shown as the number itself, such as "<0;200>".
        if (key.second >= scan::kF1 && key.second <= scan::kF10) {
          std::snprintf(buffer, sizeof buffer, "<F%d>", key.second - scan::kF1 + 1);
        } else {
          std::snprintf(buffer, sizeof buffer, "<0;%d>", key.second);
        }
        return buffer;
    }
  }
  // The named keys are tested first; one with a control code would otherwise come out as a bare
  // hex number.
  if (key.first == kEnterKey) return "<Enter>";
  if (key.first == kEscKey) return "<Esc>";
  if (key.first == kBackspaceKey) return "<BS>";
  if (key.first >= 32 && key.first < 127) return std::string(1, static_cast<char>(key.first));
  std::snprintf(buffer, sizeof buffer, "<0x%02X>", key.first);
  return buffer;
}

}  // namespace vx::testing
