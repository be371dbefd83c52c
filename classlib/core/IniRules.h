#pragma once
// The rules TIniFile and TMemIniFile share: how a value is read out of the
// lines of a profile file, how a write is checked before it changes them,
// and how the file is loaded and saved (see IniFile.h for the rules).
#include <string>
#include <string_view>
#include <vector>

#include "classlib/core/IniDocument.h"

namespace classlib {

std::wstring IniReadString(const TIniDocument& document, std::wstring_view section, std::wstring_view key,
                           std::wstring_view defaultValue);
int IniReadInteger(const TIniDocument& document, std::wstring_view section, std::wstring_view key,
                   int defaultValue);

// Checks the names and the value as TIniFile::WriteString documents (raising
// EEncodingError or EIniFileException naming `fileName`), then sets the
// value as given (reads trim it).
void IniSetValue(TIniDocument& document, std::wstring_view section, std::wstring_view key,
                 std::wstring_view value, const std::wstring& fileName);

// An absent or unreadable file reads as empty. The text's encoding follows
// DecodeTextFile; `damaged`, when given, tells whether the file's bytes are
// no clean text or hold unreadable lines (IniDocument.h). A damaged file
// loads without its unreadable lines, so a change writes a clean file.
TIniDocument IniLoad(const std::wstring& fileName, bool* damaged = nullptr);
// Raises EIniFileException for a file that exists but cannot be read, so
// that it is never replaced by one holding only the new values.
// `outsideCodePage`, when given, gets the characters of the file that code
// page 1250 has not (TDecodedText).
TIniDocument IniLoadForChange(const std::wstring& fileName, bool* damaged = nullptr,
                              std::vector<std::wstring>* outsideCodePage = nullptr);
// The file's bytes in code page 1250; `lossy` tells whether a kept line
// held a character the code page has not (written as '?').
std::string IniFileBytes(const TIniDocument& document, bool& lossy);
// The whole file at once, through a temporary file. When `keepOriginal`
// (the file on disk was damaged, or held characters the code page has not)
// or the new bytes lose a character, its present bytes are kept beside it
// first (KeepCopyBeside).
void IniSave(const TIniDocument& document, const std::wstring& fileName, bool keepOriginal);

}  // namespace classlib
