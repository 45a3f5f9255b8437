/* The reference of the hand-over benchmark: a plain ncurses program that paints the screen of a
 * screen file (see terminal_screen.h) with the same terminal set-up as the programs.
 *   exec A B    paints A; at a key it execs itself as "exec B A", which paints B: a hand-over
 *               that does nothing but exec, start ncurses and paint one screen.
 *   change A B  paints A; at each key the other screen, in place: the change a plain ncurses
 *               program makes, for the count of the bytes it writes.
 * Built as C and, from the same source, as C++. */
#define _XOPEN_SOURCE_EXTENDED 1 /* NOLINT(bugprone-reserved-identifier): ncurses' wide API */
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wchar.h>

typedef struct {
  unsigned character;
  int foreground;
  int background;
  unsigned attributes;
} Cell;

typedef struct {
  int rows;
  int columns;
  int cursorRow;
  int cursorColumn;
  int cursorVisible;
  Cell* cells;
} Screen;

enum { kBold = 1, kBlink = 2, kReverse = 4, kUnderline = 8, kMaxPairs = 256 };
enum { kHeaderBytes = 20, kCellBytes = 16, kMaxCells = 200 * 100 };

static int int32At(const unsigned char* bytes) {
  return (int)((unsigned)bytes[0] | (unsigned)bytes[1] << 8 | (unsigned)bytes[2] << 16 |
               (unsigned)bytes[3] << 24);
}

/* The screen file in one read: it is all the work a start does besides ncurses. */
static int readScreen(const char* path, Screen* screen) {
  static unsigned char bytes[kHeaderBytes + kMaxCells * kCellBytes];
  FILE* in = fopen(path, "rb");
  size_t length;
  int count;
  int i;
  if (in == NULL) return 0;
  length = fread(bytes, 1, sizeof bytes, in);
  fclose(in);
  if (length < kHeaderBytes) return 0;
  screen->rows = int32At(bytes);
  screen->columns = int32At(bytes + 4);
  screen->cursorRow = int32At(bytes + 8);
  screen->cursorColumn = int32At(bytes + 12);
  screen->cursorVisible = int32At(bytes + 16);
  count = screen->rows * screen->columns;
  if (screen->rows <= 0 || screen->columns <= 0 || count > kMaxCells ||
      length != (size_t)kHeaderBytes + (size_t)count * kCellBytes) {
    return 0;
  }
  screen->cells = (Cell*)calloc((size_t)count, sizeof(Cell));
  if (screen->cells == NULL) return 0;
  for (i = 0; i < count; ++i) {
    const unsigned char* cell = bytes + kHeaderBytes + (size_t)i * kCellBytes;
    screen->cells[i].character = (unsigned)int32At(cell);
    screen->cells[i].foreground = int32At(cell + 4);
    screen->cells[i].background = int32At(cell + 8);
    screen->cells[i].attributes = (unsigned)int32At(cell + 12);
  }
  return 1;
}

/* Colour pairs as the programs make them: one per colour combination, on first use. */
static short pairOf(int foreground, int background) {
  static int pairs[kMaxPairs][2];
  static short used = 0;
  short i;
  if (foreground < 0 || background < 0 || foreground >= COLORS || background >= COLORS) return 0;
  for (i = 0; i < used; ++i) {
    if (pairs[i][0] == foreground && pairs[i][1] == background) return (short)(i + 1);
  }
  if (used + 1 >= COLOR_PAIRS || used >= kMaxPairs) return 0;
  if (init_pair((short)(used + 1), (short)foreground, (short)background) != OK) return 0;
  pairs[used][0] = foreground;
  pairs[used][1] = background;
  return ++used;
}

static void paint(const Screen* screen) {
  int row;
  int column;
  for (row = 0; row < screen->rows && row < LINES; ++row) {
    for (column = 0; column < screen->columns && column < COLS; ++column) {
      const Cell* cell = &screen->cells[row * screen->columns + column];
      wchar_t text[2];
      cchar_t glyph;
      attr_t attributes = A_NORMAL;
      text[0] = (wchar_t)cell->character;
      text[1] = L'\0';
      if (cell->attributes & kBold) attributes |= A_BOLD;
      if (cell->attributes & kBlink) attributes |= A_BLINK;
      if (cell->attributes & kReverse) attributes |= A_REVERSE;
      if (cell->attributes & kUnderline) attributes |= A_UNDERLINE;
      setcchar(&glyph, text, attributes, pairOf(cell->foreground, cell->background), NULL);
      mvwadd_wch(stdscr, row, column, &glyph);
    }
  }
  wmove(stdscr, screen->cursorRow, screen->cursorColumn);
  curs_set(screen->cursorVisible ? 1 : 0);
  wrefresh(stdscr);
}

static void chooseUtf8Locale(void) {
  setlocale(LC_CTYPE, "");
  if (strcmp(nl_langinfo(CODESET), "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");
}

int main(int argc, char** argv) {
  Screen screens[2];
  int shown = 0;
  char self[4096];
  ssize_t length;
  if (argc != 4 || (strcmp(argv[1], "exec") != 0 && strcmp(argv[1], "change") != 0)) {
    fprintf(stderr, "usage: %s exec|change SCREEN-A SCREEN-B\n", argv[0]);
    return 2;
  }
  if (!readScreen(argv[2], &screens[0]) ||
      (strcmp(argv[1], "change") == 0 && !readScreen(argv[3], &screens[1]))) {
    fprintf(stderr, "%s: cannot read the screen files\n", argv[0]);
    return 1;
  }
  chooseUtf8Locale();
  if (newterm(NULL, stdout, stdin) == NULL) return 1;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(25);
  typeahead(-1);
  if (has_colors()) start_color();
  paint(&screens[0]);
  for (;;) {
    wint_t key;
    if (wget_wch(stdscr, &key) == ERR) return 1;
    if (strcmp(argv[1], "change") == 0) {
      shown = 1 - shown;
      paint(&screens[shown]);
      continue;
    }
    length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return 1;
    self[length] = '\0';
    {
      char* arguments[5];
      arguments[0] = self;
      arguments[1] = argv[1];
      arguments[2] = argv[3];
      arguments[3] = argv[2];
      arguments[4] = NULL;
      reset_shell_mode();
      execv(self, arguments);
    }
    return 1;
  }
}
