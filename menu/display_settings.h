// The display unit and the colour scheme, the two settings that change how the system looks.
#pragma once

#include <string>

#include "kit/core/unit_factors.h"
#include "menu/menu_state.h"

namespace vx {

// The 18-character unit text of a factor, chosen by its side of 1.
std::string unitText(float factor);
// Statute, kilometres, nautical, statute: any other factor joins the cycle by its side of 1.
float nextUnitFactor(float factor);

void showUnits(MenuState& menu);
void nextUnit(MenuState& menu);
void chooseColorScheme(MenuState& menu);

}  // namespace vx
