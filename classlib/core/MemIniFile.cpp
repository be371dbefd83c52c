/*
 * Holds a TIniDocument loaded once; reads and writes go to it through IniRules, and FileBytes or
 * UpdateFile turn it back into a file.
 */
#include "classlib/core/MemIniFile.h"

#include "classlib/core/IniRules.h"

namespace classlib {

TMemIniFile::TMemIniFile(std::wstring fileName)
    : TCustomIniFile(std::move(fileName)), document_(IniLoadForChange(FileName(), &damaged_, &outsideCodePage_)) {}

std::wstring TMemIniFile::ReadString(std::wstring_view section, std::wstring_view key,
                                     std::wstring_view defaultValue) const {
  return IniReadString(document_, section, key, defaultValue);
}

int TMemIniFile::ReadInteger(std::wstring_view section, std::wstring_view key, int defaultValue) const {
  return IniReadInteger(document_, section, key, defaultValue);
}

void TMemIniFile::WriteString(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  IniSetValue(document_, section, key, value, FileName());
}

std::string TMemIniFile::FileBytes(bool& keepOriginal) const {
  bool lossy = false;
  std::string bytes = IniFileBytes(document_, lossy);
  // This adds `lossy` itself, whereas UpdateFile leaves that test to IniSave.
  keepOriginal = damaged_ || lossy || !outsideCodePage_.empty();
  return bytes;
}

void TMemIniFile::UpdateFile() const { IniSave(document_, FileName(), damaged_ || !outsideCodePage_.empty()); }

}  // namespace classlib
