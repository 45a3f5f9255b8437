/*
 * Runs programs in a loop where a hand-over arrives as a ProgramReplaced exception naming the next
 * one. A normal return ends the journey with a status, and KeysExhausted ends it as waiting.
 */
#include "tests/journey/journey.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "menu/menu_program.h"
#include "navig/navig_program.h"
#include "planner/planner_program.h"
#include "start/start_program.h"

namespace vx::testing {

Journey runJourney(TestPlatform& platform, const std::string& firstProgram, int maxPrograms) {
  const std::map<std::string, std::function<int(Platform&)>> programs = {
      {"VX3", runStartProgram},
      {"VXMMENU3", runMenuProgram},
      {"VXNAVIG3", runNavigProgram},
      {"VXLANNR3", runPlannerProgram},
  };
  Journey journey;
  std::string next = firstProgram;
  while (true) {
    // Tested before the lookup, so at the limit even a name missing from the map is recorded
    // instead of throwing. With maxPrograms 1, the second pass returns here.
    if (static_cast<int>(journey.programs.size()) == maxPrograms) {
      journey.handedTo = next;
      return journey;
    }
    const auto program = programs.find(next);
    if (program == programs.end()) throw std::invalid_argument("no program " + next);
    journey.programs.push_back(next);
    try {
      journey.status = program->second(platform);
      return journey;
    } catch (const ProgramReplaced& replaced) {
      next = replaced.program;
    } catch (const KeysExhausted&) {
      journey.waiting = true;
      return journey;
    }
  }
}

}  // namespace vx::testing
