#pragma once
// A profile (INI) file read once and changed in memory: the same rules as
// TIniFile (see IniFile.h), but writes collect in memory until UpdateFile
// writes the whole file in one step, through a temporary file and a rename.
// A series of values that belong together (a card's data) is therefore
// either all on disk or not at all.
#include <string>
#include <string_view>
#include <vector>

#include "classlib/core/IniDocument.h"
#include "classlib/core/IniFile.h"

namespace classlib {

class TMemIniFile : public TCustomIniFile {
 public:
  // Reads the file; a missing file starts empty. Raises EIniFileException for
  // a file that exists but cannot be read (it must not be replaced by one
  // holding only the new values).
  explicit TMemIniFile(std::wstring fileName);
  // No file at all: every read gives its default, as for a missing file.
  TMemIniFile() : TCustomIniFile(L"") {}

  std::wstring ReadString(std::wstring_view section, std::wstring_view key,
                          std::wstring_view defaultValue) const override;
  int ReadInteger(std::wstring_view section, std::wstring_view key, int defaultValue) const override;

  // Raises as TIniFile's writes do; the memory copy is then unchanged.
  void WriteString(std::wstring_view section, std::wstring_view key, std::wstring_view value) override;

  // The file exists but is damaged (IniDocument.h): what could be read is
  // here, the rest is left out, and the file written is clean.
  bool Damaged() const { return damaged_; }
  // The characters of the file as read that code page 1250 has not (a UTF-8
  // or UTF-16 file), each once; the file written cannot hold them.
  const std::vector<std::wstring>& OutsideCodePage() const { return outsideCodePage_; }

  // What UpdateFile writes; `keepOriginal` tells whether the file's present
  // bytes must be kept beside it first (damaged, or read with characters
  // code page 1250 has not, or a kept line holds such a character). For
  // writers that replace the file together with others.
  std::string FileBytes(bool& keepOriginal) const;

  // Writes the whole file, keeping the present one beside it when
  // FileBytes asks so; raises EIniFileException and leaves the file as it
  // was when that fails.
  void UpdateFile() const;

 private:
  bool damaged_ = false;
  std::vector<std::wstring> outsideCodePage_;
  TIniDocument document_;
};

}  // namespace classlib
