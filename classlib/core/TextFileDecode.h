#pragma once
// The text of a file written by this program (code page 1250) or by another
// editor. A byte-order mark decides: UTF-8, UTF-16 LE or UTF-16 BE. Without
// one, bytes that are valid UTF-8 and hold at least one multi-byte character
// are UTF-8, whatever characters they give; any other bytes are code page
// 1250. Polish text in code page 1250 is almost never valid UTF-8: its
// letters rarely pair into such sequences. The rare file that is (an
// upper-case "Ó" before "Ł", as in "PÓŁ", and no other letter apart) reads
// as code page 1250: when every byte past ASCII is a Polish letter there and
// UTF-8 would give characters the code page has not, the file is this
// program's own Polish text.
#include <string>
#include <string_view>
#include <vector>

namespace classlib {

// The byte-order mark of UTF-8: what every reader, Notepad too, takes as
// UTF-8 without guessing.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

enum class TTextEncoding { Cp1250, Utf8, Utf8WithMark, Utf16LE, Utf16BE };

struct TDecodedText {
  std::wstring text;
  TTextEncoding encoding = TTextEncoding::Cp1250;
  // The bytes are no clean text: a sequence the encoding cannot read (shown
  // as U+FFFD), half a UTF-16 unit, a NUL or another control character than
  // tab, CR and LF, or a code page byte without a character.
  bool damaged = false;
  // The characters of the text that code page 1250 has not (a UTF-8 or
  // UTF-16 file), each once (CharactersOutsideCp1250): the program cannot
  // write them back.
  std::vector<std::wstring> outsideCodePage;
};

TDecodedText DecodeTextFile(std::string_view bytes);

// True for the characters DecodeTextFile counts as damage.
bool IsDamageCharacter(wchar_t c);

}  // namespace classlib
