// Fuzzes the line reader of the help files through the help viewer: the first page must show
// the file's first lines as the reader splits them, then the viewer pages on to its end.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kit/console.h"
#include "kit/help.h"
#include "tests/fuzz/fuzz_support.h"

namespace vx::fuzz {
namespace {

constexpr std::string_view kHelpFile = "VXNAVIG3.HLP";
constexpr int kLinesPerPage = 23;

// Lines end at LF, a CR before it is dropped; text after the last LF is a last line.
std::vector<std::string> linesOf(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::uint8_t byte : bytes) {
    if (byte == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(byte);
    }
  }
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string screenRow(std::string line) {
  line.resize(80, ' ');
  return line;
}

// No keys: the viewer waits at the end of the first page, with its prompt on row 24.
void checkFirstPage(const std::vector<std::string>& lines) {
  TestPlatform platform(workingDirectory());
  Console console(platform, ProgramId::kNavig);
  const Ending ending = runGuarded([&] { showHelp(console, kHelpFile); });
  VX_FUZZ_CHECK_SCREEN(ending == Ending::kKeysExhausted, platform);
  VX_FUZZ_CHECK_SCREEN(!console.fatalReportRunning, platform);
  for (int row = 1; row <= kLinesPerPage; ++row) {
    const std::size_t n = static_cast<std::size_t>(row) - 1;
    VX_FUZZ_CHECK_SCREEN(
        platform.screen().rowText(row) == screenRow(n < lines.size() ? lines[n] : ""), platform);
  }
  const bool more = lines.size() > kLinesPerPage;
  VX_FUZZ_CHECK_SCREEN(
      rowStartsWith(platform, 24,
                    more ? "Press Enter to see next Help screen" : "Finished - press Enter"),
      platform);
}

// Paging through every screen and round again ends at the pilot's Esc.
void checkPaging(const std::vector<std::string>& lines) {
  TestPlatform platform(workingDirectory());
  const std::size_t pages = (lines.size() + kLinesPerPage - 1) / kLinesPerPage;
  platform.type(std::string(pages + 2, '\r') + "\x1b");
  Console console(platform, ProgramId::kNavig);
  bool shown = false;
  const Ending ending = runGuarded([&] { shown = showHelp(console, kHelpFile); });
  VX_FUZZ_CHECK_SCREEN(ending == Ending::kReturned && shown, platform);
  VX_FUZZ_CHECK_SCREEN(!console.fatalReportRunning, platform);
  VX_FUZZ_CHECK(platform.scriptedKeys() == 0);
}

}  // namespace
}  // namespace vx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx::fuzz;
  const std::span<const std::uint8_t> bytes(data, size);
  writeFile(kHelpFile, bytes);
  const std::vector<std::string> lines = linesOf(bytes);
  checkFirstPage(lines);
  checkPaging(lines);
  return 0;
}
