// The maintenance program's state on the test console with a navaid table made by each test,
// for driving the navaid commands directly and reading back the screen, tables and files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/navaid/navaid_record.h"
#include "navig/navaid/navaid_commands.h"
#include "navig/navig_state.h"
#include "tests/support/program_harness.h"
#include "tests/support/row_text.h"

namespace vx::testing {

// A coordinate of whole arc seconds as the table stores it.
float arc(int degrees, int minutes = 0, int seconds = 0);
// The arc seconds of a stored coordinate (signed).
long arcSeconds(float degrees);

// A navaid with the identifier placed as typed, every other field not known.
NavaidRecord navaid(std::string_view name, std::string_view typedIdentifier = "");
// One with every field known.
NavaidRecord fullNavaid(std::string_view name, std::string_view typedIdentifier, float latitude,
                        float longitude, int variation, int elevation, int frequency1,
                        int frequency2);

struct CommandFixture : Harness {
  CommandFixture();

  NavigState state{console, entry};

  // The entries in slots 1 up, in the order given (the caller keeps them sorted).
  void fill(const std::vector<NavaidRecord>& entries);
  // Entries "N0001", "N0002", ... in order, each with a position.
  void fillNumbered(int count);
  // The heading and the page as the navaid screen shows them, the selector on `current`.
  void showPage(int current = 1, int column = 1);

  // Runs the command with the keys scripted so far; the test fails if it waits for more.
  // Nothing when the command did not return.
  std::optional<RedrawLevel> runToEnd(RedrawLevel (*command)(NavigState&));
  // Runs it until it waits for a key that is not scripted.
  Outcome runUntilWaiting(RedrawLevel (*command)(NavigState&));

  const NavaidRecord& slot(int index) { return state.navaids.slot(index); }
  std::string nameAt(int index) { return trimmed(slot(index).name()); }
  // The names of slots 1 to entryCount.
  std::vector<std::string> names();
  std::string message() { return trimmed(row(kMessageRow).substr(0, 40)); }

  std::optional<RedrawLevel> redraw;
};

}  // namespace vx::testing
