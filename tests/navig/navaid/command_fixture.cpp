/*
 * Builds navaid records and tables for tests, and runs a navaid command against them on a scripted
 * console. The free functions make records and convert coordinates. The fixture's constructor sets
 * up the Navig state, fill puts records into its table, and showPage places the selector and draws
 * the page. Scripted keys then drive a command through runToEnd or runUntilWaiting, which both
 * leave its return value in the shared redraw member.
 */
#include "tests/navig/navaid/command_fixture.h"

#include <cmath>

#include "navig/navaid/navaid_screen.h"
#include "tests/support/row_text.h"

namespace vx::testing {

float arc(int degrees, int minutes, int seconds) {
  // One negative part makes the entire value negative, so a coordinate with zero degrees can still
  // carry a sign: arc(0, -30, 0) gives -1800 / 3600 = -0.5.
  const int sign = degrees < 0 || minutes < 0 || seconds < 0 ? -1 : 1;
  const int total = std::abs(degrees) * 3600 + std::abs(minutes) * 60 + std::abs(seconds);
  return static_cast<float>(sign * total / 3600.0);
}

long arcSeconds(float degrees) {
  // Rounding drops the error of float storage, so tests can compare whole seconds exactly.
  return std::lround(static_cast<double>(degrees) * 3600.0);
}

NavaidRecord navaid(std::string_view name, std::string_view typedIdentifier) {
  NavaidRecord record;
  record.setNameAndIdentifier(makeNameAndIdentifier(name, typedIdentifier));
  return record;
}

NavaidRecord fullNavaid(std::string_view name, std::string_view typedIdentifier, float latitude,
                        float longitude, int variation, int elevation, int frequency1,
                        int frequency2) {
  NavaidRecord record = navaid(name, typedIdentifier);
  record.setLatitude(latitude);
  record.setLongitude(longitude);
  record.setVariation(static_cast<std::int16_t>(variation));
  record.setElevation(static_cast<std::int16_t>(elevation));
  record.setFrequency1(static_cast<std::int16_t>(frequency1));
  record.setFrequency2(static_cast<std::int16_t>(frequency2));
  return record;
}

CommandFixture::CommandFixture() : Harness(ProgramId::kNavig) {
  state.setup = standardSetup('N');
  state.setup.setNavaidFileName("TEXAS");
  state.navaidFileName = "TEXAS.NAV";
  state.tripFileName = "TRIPS.TRP";
}

void CommandFixture::fill(const std::vector<NavaidRecord>& entries) {
  for (const NavaidRecord& record : entries) {
    // Slots count from 1, and each record goes just past the last one, so nothing is sorted here.
    const int p = state.navaids.entryCount() + 1;
    state.navaids.openNavaidSlot(p);
    state.navaids.setSlot(p, record);
  }
}

void CommandFixture::fillNumbered(int count) {
  std::vector<NavaidRecord> entries;
  for (int i = 1; i <= count; ++i) {
    // Zero padding makes text order agree with number order. The count must stay at or below 9999,
    // because 4 - digits.size() is unsigned and would wrap for a fifth digit.
    std::string digits = std::to_string(i);
    entries.push_back(fullNavaid("N" + std::string(4 - digits.size(), '0') + digits, "", arc(30),
                                 arc(97), 480, 600, 9000, 0));
  }
  fill(entries);
}

void CommandFixture::showPage(int current, int column) {
  state.selector.topIndex = current;
  state.selector.currentIndex = current;
  state.selector.currentColumn = column;
  drawNavaidHeading(state);
  drawNavaidPage(state);
}

std::optional<RedrawLevel> CommandFixture::runToEnd(RedrawLevel (*command)(NavigState&)) {
  const Outcome outcome = run([&] { redraw = command(state); });
  EXPECT_TRUE(outcome.ended) << screen().dump();
  return redraw;
}

Outcome CommandFixture::runUntilWaiting(RedrawLevel (*command)(NavigState&)) {
  Outcome outcome = runUntilIdle([&] { redraw = command(state); });
  EXPECT_TRUE(outcome.waiting) << screen().dump();
  return outcome;
}

std::vector<std::string> CommandFixture::names() {
  std::vector<std::string> result;
  for (int i = 1; i <= state.navaids.entryCount(); ++i)
    result.push_back(nameAt(i));
  return result;
}

}  // namespace vx::testing
