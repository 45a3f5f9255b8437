// The setup control file VXSETUP3.CTL: record 0 carries the pilot's settings and the letter
// through which one program tells the next how to start.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/console.h"

namespace vx {

inline constexpr std::string_view kSetupFileName = "VXSETUP3.CTL";
inline constexpr int kSetupRecordLength = 64;
inline constexpr std::int16_t kSetupRecordsFollowing = 31;
inline constexpr char kNoDataPath = '1';  // pathStart of the current directory
inline constexpr std::string_view kSetupDefectiveMessage =
    "File VXSETUP3.CTL missing or defective.";

// Record 0, kept as its 64 bytes so that unused columns are rewritten unchanged. Columns count
// from 1 as the accessors' comments say.
class SetupRecord {
 public:
  SetupRecord() { bytes_.fill(' '); }

  std::span<std::uint8_t, kSetupRecordLength> bytes() { return bytes_; }
  std::span<const std::uint8_t, kSetupRecordLength> bytes() const { return bytes_; }

  std::string magic() const;              // columns 1-4
  std::int16_t tableRecordCount() const;  // columns 9-10
  std::int16_t selectedAircraft() const;  // columns 13-14
  void setSelectedAircraft(std::int16_t aircraft);
  char handOverLetter() const { return static_cast<char>(bytes_[14]); }  // column 15
  void setHandOverLetter(char letter) { bytes_[14] = static_cast<std::uint8_t>(letter); }
  char pathStart() const { return static_cast<char>(bytes_[15]); }  // column 16
  void setPathStart(char start) { bytes_[15] = static_cast<std::uint8_t>(start); }
  char colorSchemeDigit() const { return static_cast<char>(bytes_[18]); }  // column 19
  void setColorSchemeDigit(char digit) { bytes_[18] = static_cast<std::uint8_t>(digit); }
  float unitFactor() const;  // columns 25-28
  void setUnitFactor(float factor);
  // Columns pathStart..48 when pathStart is 29..47, else empty.
  std::string dataPath() const;
  std::string tripFileName() const;    // columns 49-56, as stored
  std::string navaidFileName() const;  // columns 57-64, as stored
  void setTripFileName(std::string_view name);
  void setNavaidFileName(std::string_view name);
  // Sets columns first..last (from 1) to the text, blank padded.
  void setColumns(int first, int last, std::string_view text);
  std::string columns(int first, int last) const;

 private:
  std::array<std::uint8_t, kSetupRecordLength> bytes_{};
};

enum class DataFile { kNavaid, kTrip, kFlightLog, kWinds, kTerrain };

// The full DOS name of a data file: the data path, then the navaid or trip file's base name
// without its trailing blanks and its extension, or the fixed name of kit/core/data_file_names.h.
std::string dataFileName(const SetupRecord& setup, DataFile file);

// Reads and checks record 0; returns only when it is good.
void readSetupFile(Console& console, SetupRecord& setup);
void writeSetupRecord(Console& console, const SetupRecord& setup);
// Sets the letter "S" in the file in one opening (the start program only).
void markStarted(Console& console);
[[noreturn]] void stopSetupDefective(Console& console);

}  // namespace vx
