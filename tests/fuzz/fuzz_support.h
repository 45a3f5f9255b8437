// What the fuzz targets share: one working directory per process into which each input is
// written as the file the program reads, a run of program code on the test backend that tells
// how it ended, and the stop that makes the fuzzer report a broken contract.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/platform/test_platform.h"

namespace vx::fuzz {

// Created on first use, removed when the process exits.
const std::string& workingDirectory();
// Replaces the file of that name in the working directory (a fresh file every time).
void writeFile(std::string_view name, std::span<const std::uint8_t> bytes);
bool fileExists(std::string_view name);
std::vector<std::uint8_t> readFile(std::string_view name);
// A file the system ships with, from the build tree's share directory (aborts when missing).
std::vector<std::uint8_t> shippedFile(std::string_view name);
// The shipped VXSETUP3.CTL with the hand-over letter, the current directory as data path, and
// the base name as both the navaid and the trip file.
std::vector<std::uint8_t> setupFileFor(char letter, std::string_view baseName);
// Removes every file of the working directory, so that no input sees the files of another.
void clearWorkingDirectory();

// Prints what broke, with the screen when there is one, and traps.
[[noreturn]] void contractBroken(const char* what, const char* file, int line,
                                 TestPlatform* platform = nullptr);

#define VX_FUZZ_CHECK(condition) \
  ((condition) ? void(0) : ::vx::fuzz::contractBroken(#condition, __FILE__, __LINE__))
#define VX_FUZZ_CHECK_SCREEN(condition, platform) \
  ((condition) ? void(0) : ::vx::fuzz::contractBroken(#condition, __FILE__, __LINE__, &(platform)))

// How program code on the test backend ended. Anything else it throws (a std::exception that
// nobody caught) leaves through the fuzzer, which reports it.
enum class Ending {
  kReturned,
  kProgramEnd,       // a stop, the end at the pilot's Esc, or the abnormal-end report
  kKeysExhausted,    // it waited for a key beyond the scripted ones
  kProgramReplaced,  // it handed over to another program
};
Ending runGuarded(const std::function<void()>& body);
// A whole program (it catches the ends itself), until it waits for a key beyond the scripted
// ones, hands over or returns; the abnormal-end report counts as a broken contract.
Ending runProgramGuarded(TestPlatform& platform, int (*program)(Platform&));

// The row's text without its trailing blanks.
std::string rowText(TestPlatform& platform, int row);
bool rowStartsWith(TestPlatform& platform, int row, std::string_view text);
// Whether the abnormal-end report is on the screen (it asks to notify the author).
bool fatalReportShown(TestPlatform& platform);

}  // namespace vx::fuzz
