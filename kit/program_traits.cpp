/*
 * Keeps one constant row of conventions per program and hands it out by reference, with the
 * ProgramId value itself as the row index.
 */
#include "kit/program_traits.h"

#include <array>
#include <cstddef>

namespace vx {
namespace {

// In the order of ProgramId.
constexpr std::array<ProgramTraits, 4> kProgramTraits{{
    {"PROGRAM VX3.10 HAS ENDED ABNORMALLY DUE TO A RUN TIME ERROR", "####  AT LINE######. ", 6, 22,
     true, false},
    {"PROGRAM VXMMENU3.10 ENDED ABNORMALLY DUE TO RUN TIME ERROR", "####  AT LINE######.  ", 6, 22,
     false, true},
    {"PROGRAM VXNAVIG3.10 ENDED ABNORMALLY DUE TO RUN TIME ERROR", "####  AT LINE######.  ", 7, 22,
     false, false},
    {"PROGRAM VXLANNR3.10 ENDED ABNORMALLY DUE TO RUN TIME ERROR", "####  AT LINE######.  ", 5, 23,
     false, false},
}};
// Only the two ends are checked, kStart at row 0 and kPlanner at row 3; the rows between must be
// kept in enumerator order by hand.
static_assert(static_cast<std::size_t>(ProgramId::kStart) == 0 &&
              static_cast<std::size_t>(ProgramId::kPlanner) + 1 == kProgramTraits.size());

}  // namespace

const ProgramTraits& programTraits(ProgramId program) {
  return kProgramTraits[static_cast<std::size_t>(program)];
}

}  // namespace vx
