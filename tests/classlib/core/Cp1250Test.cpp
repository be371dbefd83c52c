/*
 * Tests the conversion between code page 1250 and wide strings. Polish text and all 256 byte
 * values must round-trip, and characters the code page lacks must become '?' with the lossy flag
 * set. CharactersOutsideCp1250 must list each such character once, and WithinCp1250 must replace
 * it. On Windows, each byte must decode to what MultiByteToWideChar gives for code page 1250.
 */
#include "classlib/core/Cp1250.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

using classlib::Cp1250ToWide;
using classlib::WideToCp1250;

TEST(Cp1250, PolishLettersRoundTrip) {
  const std::wstring polish = L"Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ";
  bool lossy = true;
  const std::string bytes = WideToCp1250(polish, &lossy);
  EXPECT_FALSE(lossy);
  // One byte per character shows that every letter of the sample is in the code page.
  EXPECT_EQ(bytes.size(), polish.size());
  EXPECT_EQ(bytes.substr(0, 4), "Za\xBF\xF3");  // ż = 0xBF, ó = 0xF3
  EXPECT_EQ(Cp1250ToWide(bytes), polish);
}

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  bool lossy = true;
  EXPECT_EQ(WideToCp1250(Cp1250ToWide(all), &lossy), all);
  EXPECT_FALSE(lossy);
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  bool lossy = false;
  EXPECT_EQ(WideToCp1250(L"a\u0416b\u00E5", &lossy), "a?b?");  // Cyrillic Zhe, a-ring
  EXPECT_TRUE(lossy);
  // The emoji is a surrogate pair where wchar_t is 16 bits and one unit where it is 32 bits;
  // either way it yields a single '?'.
  EXPECT_EQ(WideToCp1250(L"x\U0001F600y"), "x?y");  // one character, whatever the unit size
}

TEST(Cp1250, CharactersOutsideTheCodePageAreNamedOnceAndShownAsQuestionMarks) {
  const std::wstring text = L"aŻ\u0416b\u00F1\u0416\U0001F600ł\u00F1";
  // Each character is listed once, in the order it is first met, although two of them occur twice
  // in the text.
  EXPECT_EQ(classlib::CharactersOutsideCp1250(text),
            (std::vector<std::wstring>{L"\u0416", L"\u00F1", L"\U0001F600"}));
  EXPECT_EQ(classlib::WithinCp1250(text), L"aŻ?b???ł?");
  EXPECT_TRUE(classlib::CharactersOutsideCp1250(L"Zażółć €„”").empty());
}

#ifdef _WIN32
// The table must agree with the platform's own converter, byte for byte.
TEST(Cp1250, MatchesThePlatformConverter) {
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    wchar_t platform = 0;
    // Each single byte must become exactly one wide character; the test stops at the first byte
    // where it doesn't.
    ASSERT_EQ(MultiByteToWideChar(1250, 0, &byte, 1, &platform, 1), 1);
    EXPECT_EQ(Cp1250ToWide(std::string_view(&byte, 1)), std::wstring(1, platform)) << "byte " << b;
  }
}
#endif
