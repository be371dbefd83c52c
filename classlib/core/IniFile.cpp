/*
 * TIniFile keeps no document between calls: each read loads the file through IniLoad and hands it
 * to the IniRead helpers. Each change loads it through IniLoadForChange, which also reports
 * damage, then edits it and hands both to IniSave. TCustomIniFile builds integer and Boolean
 * access on the string methods that its subclasses provide.
 */
#include "classlib/core/IniFile.h"

#include "classlib/core/ConvertNumbers.h"
#include "classlib/core/ConvertText.h"
#include "classlib/core/IniDocument.h"
#include "classlib/core/IniRules.h"

namespace classlib {

bool TCustomIniFile::ReadBool(std::wstring_view section, std::wstring_view key, bool defaultValue) const {
  // The default goes through ReadInteger as 1 or 0, and any non-zero value read is true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteInteger(std::wstring_view section, std::wstring_view key, int value) {
  WriteString(section, key, IntToStr(value));
}

void TCustomIniFile::WriteBool(std::wstring_view section, std::wstring_view key, bool value) {
  WriteString(section, key, value ? L"1" : L"0");
}

TIniDocument TIniFile::Load() const { return IniLoad(FileName()); }

TIniDocument TIniFile::LoadForChange(bool& damaged) const { return IniLoadForChange(FileName(), &damaged); }

void TIniFile::Save(const TIniDocument& document, bool damaged) { IniSave(document, FileName(), damaged); }

std::wstring TIniFile::ReadString(std::wstring_view section, std::wstring_view key,
                                  std::wstring_view defaultValue) const {
  return IniReadString(Load(), section, key, defaultValue);
}

int TIniFile::ReadInteger(std::wstring_view section, std::wstring_view key, int defaultValue) const {
  return IniReadInteger(Load(), section, key, defaultValue);
}

void TIniFile::WriteString(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  // The checks run before the file is read, so a bad name or value never
  // depends on the file's state.
  TIniDocument probe;
  // Running IniSetValue on an empty document raises on a bad name or value before the file is
  // read, as the comment above says.
  IniSetValue(probe, section, key, value, FileName());
  bool damaged = false;
  // The damage flag from loading is passed to Save together with the edited document.
  TIniDocument document = LoadForChange(damaged);
  IniSetValue(document, section, key, value, FileName());
  Save(document, damaged);
}

// This goes through ReadSection, so a header with no keys below it does not count as an existing
// section.
bool TIniFile::SectionExists(std::wstring_view section) const { return !ReadSection(section).empty(); }

bool TIniFile::ValueExists(std::wstring_view section, std::wstring_view key) const {
  // Names are trimmed as stored names are, and matched without regard to case.
  return Load().RawValue(Trim(section), Trim(key)).has_value();
}

std::vector<std::wstring> TIniFile::ReadSection(std::wstring_view section) const {
  return Load().KeyNames(Trim(section));
}

std::vector<std::wstring> TIniFile::ReadSections() const { return Load().SectionNames(); }

void TIniFile::EraseSection(std::wstring_view section) {
  bool damaged = false;
  TIniDocument document = LoadForChange(damaged);
  // A damaged file is saved even when nothing was removed, so Save still deals with the damage.
  if (document.EraseSection(Trim(section)) || damaged) Save(document, damaged);
}

void TIniFile::DeleteKey(std::wstring_view section, std::wstring_view key) {
  bool damaged = false;
  TIniDocument document = LoadForChange(damaged);
  if (document.DeleteKey(Trim(section), Trim(key)) || damaged) Save(document, damaged);
}

}  // namespace classlib
