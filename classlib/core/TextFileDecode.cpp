#include "classlib/core/TextFileDecode.h"

#include <algorithm>

#include "classlib/core/Cp1250.h"
#include "classlib/core/Utf8.h"

namespace classlib {
namespace {

constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view bytes, bool& multiByte) {
  multiByte = false;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int extra;
    char32_t c, minimum;
    if ((lead & 0xE0) == 0xC0) extra = 1, c = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0) extra = 2, c = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0) extra = 3, c = lead & 0x07, minimum = 0x10000;
    else return false;
    if (bytes.size() - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
    multiByte = true;
    i += 1 + static_cast<std::size_t>(extra);
  }
  return true;
}

void AppendCodePoint(std::wstring& text, char32_t c) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (c >= 0x10000) {
      c -= 0x10000;
      text.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
      text.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
      return;
    }
  }
  text.push_back(static_cast<wchar_t>(c));
}

// Units in the given byte order; a lone surrogate or an odd last byte is
// damage and reads as U+FFFD.
std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian, bool& damaged) {
  std::wstring text;
  text.reserve(bytes.size() / 2);
  const auto unitAt = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  };
  const std::size_t units = bytes.size() / 2;
  for (std::size_t u = 0; u < units; ++u) {
    const char32_t unit = unitAt(2 * u);
    if (unit >= 0xD800 && unit < 0xDC00 && u + 1 < units) {
      const char32_t low = unitAt(2 * u + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendCodePoint(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++u;
        continue;
      }
    }
    if (unit >= 0xD800 && unit < 0xE000) {
      damaged = true;
      text.push_back(L'\xFFFD');
      continue;
    }
    text.push_back(static_cast<wchar_t>(unit));
  }
  if (bytes.size() % 2 != 0) {
    damaged = true;
    text.push_back(L'\xFFFD');
  }
  return text;
}

// Every byte past ASCII is a Polish letter in code page 1250.
bool OnlyPolishLettersPastAscii(std::string_view bytes) {
  constexpr std::string_view kPolishLetters = "\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\x8C\x9C\x8F\x9F\xAF\xBF";
  return std::all_of(bytes.begin(), bytes.end(), [&](char b) {
    return static_cast<unsigned char>(b) < 0x80 || kPolishLetters.find(b) != std::string_view::npos;
  });
}

// Valid UTF-8 is UTF-8, unless it is just as well this program's Polish
// text in code page 1250 (see the header).
bool ReadsAsUtf8(std::string_view bytes, std::wstring& text) {
  bool multiByte = false;
  if (!IsValidUtf8(bytes, multiByte) || !multiByte) return false;
  std::wstring utf8 = Utf8ToWide(bytes);
  bool lossy = false;
  WideToCp1250(utf8, &lossy);
  if (lossy && OnlyPolishLettersPastAscii(bytes)) return false;
  text = std::move(utf8);
  return true;
}

}  // namespace

bool IsDamageCharacter(wchar_t c) {
  if (c == L'\t' || c == L'\r' || c == L'\n') return false;
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD;
}

TDecodedText DecodeTextFile(std::string_view bytes) {
  TDecodedText result;
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    result.encoding = TTextEncoding::Utf8WithMark;
    result.text = Utf8ToWide(bytes.substr(kUtf8Mark.size()));
  } else if (bytes.substr(0, 2) == kUtf16LEMark || bytes.substr(0, 2) == kUtf16BEMark) {
    const bool bigEndian = bytes.substr(0, 2) == kUtf16BEMark;
    result.encoding = bigEndian ? TTextEncoding::Utf16BE : TTextEncoding::Utf16LE;
    result.text = DecodeUtf16(bytes.substr(2), bigEndian, result.damaged);
  } else if (ReadsAsUtf8(bytes, result.text)) {
    result.encoding = TTextEncoding::Utf8;
  } else {
    result.text = Cp1250ToWide(bytes);
  }
  // Damage is told apart: it is no character of the text.
  result.outsideCodePage = CharactersOutsideCp1250(result.text);
  std::erase_if(result.outsideCodePage, [](const std::wstring& c) { return IsDamageCharacter(c[0]); });
  // A U+FFFD the file itself holds (valid UTF-8 or UTF-16) is damage too:
  // it stands for something an earlier reader could not read.
  result.damaged = result.damaged || std::any_of(result.text.begin(), result.text.end(), IsDamageCharacter);
  return result;
}

}  // namespace classlib
