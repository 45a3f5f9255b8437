/*
 * Reads the whole trip file into memory, closes it, decodes it and only then fills the caller's
 * route, so a cancelled attempt leaves the route as it was. Opening, reading and closing share one
 * loop: a drive that is not ready at any of them leads to the retry prompt, and a retry starts
 * again with the opening. Other failures lead to a fatal report or to the stop for a defective
 * file.
 */
#include "planner/flight_log_file.h"

#include <memory>
#include <vector>

#include "kit/errors.h"
#include "kit/file_replacement.h"

namespace vx::planner {
namespace {

// Must not return: the cases that call it have no break after the call.
[[noreturn]] void stopFlightLogDefective(Console& console) {
  console.locate(kMessageRow, 1);
  console.printMessageColor("File SKYROUTE.NAV missing or defective.");
  console.stopBrokenInstallation();
}

}  // namespace

FlightLogFileResult readFlightLogFile(Console& console, const SetupRecord& setup,
                                      PlannerRoute& route) {
  const std::string name = dataFileName(setup, DataFile::kFlightLog);
  while (true) {
    std::unique_ptr<RecordFile> file;
    const ErrorCondition opened =
        console.files().openRecords(name, static_cast<int>(kFlightLogRecordLength), file);
    switch (opened) {
      case ErrorCondition::kNone:
        break;
      case ErrorCondition::kNotReady:
        // Inside the switch, continue still belongs to the loop, so a retry opens the file anew.
        if (notReadyRetryOrCancel(console, PromptScreen::kAsItIs)) continue;
        return FlightLogFileResult::kCancelled;
      case ErrorCondition::kDiskFull:
      case ErrorCondition::kTooManyFiles:
      case ErrorCondition::kWriteProtected:
      case ErrorCondition::kAccessDenied:
        stopFlightLogDefective(console);
      default:
        reportFatalError(console, opened, Location::kFlightLogOpen);
    }

    std::vector<std::uint8_t> image;
    const ErrorCondition read = readRecordImage(*file, image);
    if (read == ErrorCondition::kNotReady) {
      // Closed before the prompt, so that a retry does not open a file that is still open.
      file->close();
      if (notReadyRetryOrCancel(console, PromptScreen::kAsItIs)) continue;
      return FlightLogFileResult::kCancelled;
    }
    if (read != ErrorCondition::kNone) reportFatalError(console, read, Location::kFlightLogRead);
    const ErrorCondition closed = file->close();
    file.reset();
    // Closing ends the reading: a drive that is not ready gets the reading's recovery.
    if (closed == ErrorCondition::kNotReady) {
      if (notReadyRetryOrCancel(console, PromptScreen::kAsItIs)) continue;
      return FlightLogFileResult::kCancelled;
    }
    if (closed != ErrorCondition::kNone)
      reportFatalError(console, closed, Location::kFlightLogClose);

    FlightLogReadResult decoded = decodeFlightLogFile(image);
    switch (decoded.status) {
      case FlightLogStatus::kLoaded:
        route = decoded.route;
        return FlightLogFileResult::kLoaded;
      case FlightLogStatus::kEmpty: {
        // Opening created it when there was none: leave no empty file behind.
        const ErrorCondition removed = console.files().remove(name);
        // A file that is already gone is the wanted result, so it is no failure.
        if (removed != ErrorCondition::kNone && removed != ErrorCondition::kFileNotFound)
          reportFatalError(console, removed, Location::kFlightLogDelete);
        stopFlightLogDefective(console);
      }
      case FlightLogStatus::kDefective:
        stopFlightLogDefective(console);
    }
  }
}

}  // namespace vx::planner
