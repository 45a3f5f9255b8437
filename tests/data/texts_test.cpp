// The shipped intro and help texts: plain ASCII lines that fit the screen, laid out for the
// pages in which the programs show them, and naming the keys and messages of their screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/data/shipped_file.h"

namespace {

// Reads the shipped intro and help texts and checks their characters, line lengths, page breaks
// and wording. One parameterised suite covers every text, a second the page breaks of the help
// files, and two plain tests look at the phrases of each help file and at the prompts of the
// intro. Pages are found by counting lines, so a line added or removed moves every page break
// after it. Phrases are searched in the text joined to one line, which leaves the wrapping free.
constexpr std::size_t kMaxLineLength = 79;  // an 80th character would move the cursor on
constexpr std::size_t kHelpPageLines = 23;
constexpr std::size_t kIntroPageLines = 24;

// Both help suites take their files from here. The table in HelpContent lists the same files on
// its own, so a new help file has to be entered in both.
const char* const kHelpFiles[] = {
    "VXSTART3.HLP", "VXMMENU3.HLP", "VXNAVIG3.HLP", "VXTRIPF3.HLP",
    "VXLANNR3.HLP", "VXAIRCF3.HLP", "VXALSEL3.HLP", "VXWINDS3.HLP",
};

// An empty line counts as blank too, since the search finds nothing in it.
bool isBlank(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

// A heading is written flush left in capitals.
bool isHeading(const std::string& line) {
  // The lambda takes unsigned char because std::isalpha is undefined for negative values, which a
  // plain char may hold for bytes above 127.
  const bool hasLetter =
      std::any_of(line.begin(), line.end(), [](unsigned char c) { return std::isalpha(c); });
  const bool hasLowerCase =
      std::any_of(line.begin(), line.end(), [](unsigned char c) { return std::islower(c); });
  // Digits and signs are allowed beside the capitals, but a row of dashes alone is no heading for
  // want of a letter. The test for an empty line has to precede line[0].
  return !line.empty() && line[0] != ' ' && hasLetter && !hasLowerCase;
}

// The text as one line with single blanks, so that a phrase may be broken across lines.
std::string flowed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    for (char c : line) {
      // Drops blanks at the start and after another blank, so indents and runs shrink to one.
      if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
      text.push_back(c);
    }
    // The line end becomes a blank: "  Printer" and "not ready." give "Printer not ready. ". A
    // word split across two lines would therefore not be found whole.
    if (!text.empty() && text.back() != ' ') text.push_back(' ');
  }
  return text;
}

class ShippedText : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedText, IsPlainAsciiInLinesThatFitTheScreen) {
  const std::vector<std::uint8_t> bytes = vx::test::readShippedFile(GetParam());
  // A file that cannot be opened also reads as empty. This has to stop the test, since back()
  // below needs at least one byte.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\n') << "the last line ends";
  const std::vector<std::string> lines = vx::test::splitLines(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    EXPECT_LE(line.size(), kMaxLineLength) << "line " << i + 1 << ": " << line;
    // splitLines removes only the line feed, so a carriage return before it fails here, as does a
    // tab.
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        << "line " << i + 1 << " holds a control or non-ASCII character";
  }
}

// The intro runs in this suite alone; the heading and page rules of HelpText are not applied to
// it.
INSTANTIATE_TEST_SUITE_P(Intro, ShippedText, ::testing::Values("VXINTRO3.TXT"));
INSTANTIATE_TEST_SUITE_P(Help, ShippedText, ::testing::ValuesIn(kHelpFiles));

class HelpText : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpText, NoPageEndsOnAHeading) {
  const std::vector<std::string> lines =
      vx::test::splitLines(vx::test::readShippedFile(GetParam()));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(isHeading(lines.front())) << "the first line names the screen";
  // last is the index of a page's final line: 22, 45, 68 and so on. The loop runs only while
  // another line follows, so lines[last + 1] exists and the end of the last page is not examined.
  for (std::size_t last = kHelpPageLines - 1; last + 1 < lines.size(); last += kHelpPageLines) {
    EXPECT_FALSE(isHeading(lines[last])) << "line " << last + 1 << ": " << lines[last];
    EXPECT_FALSE(isBlank(lines[last + 1]))
        << "page " << (last + 1) / kHelpPageLines + 1 << " begins with a blank line";
  }
}

INSTANTIATE_TEST_SUITE_P(Help, HelpText, ::testing::ValuesIn(kHelpFiles));

// Each help text names the keys of its screen and quotes its messages as the screen shows them.
TEST(HelpContent, NamesTheKeysAndMessagesOfItsScreen) {
  // Phrases are matched exactly, capitals and punctuation included, and may hold single blanks
  // only, because flowed leaves no double ones.
  const struct {
    const char* file;
    std::vector<std::string> phrases;
  } cases[] = {
      {"VXSTART3.HLP",
       {"Enter", "Esc", "One of the files has been tampered with!",
        "File VXSTART3.CTL missing or defective.", "File VXINTRO3.TXT is missing.",
        "File VXMMENU3.EXE missing.", "Disk write protected-don't use original!"}},
      {"VXMMENU3.HLP",
       {"N Navigation aids", "T Trip routing", "P Change the path", "C Change the names",
        "D Change the display unit", "V Change the video colour scheme", "Q Quit and return to DOS",
        "Improper disk drive specifier", "Improper sub-directory syntax",
        "Invalid characters in sub-dir. name", "Invalid disk drive / can't find sub-dir.",
        "No drive or sub-directory specified.", "Invalid file name.", "Reserved file name.",
        "A file name must be specified."}},
      {"VXNAVIG3.HLP",
       {"PgUp", "Home", "Cancel data entry", "NDB freqs. must be whole numbers",
        "Invalid frequency range", "VOR freqs. must be on .025-mhz. spacing",
        "Cannot delete an existing trip waypoint!", "Sorry, file area is full.",
        "Enter required data (or press Esc key).", "Insufficient data for flight planning.",
        "Selector block is at end of data.", "Navaid file cannot be used.", "Printer fault",
        "Printer not ready."}},
      {"VXTRIPF3.HLP",
       {"PgUp", "Home", "Departure field elevation not specified.",
        "Insufficient data for flight planning.", "Selector block is already at first trip.",
        "Selector block is already at last trip.", "Waypoint missing from navaid file",
        "Trip file not found."}},
      {"VXAIRCF3.HLP",
       {"PgUp", "PgDn", "Missing data; can't compute flight plan.", "Do you wish to fly VFR",
        "Acceptable range =", "100 feet per minute"}},
      {"VXALSEL3.HLP",
       {"CRUISING ALTITUDE", "RESERVE", "***** check for incorrect wind data",
        "Is the printer ready", "Printer fault", "Printer not ready.", "18000", "TERRAIN.TXT",
        "vxdata terrain", "Terrain: minimum safe altitude", "TERRAIN.TXT not used"}},
      {"VXLANNR3.HLP",
       {"(climb)", "TRIP TOTALS", "*** WARNING: FLIGHT PLAN INCOMPLETE; CHECK WINDS ALOFT ***",
        "Do you want to Quit and return to DOS", "ETE"}},
      {"VXWINDS3.HLP",
       {"Data must be entered.", "Do you wish to use winds aloft from the previous leg", "0 to 359",
        "0 to 249", "***** check for incorrect wind data", "WINDS.TXT", "vxdata winds",
        "WINDS.TXT not used"}},
  };
  for (const auto& c : cases) {
    const std::string text = flowed(vx::test::splitLines(vx::test::readShippedFile(c.file)));
    // Stops the whole test at the first missing or blank file; the files after it are then not
    // looked at.
    ASSERT_FALSE(text.empty()) << c.file;
    for (const std::string& phrase : c.phrases)
      EXPECT_NE(text.find(phrase), std::string::npos) << c.file << " lacks: " << phrase;
  }
}

// VX3 waits right after the last line of every full page, and at the end right after the
// last character; after a help request it prints rows 22-24 of the last page again.
TEST(IntroText, PagesEndWithTheirPrompts) {
  const std::vector<std::string> lines =
      vx::test::splitLines(vx::test::readShippedFile("VXINTRO3.TXT"));
  // Must come before the index accesses, and keeps the subtraction for lastPage from wrapping
  // below zero.
  ASSERT_GE(lines.size(), kIntroPageLines);
  EXPECT_FALSE(isBlank(lines[0])) << "the first line is the title";
  EXPECT_FALSE(isBlank(lines[4])) << "line 5 is the one shown in the message colour";
  // With whole pages the last three lines of the file fall on rows 22-24 of the last page, where
  // the final prompt is looked for below.
  ASSERT_EQ(lines.size() % kIntroPageLines, 0u) << "the final prompt stands on rows 22-24";

  // Covers every page but the last: with 48 lines only index 23 is checked, and the last page has
  // its own checks below.
  for (std::size_t last = kIntroPageLines - 1; last + 1 < lines.size(); last += kIntroPageLines) {
    EXPECT_NE(lines[last].find("Enter"), std::string::npos) << "line " << last + 1;
    EXPECT_NE(lines[last].find("Esc"), std::string::npos) << "line " << last + 1;
  }
  const std::size_t lastPage = lines.size() - kIntroPageLines;
  // Rows count from 1, so row 21 is at offset 20 of the page.
  EXPECT_TRUE(isBlank(lines[lastPage + 20])) << "row 21 is blanked and not printed again";
  // The three lines are joined first so that words such as "master menu" may be broken across
  // rows.
  const std::string prompt = flowed({lines.end() - 3, lines.end()});
  for (const char* word : {"Enter", "master menu", "H for help", "Esc", "DOS"})
    EXPECT_NE(prompt.find(word), std::string::npos) << "the final prompt lacks: " << word;
}

}  // namespace
