// The reference program built as C++: the same source, linked with the C++ runtime as every
// C++ program is.
#include "reference_screen.c"  // NOLINT(bugprone-suspicious-include): one source, two builds
