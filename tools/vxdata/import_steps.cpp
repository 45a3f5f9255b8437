/*
 * Reads what an import works from and words parts of its report. The bytes readExistingFile
 * returns go on to decodeNavaidsToAddTo, which fills the table that entries are added to. Input
 * that cannot be used leaves as an exception, so callers see results only on success.
 */
#include "tools/vxdata/import_steps.h"

#include "tools/vxdata/magnetic_model.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/host_files.h"
#include "tools/vxdata/terminal_text.h"

namespace vx {

std::optional<std::vector<std::uint8_t>> readExistingFile(const std::string& path,
                                                          std::string_view what) {
  std::vector<std::uint8_t> bytes;
  const HostFileRead read = readHostFile(path, kMaxInputBytes, bytes);
  if (read.tooLong) {
    throwDataError(path, 0,
                   "cannot be used as " + std::string(what) + " (longer than " +
                       mebibytes(kMaxInputBytes) + ")");
  }
  // A missing file is no failure, since the import may be about to create it.
  if (read.condition == ErrorCondition::kFileNotFound) return std::nullopt;
  // With a missing folder or a bad name the file could not be created later either, so this stops
  // the import now and speaks of writing.
  if (read.condition == ErrorCondition::kPathNotFound ||
      read.condition == ErrorCondition::kBadFileName) {
    throw FileFailure{path + ": cannot be written: " + conditionText(read.condition)};
  }
  if (read.condition != ErrorCondition::kNone)
    throw FileFailure{path + ": cannot be read: " + conditionText(read.condition)};
  return bytes;
}

void decodeNavaidsToAddTo(const std::vector<std::uint8_t>& image, const std::string& path,
                          NavaidTable& table) {
  const NavaidFileStatus status = decodeNavaidFile(image, table);
  if (status == NavaidFileStatus::kNotFound) {
    // The table is replaced, so nothing it held before is left in it.
    table = NavaidTable();
  } else if (status != NavaidFileStatus::kLoaded) {
    throwDataError(path, 0, kUnusableNavaidFile);
  }
}

std::string notesLine(const ImportNote& note) {
  return "  " + terminalText(note.entry) + ": " + terminalText(note.reason) + "\n";
}

void printModelLine(const CalendarDate& date, std::ostream& out) {
  const MagneticModel& model = worldMagneticModel();
  out << "Magnetic variation: " << model.name() << " for " << dateText(date)
      << ", at each new entry's position and elevation.\n";
  // The warning does not stop the import; the model is still used for such a date.
  if (!model.isValidOn(date)) {
    out << "Warning: " << dateText(date) << " is outside the dates " << model.name()
        << " is issued for (" << dateText(model.validFrom()) << " to "
        << dateText(model.validUntil()) << "): its variations are less accurate.\n";
  }
}

CalendarDate importDate(const Options& options, std::string_view nowUtc) {
  // The first ten characters are the date: "2025-06-01T08:30:00Z" gives "2025-06-01".
  const std::string text = single(options, "--date").value_or(std::string(nowUtc.substr(0, 10)));
  const std::optional<CalendarDate> date = parseCalendarDate(text);
  if (!date) throwDataError("--date", 0, "\"" + text + "\" is not a date such as 2025-06-01");
  return *date;
}

GpsInput readGpsInput(Streams& io, const std::string& path) {
  // The reader and the result share this name, so messages from both agree.
  const std::string name = inputName(path);
  return {name, readGpsDocument(readInput(io, path), name)};
}

}  // namespace vx
