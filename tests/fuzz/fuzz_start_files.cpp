// Fuzzes VXSTART3.CTL with the intro text: the start program runs in-process on the two files
// and must end in one of its written outcomes.
//
// Input: a flags byte, the control file's length (int16 little endian), the control file, then
// the intro text. Flags: 1 the control file is made to vouch for the intro (length and CRC put
// in, so the fuzzer gets past the check to the display), 2 no intro file, 4 the pilot asks for
// help first, 8 the help file is there.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "kit/console.h"
#include "kit/handover.h"
#include "kit/setup.h"
#include "logic/start/start_control.h"
#include "start/start_program.h"
#include "tests/fuzz/fuzz_support.h"

namespace vx::fuzz {
namespace {

enum Flags : std::uint8_t {
  kVouch = 1,
  kNoIntro = 2,
  kAskHelp = 4,
  kHelpFile = 8,
};

// The CRC-32 of zip, bit by bit: slow, plain, and not the program's table-driven one.
std::uint32_t plainCrc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

constexpr std::array<std::uint8_t, 4> kMagic{'V', 'X', 'I', '3'};

// Bytes past the end of a short file read as zeros, as a record read there does.
std::uint32_t uint32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint8_t byte = offset + i < bytes.size() ? bytes[offset + i] : 0;
    value |= static_cast<std::uint32_t>(byte) << (8 * i);
  }
  return value;
}

void putUint32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  if (bytes.size() < offset + 4) bytes.resize(offset + 4, 0);
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace
}  // namespace vx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx;
  using namespace vx::fuzz;
  const std::span<const std::uint8_t> input(data, size);
  const std::uint8_t flags = size > 0 ? input[0] : 0;
  const std::size_t wanted = size > 2 ? static_cast<std::size_t>(input[1] | input[2] << 8) : 0;
  const std::span<const std::uint8_t> rest = input.subspan(std::min<std::size_t>(size, 3));
  std::vector<std::uint8_t> control(
      rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, rest.size())));
  const std::span<const std::uint8_t> intro = rest.subspan(control.size());
  if ((flags & kVouch) != 0) {
    putUint32(control, 4, static_cast<std::uint32_t>(intro.size()));
    putUint32(control, 8, plainCrc32(intro));
  }

  static const std::vector<std::uint8_t> setupFile = shippedFile(kSetupFileName);
  static const std::vector<std::uint8_t> helpFile = shippedFile("VXSTART3.HLP");
  clearWorkingDirectory();
  writeFile(kSetupFileName, setupFile);
  writeFile(kStartControlFileName, control);
  if ((flags & kNoIntro) == 0) writeFile(kIntroFileName, intro);
  if ((flags & kHelpFile) != 0) writeFile("VXSTART3.HLP", helpFile);

  const bool controlGood = !control.empty() && uint32At(control, 0) == uint32At(kMagic, 0);
  const char* stop = nullptr;
  if (!controlGood) {
    stop = "File VXSTART3.CTL missing or defective.";
  } else if ((flags & kNoIntro) != 0) {
    stop = "File VXINTRO3.TXT is missing.";
  } else if (uint32At(control, 4) != intro.size() || uint32At(control, 8) != plainCrc32(intro)) {
    stop = "One of the files has been tampered with!";
  }

  // A stop gets no keys, so that its message stays on row 25; the intro gets Enter through its
  // pages. Never Esc, so that an abnormal end stays on the screen too.
  TestPlatform platform(workingDirectory());
  if (stop == nullptr) {
    if ((flags & kAskHelp) != 0) platform.type("H\r");
    platform.type(std::string(12, '\r'));
  }
  const Ending ending = runProgramGuarded(platform, runStartProgram);
  if (stop != nullptr) {
    VX_FUZZ_CHECK_SCREEN(ending == Ending::kKeysExhausted, platform);
    VX_FUZZ_CHECK_SCREEN(rowStartsWith(platform, kMessageRow, stop), platform);
    VX_FUZZ_CHECK(platform.startedPrograms().empty());
    if (control.empty()) VX_FUZZ_CHECK(!fileExists(kStartControlFileName));
    return 0;
  }
  // The intro was shown: the pilot's Enter hands over to the master menu with the letter "S",
  // unless the pages took more Enters than were scripted.
  VX_FUZZ_CHECK_SCREEN(ending == Ending::kProgramReplaced || ending == Ending::kKeysExhausted,
                       platform);
  if (ending == Ending::kProgramReplaced) {
    VX_FUZZ_CHECK(platform.startedPrograms() ==
                  std::vector<std::string>{std::string(kMenuProgramName)});
    VX_FUZZ_CHECK(readFile(kSetupFileName).at(14) == 'S');
  }
  return 0;
}
