// The data path and the active file names of the master menu.
#pragma once

#include <string>
#include <string_view>

#include "logic/setup/data_path_syntax.h"
#include "menu/menu_state.h"

namespace vx {

void showDataPath(MenuState& menu);
void showNavaidFileName(MenuState& menu);
void showTripFileName(MenuState& menu);

// Whether the directory exists; a failure after Esc at the disk prompt sets escPressed.
bool testDataPath(MenuState& menu, const std::string& path);
void enterDataPath(MenuState& menu);
void checkSettingsAtStart(MenuState& menu);
// The P key: the path question, then the missing names, then the setup record is written.
void changeDataPath(MenuState& menu);
void changeFileNames(MenuState& menu);

}  // namespace vx
