/*
 * Reads and writes the user's list files. Bytes are decoded, split into trimmed lines, and
 * optionally stripped of empty ones; writing turns lines back into code page 1250 with CR LF. The
 * defaults are built once in function-local statics and returned by reference.
 */
#include "app/fillin/PickList.h"

#include "classlib/core/ConvertText.h"
#include "classlib/core/Cp1250.h"
#include "classlib/core/FileUtilsIO.h"
#include "classlib/core/TextFileDecode.h"

namespace app {

const std::vector<std::wstring>& DefaultComplications() {
  static const std::vector<std::wstring> lines{L"Komplikacja 1", L"Komplikacja 2", L"Komplikacja 3"};
  return lines;
}

const std::vector<std::wstring>& DefaultMechanisms() {
  static const std::vector<std::wstring> lines = [] {
    std::vector<std::wstring> result;
    bool first = true;
    // Each maker after the first is written "#/" so that it starts a new calibre-menu column, and
    // a "-" separator goes before Seiko.
    for (const wchar_t* maker : {L"ETA", L"Sellita", L"Ronda", L"Seiko", L"Miyota", L"Seagull"}) {
      if (std::wstring_view(maker) == L"Seiko") result.emplace_back(L"-");
      result.push_back(std::wstring(first ? L"#" : L"#/") + maker);
      for (const wchar_t* calibre : {L"Mechanizm 1", L"Mechanizm 2", L"Mechanizm 3"}) result.emplace_back(calibre);
      first = false;
    }
    return result;
  }();
  return lines;
}

std::vector<std::wstring> PickListFileLines(std::string_view bytes) {
  const std::wstring text = classlib::DecodeTextFile(bytes).text;
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  // Using <= yields a line after the final break: "a\r\nb" gives "a" and "b", but "a\r\n" gives
  // "a" and an empty line, and empty text gives one empty line.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    lines.push_back(classlib::Trim(std::wstring_view(text).substr(start, end - start)));
    // A CR directly followed by LF is one break; "\n\r" counts as two.
    if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ++end;
    start = end + 1;
  }
  return lines;
}

namespace {

std::vector<std::wstring> WithoutEmptyLines(std::vector<std::wstring> lines) {
  std::erase_if(lines, [](const std::wstring& line) { return line.empty(); });
  return lines;
}

}  // namespace

std::vector<std::wstring> PickListLines(std::string_view bytes) { return WithoutEmptyLines(PickListFileLines(bytes)); }

std::vector<std::wstring> ReadPickListFile(const std::wstring& fileName) {
  std::string bytes;
  // A file that cannot be read gives no lines at all, not one empty line.
  if (!classlib::TryReadFileBytes(fileName, bytes)) return {};
  return PickListFileLines(bytes);
}

std::vector<std::wstring> ReadPickList(const std::wstring& fileName) {
  return WithoutEmptyLines(ReadPickListFile(fileName));
}

std::string PickListBytes(const std::vector<std::wstring>& lines) {
  std::string bytes;
  for (const std::wstring& line : lines) bytes += classlib::WideToCp1250(line) + "\r\n";
  return bytes;
}

}  // namespace app
