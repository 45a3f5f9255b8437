// The printed navaid listing, read back from LPT1.PRN.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/platform/file_system.h"
#include "navig/navaid/navaid_screen.h"
#include "tests/navig/navaid/command_fixture.h"
#include "tests/support/printer_pipe.h"

namespace vx {
namespace {

using testing::arc;
using testing::CommandFixture;
using testing::fullNavaid;
using testing::navaid;
using testing::trimmed;

// Entry k: "POINTkk", "*Pkk", 30 degrees and k minutes north, 97:30 west, 5 degrees east, an
// elevation of 100 + k feet, 117.95 MHz and 350 kHz.
NavaidRecord point(int k) {
  char name[16];
  char identifier[8];
  std::snprintf(name, sizeof name, "POINT%02d", k);
  std::snprintf(identifier, sizeof identifier, "*P%02d", k);
  // East variation is negative and counted in minutes: -300 / 60 gives the 5:00 E of the listing.
  // The first frequency is in eightieths of a MHz, 9436 / 80 = 117.95, while 350 is plain kHz. As
  // k is also the minutes of latitude, it has to stay below 60.
  return fullNavaid(name, identifier, arc(30, k), arc(97, 30), -300, 100 + k, 9436, 350);
}

// The expected line is spelled out by hand, not taken from the record, so a shifted column in the
// listing shows up as a difference. The widths hold for two-digit k, whose elevation has three
// digits.
std::string pointLine(int k) {
  char line[96];
  std::snprintf(
      line, sizeof line,
      " POINT%02d      *P%02d   30:%02d:00 N    97:30:00 W    5:00 E    %3d   117.95    350", k, k,
      k, 100 + k);
  return line;
}

// Four lines: title, blank line, column names and rule. The tests that count printed lines rely on
// this four.
std::vector<std::string> heading(const char* page) {
  return {std::string(" LISTING OF NAVIGATION AID FILE (TEXAS.NAV)          05-MAR-2027        ") +
              page,
          "", " N A M E     IDENT.   LATITUDE     LONGITUDE    MAG.VAR   ELEV.  FREQ.1  FREQ.2",
          std::string(79, '-')};
}

struct ListingFixture : CommandFixture {
  explicit ListingFixture(int entries) {
    // The title prints this day as 05-MAR-2027, so the date has to be fixed before a listing is
    // run.
    platform.setToday({2027, 3, 5});
    std::vector<NavaidRecord> records;
    for (int k = 1; k <= entries; ++k)
      records.push_back(point(k));
    fill(records);
    showPage();
  }
  // The printout split at its line ends; a form feed stays at the start of the line after it.
  std::vector<std::string> printed() {
    // With no printer file the result is an empty list, whereas an empty file gives one empty
    // string.
    if (!dir.exists(std::string(kPrinterFile))) return {};
    const std::vector<std::uint8_t> bytes = dir.read(std::string(kPrinterFile));
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.find("\r\n", start);
      if (end == std::string::npos) {
        // What follows the last line end is kept as well. A complete listing ends in a form feed
        // without a line end, so its last element is "\f"; one cut off after a line end has ""
        // there.
        lines.push_back(text.substr(start));
        return lines;
      }
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
  }
  // Counts the close calls made on the printer device, whether or not a fault was set for them.
  int closes() { return console.files().faults().count(FileOp::kClose, kPrinterDevice); }
};

// Fifty entries are the most one page takes: the total still follows on page 1 and no second
// heading appears.
TEST(NavaidListing, FiftyEntriesOnOnePage) {
  ListingFixture f(50);
  f.platform.type("Y");
  EXPECT_EQ(f.runToEnd(printNavaidListing), RedrawLevel::kMenu);
  std::vector<std::string> expected = heading("PAGE  1");
  for (int k = 1; k <= 50; ++k)
    expected.push_back(pointLine(k));
  expected.insert(expected.end(), {"", " TOTAL NUMBER OF RECORDS - 50 ", "\f"});
  EXPECT_EQ(f.printed(), expected);
  EXPECT_EQ(f.closes(), 1);
  EXPECT_EQ(trimmed(f.row(20)), "Is the printer ready (Y=Yes, N=No)?Y");
  EXPECT_EQ(trimmed(f.row(21)), "Press the Esc key to cancel printing.");
  // "Press the " is ten characters long, so column 11 holds the first letter of Esc, the
  // highlighted key name.
  EXPECT_EQ(f.screen().cell(21, 11).foreground, f.console.colors.highlightForeground);
}

TEST(NavaidListing, FiftyOneEntriesStartASecondPage) {
  ListingFixture f(51);
  f.platform.type("y");
  f.runToEnd(printNavaidListing);
  std::vector<std::string> expected = heading("PAGE  1");
  for (int k = 1; k <= 50; ++k)
    expected.push_back(pointLine(k));
  std::vector<std::string> second = heading("PAGE  2");
  // The form feed has no line end of its own, so it shows up in front of the second title and not
  // as a separate line.
  second[0] = "\f" + second[0];
  expected.insert(expected.end(), second.begin(), second.end());
  // The total covers the whole file, 51, not the single entry on this page.
  expected.insert(expected.end(), {pointLine(51), "", " TOTAL NUMBER OF RECORDS - 51 ", "\f"});
  EXPECT_EQ(f.printed(), expected);
}

TEST(NavaidListing, FieldsAreLeftOutWhereNotKnown) {
  struct LineCase {
    NavaidRecord record;
    const char* line;
  };
  // The two records below swap the usual places: a kHz value in the first frequency and a MHz
  // value in the second. Each is printed under its own column, so the unit follows the value and
  // not the column.
  NavaidRecord ndbOnly = navaid("MARINA", "#MA");
  ndbOnly.setFrequency1(350);
  NavaidRecord secondOnly = navaid("TOWER");
  secondOnly.setElevation(-211);
  secondOnly.setFrequency2(9436);
  // Name and identifier are padded even if nothing follows, hence the blanks at the end of the
  // first line. In the last case a negative latitude prints as S, a variation of 0 is still
  // printed, as 0:00 W, and a frequency of 0 is left blank. 8642 / 80 is 108.025, shown as 108.02.
  const LineCase cases[] = {
      {navaid("NOTHING"), " NOTHING          "},
      {ndbOnly, " MARINA       #MA                                                  350"},
      {secondOnly,
       " TOWER                                                    -211           117.95"},
      {fullNavaid("VHF", "", arc(5, 0, 0) * -1, arc(0, 30), 0, 12999, 8642, 0),
       " VHF                  5:00:00 S     0:30:00 W    0:00 W  12999   108.02"},
  };
  for (const LineCase& c : cases) {
    CommandFixture f;
    f.fill({c.record});
    f.showPage();
    f.platform.type("Y");
    f.runToEnd(printNavaidListing);
    const std::vector<std::uint8_t> bytes = f.dir.read(std::string(kPrinterFile));
    const std::string text(bytes.begin(), bytes.end());
    // The search text starts with the end of the rule and closes with the blank line before the
    // total. The entry is therefore matched over its full length, and missing or extra blanks at
    // its end fail the test.
    EXPECT_NE(text.find("-\r\n" + std::string(c.line) + "\r\n\r\n"), std::string::npos)
        << c.line << "\n"
        << text;
  }
}

TEST(NavaidListing, NoOrEscToTheQuestionPrintsNothing) {
  const char* answers[] = {"N", "\x1b"};
  for (const char* answer : answers) {
    ListingFixture f(3);
    f.platform.type(answer);
    EXPECT_EQ(f.runToEnd(printNavaidListing), RedrawLevel::kMenu);
    // Declining must not leave even an empty printer file behind.
    EXPECT_FALSE(f.dir.exists(std::string(kPrinterFile))) << answer;
  }
}

// No key is typed, so the run can reach its end only if the empty file is noticed before the
// printer question is asked.
TEST(NavaidListing, NoEntries) {
  CommandFixture f;
  EXPECT_EQ(f.runToEnd(printNavaidListing), RedrawLevel::kNothing);
  EXPECT_EQ(f.message(), "This file does not have any data.");
}

TEST(NavaidListing, EscBetweenLinesEndsThePage) {
  ListingFixture f(3);
  f.platform.typeAhead("Y\x1b");  // the Esc waits in the keyboard while printing
  f.runToEnd(printNavaidListing);
  std::vector<std::string> expected = heading("PAGE  1");
  // The first entry is out before the Esc is noticed. The form feed is still sent to finish the
  // page, but the total is left out.
  expected.insert(expected.end(), {pointLine(1), "\f"});
  EXPECT_EQ(f.printed(), expected);
  EXPECT_EQ(f.closes(), 1);
  EXPECT_EQ(f.message(), "");

  // Other keys are read and dropped.
  ListingFixture g(3);
  // Three entries leave two gaps between lines, enough to read A and B even at one key per gap.
  g.platform.typeAhead("YAB");
  g.runToEnd(printNavaidListing);
  // Four heading lines, three entries, then the blank line, the total and the form feed: 10 in
  // all.
  EXPECT_EQ(g.printed().size(), 4u + 3 + 3);
  EXPECT_EQ(g.platform.scriptedKeys(), 0u);
}

// A single entry has no gap after which to stop, so the waiting Esc does not cost the listing its
// total.
TEST(NavaidListing, EscAfterTheLastEntryIsNotRead) {
  ListingFixture f(1);
  f.platform.typeAhead("Y\x1b");
  f.runToEnd(printNavaidListing);
  std::vector<std::string> expected = heading("PAGE  1");
  expected.insert(expected.end(), {pointLine(1), "", " TOTAL NUMBER OF RECORDS - 1 ", "\f"});
  EXPECT_EQ(f.printed(), expected);
}

TEST(NavaidListing, PrinterFailuresShowPrinterFault) {
  struct FaultCase {
    FileOp op;
    // Which call of this operation fails, counted from 1.
    int nth;
    ErrorCondition condition;
    std::size_t linesPrinted;
  };
  // Each line is one write, so a failure at write n leaves n - 1 lines: write 6 fails after the
  // four heading lines and the first entry. A failing close comes after everything is written,
  // hence the full 10.
  const FaultCase cases[] = {
      {FileOp::kWrite, 3, ErrorCondition::kPrinterFault, 2},
      {FileOp::kWrite, 6, ErrorCondition::kOutOfPaper, 5},
      {FileOp::kWrite, 1, ErrorCondition::kPrinterTimeout, 0},
      {FileOp::kOpen, 1, ErrorCondition::kPrinterFault, 0},
      {FileOp::kClose, 1, ErrorCondition::kPrinterFault, 10},
  };
  for (const FaultCase& c : cases) {
    ListingFixture f(3);
    f.console.files().faults().add({c.op, std::string(kPrinterDevice), c.nth, c.condition});
    f.platform.type("Y");
    EXPECT_EQ(f.runToEnd(printNavaidListing), RedrawLevel::kMenu);
    EXPECT_EQ(f.message(), "Printer fault") << code(c.condition);
    std::vector<std::string> lines = f.printed();
    // Just one element is dropped, because the heading has a blank line of its own. After a
    // failure at write 3 the split gives the title, "" and "", and two lines must remain.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();  // after the last line end
    EXPECT_EQ(lines.size(), c.linesPrinted) << code(c.condition);
    // A failed open leaves nothing to close. After a failed write the printer is still closed, and
    // a close that fails is not tried again.
    EXPECT_EQ(f.closes(), c.op == FileOp::kOpen ? 0 : 1) << code(c.condition);
  }
}

constexpr const char* kRetryPrompt = "Press Enter to try again, or Esc to cancel.";

TEST(NavaidListing, APrinterThatIsNotReadyAsksToTryAgainOrCancel) {
  // A spooler's pipe that nobody reads yet: Enter tries again, Esc cancels.
  ListingFixture f(3);
  testing::PrinterPipe pipe(f.dir);
  f.platform.type("Y");
  // The keys run out after Y, so the program stops at the retry question and the screen can be
  // examined there.
  f.runUntilWaiting(printNavaidListing);
  EXPECT_EQ(f.message(), "Printer not ready.");
  EXPECT_EQ(trimmed(f.row(24)), kRetryPrompt);
  EXPECT_EQ(f.screen().cell(24, 7).foreground, f.console.colors.highlightForeground);

  ListingFixture again(3);
  testing::PrinterPipe stillClosed(again.dir);
  // Y answers the first question, Enter opens the pipe a second time, and Esc gives up after that
  // fails too. The two beeps are one for each time the question is asked.
  again.platform.type("Y\r\x1b");
  EXPECT_EQ(again.runToEnd(printNavaidListing), RedrawLevel::kMenu);
  EXPECT_EQ(again.platform.beeps(), 2) << "asked twice";
  EXPECT_EQ(again.message(), "");

  // Ready at the second try: the listing is printed whole.
  ListingFixture ready(3);
  // The fault applies to the first open only, so the one after Enter succeeds. The failed open
  // adds no close, which keeps the count at 1.
  ready.console.files().faults().add(
      {FileOp::kOpen, std::string(kPrinterDevice), 1, ErrorCondition::kNotReady});
  ready.platform.type("Y\r");
  EXPECT_EQ(ready.runToEnd(printNavaidListing), RedrawLevel::kMenu);
  std::vector<std::string> expected = heading("PAGE  1");
  expected.insert(expected.end(), {pointLine(1), pointLine(2), pointLine(3), "",
                                   " TOTAL NUMBER OF RECORDS - 3 ", "\f"});
  EXPECT_EQ(ready.printed(), expected);
  EXPECT_EQ(ready.closes(), 1);
}

// The printer never holds the program: a pipe that takes nothing for the stall limit, or whose
// reader goes away, ends the listing with "Printer fault" and the program goes on.
TEST(NavaidListing, AStalledOrBrokenPipeIsAPrinterFault) {
  using namespace std::chrono_literals;
  ListingFixture stalled(3);
  testing::PrinterPipe full(stalled.dir);
  full.openReader();
  // The reader is open but takes nothing, and the pipe is already full, so the printer opens and
  // the listing then gets stuck writing.
  full.fill();
  stalled.console.files().setPrinterStallLimit(200ms);
  stalled.platform.type("Y");
  EXPECT_EQ(stalled.runToEnd(printNavaidListing), RedrawLevel::kMenu);
  EXPECT_EQ(stalled.message(), "Printer fault");

  ListingFixture broken(3);
  testing::PrinterPipe leaving(broken.dir);
  leaving.openReader();
  leaving.fill();
  // Here the reader leaves while the pipe is still full, so the write ends with a broken pipe
  // instead of a stall.
  leaving.closeReaderAfter(100ms);
  broken.platform.type("Y");
  EXPECT_EQ(broken.runToEnd(printNavaidListing), RedrawLevel::kMenu);
  EXPECT_EQ(broken.message(), "Printer fault");
}

// A device I/O error is not among the conditions reported as "Printer fault". The command does not
// return to the menu but ends on a screen giving the error number and line, which is why it is run
// until idle and not to its end.
TEST(NavaidListing, OtherFailuresEndAbnormally) {
  ListingFixture f(3);
  f.console.files().faults().add(
      {FileOp::kWrite, std::string(kPrinterDevice), 2, ErrorCondition::kDeviceIo});
  f.platform.type("Y");
  const testing::Outcome outcome = f.runUntilIdle([&] { printNavaidListing(f.state); });
  EXPECT_TRUE(outcome.waiting);
  const std::string screen = f.screen().dump();
  EXPECT_NE(screen.find("57  AT LINE  4502."), std::string::npos) << screen;
}

TEST(NavaidListing, HeadingNamesTheFilePartOfAPath) {
  ListingFixture f(1);
  // The name carries a folder and trailing blanks; the title must show neither, only TEXAS.NAV in
  // the parentheses.
  f.state.navaidFileName = "C:\\VXDATA\\TEXAS.NAV      ";
  // Drive C: is the folder C inside the test directory, so the path in the name exists there.
  std::filesystem::create_directories(f.dir / "C" / "VXDATA");
  f.platform.type("Y");
  f.runToEnd(printNavaidListing);
  EXPECT_EQ(f.printed().at(0), heading("PAGE  1")[0]);
}

}  // namespace
}  // namespace vx
