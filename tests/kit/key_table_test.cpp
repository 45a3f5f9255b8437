#include "kit/key_table.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

enum class Command { kNone, kUp, kExit, kHelp, kBracket, kEsc };

constexpr KeyBinding<Command> kKeys[] = {
    {'8', scan::kUp, Command::kUp}, {'X', 0, Command::kExit},    {'h', 0, Command::kHelp},
    {'[', 0, Command::kBracket},    {kEscKey, 0, Command::kEsc},
};

TEST(KeyTable, LettersInEitherCaseOtherKeysExactlyExtendedKeysByScanCode) {
  struct Case {
    KeyPress key;
    Command command;
  };
  for (const Case& c : {
           Case{KeyPress::character('x'), Command::kExit},
           Case{KeyPress::character('X'), Command::kExit},
           Case{KeyPress::character('H'), Command::kHelp},  // bound as "h"
           Case{KeyPress::character('8'), Command::kUp},
           Case{KeyPress::extended(scan::kUp), Command::kUp},
           Case{KeyPress::character(kEscKey), Command::kEsc},
           Case{KeyPress::character('['), Command::kBracket},
           // Only letters have a second case: "{" is not "[" and Ctrl-X is not "8".
           Case{KeyPress::character('{'), Command::kNone},
           Case{KeyPress::character(0x18), Command::kNone},
           // An extended key is not the letter of its scan code, nor a letter its extended key.
           Case{KeyPress::extended('H'), Command::kUp},
           Case{KeyPress::extended(45), Command::kNone},  // Alt-X
           Case{KeyPress::character('H' | 0x80), Command::kNone},
           Case{KeyPress::extended(0), Command::kNone},
           Case{KeyPress::character('P'), Command::kNone},  // the letter of Down's scan code
       }) {
    EXPECT_EQ(boundCommand(kKeys, c.key), c.command)
        << int(c.key.first) << "," << int(c.key.second);
  }
}

}  // namespace
}  // namespace vx
