// The display unit and the colour scheme, the two settings that change how the system looks.
#pragma once

#include <string>

#include "menu/menu_state.h"

namespace vx {

// Statute miles (1), kilometres and nautical miles: the factors by which statute miles and
// miles per hour are multiplied for display. The nautical factor is the stored one
// (5F 75 5E 80), one unit above the nearest single of 0.8689784.
inline constexpr float kStatuteMileFactor = 1.0f;
inline constexpr float kKilometreFactor = 1.6093473f;
inline constexpr float kNauticalMileFactor = 0.86897844f;

// The 18-character unit text of a factor, chosen by its side of 1.
std::string unitText(float factor);
// Statute, kilometres, nautical, statute: any other factor joins the cycle by its side of 1.
float nextUnitFactor(float factor);

void showUnits(MenuState& menu);
void nextUnit(MenuState& menu);
void chooseColorScheme(MenuState& menu);

}  // namespace vx
