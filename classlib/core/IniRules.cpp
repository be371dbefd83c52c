/*
 * Reads, checks and stores the values of a TIniDocument, and loads and saves it as a file. Each
 * read trims the section and key, trims the value found, strips one pair of matching quotes and
 * cuts the result to 2047 characters. IniSetValue runs every check before it calls Set, so a
 * rejected write leaves the document as it was. Loading decodes the bytes, parses them and drops
 * unreadable lines, reporting whether it had to. Saving encodes to code page 1250 and writes
 * through WriteFileAtomic, keeping a copy of the present file first when the caller asks or when
 * characters were lost.
 */
#include "classlib/core/IniRules.h"

#include <filesystem>
#include <system_error>

#include "classlib/core/ConvertNumbers.h"
#include "classlib/core/ConvertText.h"
#include "classlib/core/Cp1250.h"
#include "classlib/core/FileUtils.h"
#include "classlib/core/FileUtilsIO.h"
#include "classlib/core/FileUtilsPath.h"
#include "classlib/core/IniFile.h"
#include "classlib/core/TextFileDecode.h"

namespace classlib {
namespace {

// The profile functions read into a buffer of 2048 characters.
constexpr std::size_t kMaxValueLength = 2047;

bool HasLineBreak(std::wstring_view text) { return text.find_first_of(L"\r\n") != std::wstring_view::npos; }

std::wstring StripMatchingQuotes(std::wstring value) {
  // Both ends must hold the same quote character. For example `"abc"` gives `abc`, while `'abc"`
  // and a lone `"` come back unchanged.
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::wstring IniReadString(const TIniDocument& document, std::wstring_view section, std::wstring_view key,
                           std::wstring_view defaultValue) {
  // Trimming the names lets " Main " find the section Main. An absent key returns defaultValue
  // exactly as given, without trimming or cutting.
  const auto raw = document.RawValue(Trim(section), Trim(key));
  if (!raw) return std::wstring(defaultValue);
  // Trimming comes before quote stripping, so `  "a b "  ` gives `a b ` and keeps the blank inside
  // the quotes.
  std::wstring value = StripMatchingQuotes(Trim(*raw));
  // The cut applies after stripping: a 3000-character value comes back as its first 2047
  // characters.
  if (value.size() > kMaxValueLength) value.resize(kMaxValueLength);
  return value;
}

int IniReadInteger(const TIniDocument& document, std::wstring_view section, std::wstring_view key,
                   int defaultValue) {
  const std::wstring text = IniReadString(document, section, key, L"");
  int value;
  // A missing key is read as an empty string, so it takes the same path as text TryStrToInt
  // rejects, and both give defaultValue.
  return TryStrToInt(text, value) ? value : defaultValue;
}

void IniSetValue(TIniDocument& document, std::wstring_view section, std::wstring_view key,
                 std::wstring_view value, const std::wstring& fileName) {
  // The value goes in as given, blanks and all: stored files keep their
  // bytes (a card's creation time ends in a blank), and every read trims.
  const std::wstring sectionName = Trim(section), keyName = Trim(key), text(value);
  // Check the caller's texts first, so an error names them, not the file.
  WideToCp1250Strict(sectionName);
  WideToCp1250Strict(keyName);
  WideToCp1250Strict(text);
  // Examples of rejected section names: "" and "a]b".
  if (sectionName.empty() || HasLineBreak(sectionName) || sectionName.find(L']') != std::wstring::npos)
    throw EIniFileException(L"Invalid section name \"" + sectionName + L"\" for " + fileName);
  // Rejects an empty key, a line break, any '=', and a key whose first character is '[' or ';'.
  if (keyName.empty() || HasLineBreak(keyName) || keyName.find(L'=') != std::wstring::npos ||
      keyName[0] == L'[' || keyName[0] == L';')
    throw EIniFileException(L"Invalid key name \"" + keyName + L"\" for " + fileName);
  if (HasLineBreak(text))
    throw EIniFileException(L"The value of " + keyName + L" cannot hold a line break: " + fileName);
  // Reached only after every check has passed.
  document.Set(sectionName, keyName, text);
}

namespace {

// A damaged file loads without its unreadable lines.
TIniDocument Parse(std::string_view bytes, bool* damaged, std::vector<std::wstring>* outsideCodePage = nullptr) {
  TDecodedText decoded = DecodeTextFile(bytes);
  TIniDocument document = TIniDocument::Parse(decoded.text);
  // A file counts as unclean if its bytes did not decode cleanly or if some lines could not be
  // parsed.
  const bool unclean = decoded.damaged || document.HasUnreadableLines();
  // Dropping those lines means a later save writes only lines that parsed.
  if (unclean) document.DropUnreadableLines();
  if (damaged) *damaged = unclean;
  if (outsideCodePage) *outsideCodePage = std::move(decoded.outsideCodePage);
  return document;
}

}  // namespace

TIniDocument IniLoad(const std::wstring& fileName, bool* damaged) {
  // Reset first, so an absent or unreadable file reports no damage.
  if (damaged) *damaged = false;
  std::string bytes;
  // Any read failure gives an empty document, whether the file is missing or could not be read.
  if (!TryReadFileBytes(fileName, bytes)) return TIniDocument();
  return Parse(bytes, damaged);
}

TIniDocument IniLoadForChange(const std::wstring& fileName, bool* damaged,
                              std::vector<std::wstring>* outsideCodePage) {
  if (damaged) *damaged = false;
  if (outsideCodePage) outsideCodePage->clear();
  std::string bytes;
  if (TryReadFileBytes(fileName, bytes)) return Parse(bytes, damaged, outsideCodePage);
  std::error_code error;
  // A read failure throws when the file exists, and also when its existence cannot be determined
  // (error is set). Only a file confirmed absent gives an empty document.
  if (std::filesystem::exists(ToFsPath(fileName), error) || error)
    throw EIniFileException(L"Unable to read " + fileName);
  return TIniDocument();
}

std::string IniFileBytes(const TIniDocument& document, bool& lossy) {
  // `lossy` is set by WideToCp1250 whenever a character had no place in code page 1250.
  return WideToCp1250(document.Text(), &lossy);
}

void IniSave(const TIniDocument& document, const std::wstring& fileName, bool keepOriginal) {
  bool lossy = false;
  const std::string bytes = IniFileBytes(document, lossy);
  try {
    // The copy is made before the write, and only when a file is already there. For example, lossy
    // bytes for a new file are written directly.
    if ((keepOriginal || lossy) && FileExists(fileName)) KeepCopyBeside(fileName);
    WriteFileAtomic(fileName, bytes);
  } catch (const EInOutError&) {
    throw EIniFileException(L"Unable to write to " + fileName);
  }
}

}  // namespace classlib
