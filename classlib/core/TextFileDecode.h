#pragma once
// The text of a file written by this program (code page 1250) or by another
// editor. A byte-order mark decides: UTF-8, UTF-16 LE or UTF-16 BE. Without
// one, the bytes are UTF-8 when they are valid UTF-8, hold at least one
// multi-byte character and give only characters code page 1250 holds (Polish
// text from another editor); any other bytes are code page 1250. Polish text
// in code page 1250 never reads so: its letters do not pair into such
// sequences, and the rare byte pair that is valid UTF-8 (an upper-case "Ó"
// before "Ł" or "ł") gives a character outside the code page. A UTF-8 file
// without a mark holding characters outside the code page reads as code
// page 1250, which keeps its bytes unchanged through a save.
#include <string>
#include <string_view>

namespace classlib {

enum class TTextEncoding { Cp1250, Utf8, Utf8WithMark, Utf16LE, Utf16BE };

struct TDecodedText {
  std::wstring text;
  TTextEncoding encoding = TTextEncoding::Cp1250;
  // The bytes are no clean text: a sequence the encoding cannot read (shown
  // as U+FFFD), half a UTF-16 unit, a NUL or another control character than
  // tab, CR and LF, or a code page byte without a character.
  bool damaged = false;
};

TDecodedText DecodeTextFile(std::string_view bytes);

// True for the characters DecodeTextFile counts as damage.
bool IsDamageCharacter(wchar_t c);

}  // namespace classlib
