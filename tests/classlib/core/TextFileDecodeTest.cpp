#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "classlib/core/TextFileDecode.h"

namespace classlib {
namespace {

// The same Polish text as another editor may have saved it.
struct EncodedText {
  const char* form;
  std::string bytes;
  TTextEncoding encoding;
};

const std::wstring kText = L"[Ogolne]\r\nProducent=Łódź Zażółć\r\n";

std::string Utf16(std::string_view mark, const std::wstring& text, bool bigEndian) {
  std::string bytes(mark);
  const auto unit = [&](unsigned u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  };
  for (wchar_t c : text) {
    const auto code = static_cast<unsigned>(c);
    if (code < 0x10000) {
      unit(code);
    } else {  // a 32-bit wchar_t (natively): its surrogate pair
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

const std::string kUtf8 = "[Ogolne]\r\nProducent=\xC5\x81\xC3\xB3\x64\xC5\xBA Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n";

TEST(TextFileDecode, ReadsEveryFormAsTheSameText) {
  const EncodedText forms[] = {
      {"code page 1250", "[Ogolne]\r\nProducent=\xA3\xF3\x64\x9F Za\xBF\xF3\xB3\xE6\r\n", TTextEncoding::Cp1250},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + kUtf8, TTextEncoding::Utf8WithMark},
      {"UTF-8 without a mark", kUtf8, TTextEncoding::Utf8},
      {"UTF-16 LE with its mark", Utf16("\xFF\xFE", kText, false), TTextEncoding::Utf16LE},
      {"UTF-16 BE with its mark", Utf16("\xFE\xFF", kText, true), TTextEncoding::Utf16BE},
  };
  for (const EncodedText& form : forms) {
    SCOPED_TRACE(form.form);
    const TDecodedText decoded = DecodeTextFile(form.bytes);
    EXPECT_EQ(decoded.text, kText);
    EXPECT_EQ(decoded.encoding, form.encoding);
    EXPECT_FALSE(decoded.damaged);
  }
}

// Without a mark, Polish code page 1250 bytes that happen to be valid UTF-8
// stay code page 1250: "WÓŁ" is D3 A3 after the W, a valid UTF-8 pair for
// a Cyrillic letter, and "GĘŚ" CA 8C another.
TEST(TextFileDecode, CodePageTextThatIsValidUtf8StaysCodePage) {
  for (const auto& [bytes, text] : {std::pair<std::string, std::wstring>{"K=W\xD3\xA3", L"K=WÓŁ"},
                                    {"K=W\xD3\xA3 G\xCA\x8C", L"K=WÓŁ GĘŚ"}}) {
    const TDecodedText decoded = DecodeTextFile(bytes);
    EXPECT_EQ(decoded.encoding, TTextEncoding::Cp1250);
    EXPECT_EQ(decoded.text, text);
    EXPECT_TRUE(decoded.outsideCodePage.empty());
  }
}

// Valid UTF-8 is UTF-8 whatever it holds; what code page 1250 has not is
// named, each character once, in every form but the code page's own.
TEST(TextFileDecode, LettersOutsideTheCodePageAreReadAndNamed) {
  const std::wstring text = L"Łódź Señor Жук ñ😀";
  const std::vector<std::wstring> outside{L"ñ", L"Ж", L"у", L"к", L"😀"};
  const std::string utf8 =
      "\xC5\x81\xC3\xB3\x64\xC5\xBA Se\xC3\xB1or \xD0\x96\xD1\x83\xD0\xBA \xC3\xB1\xF0\x9F\x98\x80";
  const EncodedText forms[] = {
      {"UTF-8 without a mark", utf8, TTextEncoding::Utf8},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, TTextEncoding::Utf8WithMark},
      {"UTF-16 LE with its mark", Utf16("\xFF\xFE", text, false), TTextEncoding::Utf16LE},
  };
  for (const EncodedText& form : forms) {
    SCOPED_TRACE(form.form);
    const TDecodedText decoded = DecodeTextFile(form.bytes);
    EXPECT_EQ(decoded.encoding, form.encoding);
    EXPECT_EQ(decoded.text, text);
    EXPECT_EQ(decoded.outsideCodePage, outside);
    EXPECT_FALSE(decoded.damaged);
  }
  // One such letter among Polish ones.
  EXPECT_EQ(DecodeTextFile("\xC5\x81\xC3\xB3\x64\xC5\xBA \xD0\x96").text, L"Łódź Ж");
  EXPECT_TRUE(DecodeTextFile("\xA3\xF3\x64\x9F").outsideCodePage.empty());
  // Damage is damage, not a character to name.
  const TDecodedText damaged = DecodeTextFile("\xEF\xBB\xBF" "a\xC5 \xC2\x80");
  EXPECT_TRUE(damaged.damaged);
  EXPECT_TRUE(damaged.outsideCodePage.empty());
}

TEST(TextFileDecode, AstralCharactersOfUtf16AreOneCharacter) {
  const TDecodedText decoded = DecodeTextFile(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6));  // U+1F600
  EXPECT_FALSE(decoded.damaged);
  EXPECT_EQ(decoded.text, std::wstring(L"\U0001F600"));
}

TEST(TextFileDecode, BytesThatAreNoTextAreDamage) {
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"a NUL", std::string("[S]\r\nK=a\0b\r\n", 12)},
      {"a control character", "[S]\r\nK=\x01\r\n"},
      {"a code page byte without a character", "[S]\r\nK=\x81\r\n"},
      {"invalid UTF-8 after its mark", "\xEF\xBB\xBF[S]\r\nK=\xC5\r\n"},
      {"an odd byte after UTF-16", Utf16("\xFF\xFE", L"[S]", false) + "x"},
      {"a lone UTF-16 surrogate", Utf16("\xFF\xFE", L"[S]", false) + std::string("\x00\xD8", 2)},
      {"a replacement character held by the file", "\xEF\xBB\xBF[S]\r\nK=\xEF\xBF\xBD\r\n"},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(DecodeTextFile(c.bytes).damaged);
  }
  EXPECT_FALSE(DecodeTextFile("a\tb\r\nc\nd\re").damaged);
  EXPECT_FALSE(DecodeTextFile("").damaged);
}

}  // namespace
}  // namespace classlib
