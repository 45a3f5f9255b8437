#include "kit/core/trailing_blanks.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

TEST(WithoutTrailingBlanks, CutsOnlyTheBlanksAtTheEnd) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"    ", ""},
      {"TEXAS   ", "TEXAS"},
      {"TEXAS", "TEXAS"},
      {"  C:\\VX3\\ ", "  C:\\VX3\\"},                   // leading blanks stay
      {"AB  CD  ", "AB  CD"},                            // inner blanks stay
      {"TRIPS\t ", "TRIPS\t"},                           // a tab is no blank
      {std::string("N\0  ", 4), std::string("N\0", 2)},  // nor a zero byte
  };
  for (const Case& c : cases)
    EXPECT_EQ(withoutTrailingBlanks(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vx
