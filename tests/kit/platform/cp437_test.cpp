/*
 * Checks the conversion between code page 437 and Unicode in both directions. The forward
 * direction has an answer for all 256 codes and is compared with written-out tables, with iconv
 * and with general properties such as distinctness and width. The reverse direction returns an
 * optional, which is empty when the code page has no such character. Code 0 is the exception
 * running through the tests: it shows as a blank, just like code 32, so it cannot round-trip.
 */
#include "kit/platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>

namespace vx {
namespace {

struct GlyphCase {
  int code;
  char32_t glyph;
};

TEST(Cp437, ControlCodesArePictures) {
  const GlyphCase cases[] = {
      {0, U' '},       {1, U'\u263A'},  {2, U'\u263B'},   {3, U'\u2665'},  {4, U'\u2666'},
      {5, U'\u2663'},  {6, U'\u2660'},  {7, U'\u2022'},   {8, U'\u25D8'},  {9, U'\u25CB'},
      {10, U'\u25D9'}, {11, U'\u2642'}, {12, U'\u2640'},  {13, U'\u266A'}, {14, U'\u266B'},
      {15, U'\u263C'}, {16, U'\u25BA'}, {17, U'\u25C4'},  {18, U'\u2195'}, {19, U'\u203C'},
      {20, U'\u00B6'}, {21, U'\u00A7'}, {22, U'\u25AC'},  {23, U'\u21A8'}, {24, U'\u2191'},
      {25, U'\u2193'}, {26, U'\u2192'}, {27, U'\u2190'},  {28, U'\u221F'}, {29, U'\u2194'},
      {30, U'\u25B2'}, {31, U'\u25BC'}, {127, U'\u2302'},
  };
  for (const GlyphCase& c : cases) {
    EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph) << "code " << c.code;
  }
}

// The loop stops before 127, which is a picture in this code page and is checked with the control
// codes.
TEST(Cp437, AsciiIsItself) {
  for (int code = 32; code < 127; ++code) {
    EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(code)), static_cast<char32_t>(code));
  }
}

TEST(Cp437, HighHalfSamples) {
  // Codes 225 and 230 are expected as sharp s and micro sign; their Greek lookalikes are accepted
  // only in the reverse direction, tested further down.
  const GlyphCase cases[] = {
      {128, U'\u00C7'}, {129, U'\u00FC'}, {130, U'\u00E9'}, {155, U'\u00A2'}, {158, U'\u20A7'},
      {159, U'\u0192'}, {169, U'\u2310'}, {176, U'\u2591'}, {179, U'\u2502'}, {196, U'\u2500'},
      {201, U'\u2554'}, {205, U'\u2550'}, {219, U'\u2588'}, {224, U'\u03B1'}, {225, U'\u00DF'},
      {227, U'\u03C0'}, {230, U'\u00B5'}, {234, U'\u03A9'}, {248, U'\u00B0'}, {249, U'\u2219'},
      {250, U'\u00B7'}, {251, U'\u221A'}, {252, U'\u207F'}, {253, U'\u00B2'}, {254, U'\u25A0'},
      {255, U'\u00A0'},
  };
  for (const GlyphCase& c : cases) {
    EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph) << "code " << c.code;
  }
}

// The C library's own IBM437 converter is an independent source for codes 128-255.
TEST(Cp437, HighHalfAgreesWithIconv) {
  // Naming the byte order keeps a byte-order mark out of the output, so one character fills the
  // four bytes of a char32_t exactly. Reading it back as a number relies on a little-endian
  // machine.
  iconv_t converter = iconv_open("UTF-32LE", "IBM437");
  if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no IBM437 converter";
  for (int code = 128; code < 256; ++code) {
    char in = static_cast<char>(code);
    char32_t out = 0;
    // iconv advances the pointers and lowers the counts it is given, so all four are set up anew
    // for each code.
    char* inPointer = &in;
    char* outPointer = reinterpret_cast<char*>(&out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft),
              static_cast<std::size_t>(-1));
    EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(code)), out) << "code " << code;
  }
  iconv_close(converter);
}

TEST(Cp437, NoGlyphIsAControlCharacterAndAllButBlankAreDistinct) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_GE(glyph, U' ') << "code " << code;
    // Excludes DEL and the C1 controls, 0x7F to 0x9F. The no-break space of code 255 is 0xA0 and
    // just passes.
    EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << "code " << code;
    // Code 0 gives the same space as code 32, so inserting it would make the later insert fail.
    if (code != 0) {
      EXPECT_TRUE(seen.insert(glyph).second) << "code " << code;
    }
  }
}

TEST(Cp437, EveryGlyphIsOneColumnWide) {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  // A copy is needed because the next setlocale call may overwrite the string behind the pointer.
  const std::string saved = previous != nullptr ? previous : "C";
  // wcwidth depends on the LC_CTYPE locale; in the plain C locale it would not know the glyphs
  // outside ASCII.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int code = 0; code < 256; ++code) {
    const auto glyph = static_cast<wchar_t>(cp437ToUnicode(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(wcwidth(glyph), 1) << "code " << code;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(Cp437, ReverseLookupRoundTrips) {
  for (int code = 1; code < 256; ++code) {
    const auto back = unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << "code " << code;
    EXPECT_EQ(*back, code);
  }
  // The space comes back as 32, the code that means it in ASCII, and not as 0.
  EXPECT_EQ(unicodeToCp437(cp437ToUnicode(0)), std::optional<std::uint8_t>(32));
}

// Some characters that merely look like a glyph find its code: ohm gives 234, the code whose own
// glyph is the Greek capital omega.
TEST(Cp437, ReverseLookupOfOthers) {
  EXPECT_EQ(unicodeToCp437(U'\u00E9'), std::optional<std::uint8_t>(130));  // e acute
  EXPECT_EQ(unicodeToCp437(U'\u03B2'), std::optional<std::uint8_t>(225));  // beta
  EXPECT_EQ(unicodeToCp437(U'\u03BC'), std::optional<std::uint8_t>(230));  // mu
  EXPECT_EQ(unicodeToCp437(U'\u2126'), std::optional<std::uint8_t>(234));  // ohm
  // A control character does not match the code with its number: code 1 is the face U+263A, so
  // U+0001 has no code.
  EXPECT_EQ(unicodeToCp437(U'\u0000'), std::nullopt);
  EXPECT_EQ(unicodeToCp437(U'\u0001'), std::nullopt);
  EXPECT_EQ(unicodeToCp437(U'\u001B'), std::nullopt);
  EXPECT_EQ(unicodeToCp437(U'\u0085'), std::nullopt);
  EXPECT_EQ(unicodeToCp437(U'\u20AC'), std::nullopt);  // euro sign
  EXPECT_EQ(unicodeToCp437(U'\U0001F600'), std::nullopt);
}

}  // namespace
}  // namespace vx
