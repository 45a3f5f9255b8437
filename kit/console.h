// Screen, colours, keys and messages: the conventions every program talks to the pilot through.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "kit/platform/platform.h"

namespace vx {

class SetupRecord;

enum class ProgramId { kStart, kMenu, kNavig, kPlanner };

// The six colour roles of one program run.
struct ScreenColors {
  int normalForeground = 7;
  int normalBackground = 0;
  int highlightForeground = 15;
  int messageForeground = 28;
  int blockForeground = 0;
  int blockBackground = 7;
};

struct ColorScheme {
  ScreenColors colors;
  bool monochrome;
  std::string_view name;
};

inline constexpr int kColorSchemeCount = 10;
// Scheme 0..9; any other index gives scheme 0.
const ColorScheme& colorScheme(int index);

inline constexpr int kMessageRow = 25;
inline constexpr int kPromptRow = 24;

// A program's exit status: 0 only after a normal end (Q, Esc to DOS), 1 after a stop on a
// written error (a missing or defective file, a full or protected disk, Esc at a not-ready
// prompt), 2 after the abnormal-end report. A signal ends a program with 128 + its number.
enum class ExitStatus : int { kNormalEnd = 0, kStopped = 1, kAbnormalEnd = 2 };

// Thrown by the operations that end the program; caught by the program's run wrapper, so files
// are closed on the way out.
struct ProgramEnd {
  ExitStatus exitStatus = ExitStatus::kNormalEnd;
};

class Console {
 public:
  Console(Platform& platform, ProgramId program);

  Platform& platform() { return platform_; }
  ScreenBuffer& screen() { return platform_.screen(); }
  FileSystem& files() { return platform_.files(); }
  ProgramId program() const { return program_; }

  // Program-wide flags.
  bool escPressed = false;
  bool messageShown = false;
  bool yesAnswer = false;
  ScreenColors colors;
  // Set while the abnormal-end report runs: a failure then ends the program at once.
  bool fatalReportRunning = false;

  // The screen part of the program start: the start program's defaults on the monochrome
  // variant, or a cleared screen for the others (their scheme follows the setup record).
  void startScreen();

  void applyColorScheme(char digit);
  void resetDefaultColors();
  // The normal colours with the border in the normal background.
  void applyNormalColors();

  void locate(int row, int column) { screen().locate(row, column); }
  // Prints in the colours in force.
  void print(std::string_view text) { screen().print(text); }
  void newLine() { screen().newLine(); }
  void printNormal(std::string_view text);
  void printHighlight(std::string_view text);
  // The same at a row and column, where most of a screen's texts stand.
  void printNormalAt(int row, int column, std::string_view text) {
    locate(row, column);
    printNormal(text);
  }
  // Rows of normal text from column 1, one under another from `firstRow`.
  void printNormalRows(int firstRow, std::initializer_list<std::string_view> rows) {
    int row = firstRow;
    for (const std::string_view text : rows)
      printNormalAt(row++, 1, text);
  }
  void printHighlightAt(int row, int column, std::string_view text) {
    locate(row, column);
    printHighlight(text);
  }
  void printBlock(std::string_view text);
  void printMessageColor(std::string_view text);

  KeyPress readKey();
  KeyPress waitKey();
  // readKey with the cursor shown at the place where the answer belongs.
  KeyPress readKeyAt(int row, int column);

  void showMessage(std::string_view text);
  void reportWrongKey();
  void reportOutOfBlock();
  void askYesNo();
  void confirmCancelEntry();
  void clearRows(int firstRow);
  // The prompts answered with Enter or Esc return true for Enter (escPressed tells the same).
  bool waitEnterOrEsc();
  // Returns on Enter; Esc ends the program.
  void promptContinueOrExit();
  // True when the pilot chose to try again.
  bool promptRetryOrCancel();
  bool promptInsertDisk(const SetupRecord& setup);

  // The end after a written error: Esc, and the program stops with kStopped.
  [[noreturn]] void escToDos();
  [[noreturn]] void stopBrokenInstallation();
  // Clears the screen and ends the program with the status.
  [[noreturn]] void exitToDos(ExitStatus status = ExitStatus::kNormalEnd);

  void beep() { platform_.beep(); }

 private:
  KeyPress finishKey(KeyPress key);

  Platform& platform_;
  ProgramId program_;
};

}  // namespace vx
