#pragma once
// The two list files the user edits in the card store, "Komplikacje.txt" and
// "Mechanizmy.txt": one entry a line, code page 1250, CR LF. No window code.
#include <string>
#include <string_view>
#include <vector>

namespace app {

inline constexpr wchar_t kComplicationsFileName[] = L"Komplikacje.txt";
inline constexpr wchar_t kMechanismsFileName[] = L"Mechanizmy.txt";

// What "Zdefiniuj" writes into a missing file.
const std::vector<std::wstring>& DefaultComplications();
const std::vector<std::wstring>& DefaultMechanisms();

// Every line of a list file's bytes, trimmed, empty ones kept (where a line
// stands in the file counts for the calibre menu's columns). The encoding is
// the one DecodeTextFile finds (an editor may save UTF-8 or UTF-16); lines
// end at CR, LF or CR LF.
std::vector<std::wstring> PickListFileLines(std::string_view bytes);

// The entries: the file's lines without the empty ones.
std::vector<std::wstring> PickListLines(std::string_view bytes);

// The file's lines (PickListFileLines) or entries (ReadPickList), or none
// when it is missing or cannot be read.
std::vector<std::wstring> ReadPickListFile(const std::wstring& fileName);
std::vector<std::wstring> ReadPickList(const std::wstring& fileName);

// The file's bytes for these lines: code page 1250, each ending in CR LF.
std::string PickListBytes(const std::vector<std::wstring>& lines);

}  // namespace app
