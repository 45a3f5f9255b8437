/*
 * Gives the fuzz targets a scratch directory, file access inside it, and guarded runs of program
 * code whose end and screen can be checked. The directory's path sits in one function-local
 * static, through which the write, read, exists and clear helpers reach their files. Clearing has
 * to come before writing, and writing before the run on a TestPlatform over the same directory. A
 * guarded run turns the known end exceptions into an Ending, while a broken check prints its
 * condition and traps.
 */
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "kit/console.h"
#include "kit/setup.h"

namespace vx::fuzz {
namespace {

namespace fs = std::filesystem;

// The constructor makes the directory under a unique name, so fuzz processes running side by side
// do not share files.
struct WorkingDirectory {
  WorkingDirectory() {
    // In memory where the machine offers it: the saves flush every file they write.
    std::error_code ignored;
    const fs::path base = fs::is_directory("/dev/shm", ignored) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / "vx-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable buffer and holds
    // the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path = pattern;
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without a filesystem_error, which must not
    // leave a destructor.
    fs::remove_all(path, ignored);
  }
  std::string path;
};

fs::path pathOf(std::string_view name) {
  return fs::path(workingDirectory()) / std::string(name);
}

}  // namespace

const std::string& workingDirectory() {
  static const WorkingDirectory directory;
  return directory.path;
}

void writeFile(std::string_view name, std::span<const std::uint8_t> bytes) {
  const fs::path path = pathOf(name);
  std::error_code ignored;
  fs::remove(path, ignored);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Catches a failed open as well, since writing to a stream that did not open leaves it failed.
  if (!out) {
    std::perror("writing a fuzz input");
    std::abort();
  }
}

bool fileExists(std::string_view name) {
  return fs::exists(pathOf(name));
}

// A missing file gives an empty vector, just as an empty file does; fileExists tells the two
// apart.
std::vector<std::uint8_t> readFile(std::string_view name) {
  std::ifstream in(pathOf(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> shippedFile(std::string_view name) {
  const fs::path path = fs::path(VX_FUZZ_SHARE_DIR) / std::string(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "missing shipped file %s\n", path.c_str());
    std::abort();
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> setupFileFor(char letter, std::string_view baseName) {
  std::vector<std::uint8_t> file = shippedFile(kSetupFileName);
  // The record copy below reads kSetupRecordLength bytes, so a shorter file has to stop here.
  if (file.size() < static_cast<std::size_t>(kSetupRecordLength)) std::abort();
  SetupRecord setup;
  std::copy_n(file.begin(), kSetupRecordLength, setup.bytes().begin());
  setup.setHandOverLetter(letter);
  setup.setPathStart(kNoDataPath);
  // The base name goes in without an extension: "FUZZ" serves for both FUZZ.NAV and FUZZ.TRP.
  setup.setNavaidFileName(baseName);
  setup.setTripFileName(baseName);
  std::copy(setup.bytes().begin(), setup.bytes().end(), file.begin());
  return file;
}

void clearWorkingDirectory() {
  // Removes the entries but keeps the directory itself, which is created once per process and
  // needed by later writes.
  for (const auto& entry : fs::directory_iterator(workingDirectory()))
    fs::remove_all(entry.path());
}

void contractBroken(const char* what, const char* file, int line, TestPlatform* platform) {
  std::fprintf(stderr, "\nContract broken at %s:%d: %s\n", file, line, what);
  if (platform != nullptr) std::fprintf(stderr, "%s", platform->screen().dump().c_str());
  std::fflush(stderr);
  __builtin_trap();
}

Ending runGuarded(const std::function<void()>& body) {
  try {
    body();
    return Ending::kReturned;
  } catch (const ProgramEnd&) {
    return Ending::kProgramEnd;
  } catch (const KeysExhausted&) {
    return Ending::kKeysExhausted;
  } catch (const ProgramReplaced&) {
    return Ending::kProgramReplaced;
  }
}

Ending runProgramGuarded(TestPlatform& platform, int (*program)(Platform&)) {
  // The report waits for Esc, which no script of ours gives it after its own keys ran out.
  const Ending ending = runGuarded([&] { program(platform); });
  // A report waiting for Esc also ends as kKeysExhausted, so the ending alone cannot tell it from
  // an ordinary wait for a key; the screen can.
  VX_FUZZ_CHECK_SCREEN(!fatalReportShown(platform), platform);
  return ending;
}

std::string rowText(TestPlatform& platform, int row) {
  std::string text = platform.screen().rowText(row);
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

bool rowStartsWith(TestPlatform& platform, int row, std::string_view text) {
  return platform.screen().rowText(row).starts_with(text);
}

bool fatalReportShown(TestPlatform& platform) {
  // The report runs on over several rows, so the rows are searched as one text; the whole of
  // its request, so that no text of a fuzzed file shown on the screen passes for it.
  static constexpr std::string_view kRequest =
      "IF YOU HAVE A PRINTER, TAKE A SCREEN DUMP BY PRESSING THE SHIFT AND PRTSC KEYS  "
      "SIMULTANEOUSLY.  THEN PRESS THE ESC KEY TO GO BACK TO DOS.  NOTIFY THE AUTHOR.";
  std::string screen;
  for (int row = 1; row <= ScreenBuffer::kRows; ++row)
    screen += platform.screen().rowText(row);
  return screen.find(kRequest) != std::string::npos;
}

}  // namespace vx::fuzz
