// The data path and the active file names of the master menu.
#pragma once

#include <string>
#include <string_view>

#include "menu/menu_state.h"

namespace vx {

struct PathCheck {
  const char* message = nullptr;  // the rejection, or nullptr
  std::string path;               // the accepted path, completed with ":" or a closing "\"
};

// The syntax rules of a typed data path.
PathCheck validateDataPath(std::string_view typed);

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
