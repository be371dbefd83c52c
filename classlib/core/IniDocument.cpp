/*
 * Parse keeps every line of the text as it stood, classified by ParseLine as a section header, a
 * key or other, and marked readable or not; Text writes them all back with CR LF. Every lookup and
 * edit that is given a section goes through ForEachKeyIn, which walks the lines and tracks whether
 * the latest header matches the section name, so a section named twice is visited in both places
 * and the first match wins. Set and DeleteKey change lines_ in place, while EraseSection and
 * DropUnreadableLines rebuild it. The indices ForEachKeyIn passes are positions in lines_, so
 * edits wait until the walk has ended.
 */
#include "classlib/core/IniDocument.h"

#include <algorithm>

#include "classlib/core/ConvertText.h"
#include "classlib/core/TextFileDecode.h"

namespace classlib {
namespace {

// Parse and DropUnreadableLines use this to spare blank lines and ";" comments from being taken as
// damage.
bool IsBlankOrComment(std::wstring_view text) {
  const std::wstring trimmed = Trim(text);
  return trimmed.empty() || trimmed[0] == L';';
}

}  // namespace

TIniDocument::Line TIniDocument::ParseLine(std::wstring text) {
  Line line;
  line.text = std::move(text);
  // Set on the raw text before it is classified; the branches below can only clear it, never
  // restore it.
  line.readable = line.text.size() <= kMaxIniLineLength &&
                  std::none_of(line.text.begin(), line.text.end(), IsDamageCharacter);
  const std::wstring trimmed = TrimLeft(line.text);
  // Only left blanks are trimmed here, and the name lies between "[" and the first "]", trimmed,
  // with anything after "]" ignored: "  [ Main ] x" gives "Main".
  if (!trimmed.empty() && trimmed[0] == L'[') {
    const std::size_t close = trimmed.find(L']');
    if (close != std::wstring::npos) {
      line.kind = Kind::Section;
      line.name = Trim(std::wstring_view(trimmed).substr(1, close - 1));
    } else {
      // A header that lost its end: the keys below it would go to the
      // section above.
      line.readable = false;
    }
    return line;
  }
  // Blank lines and comments stay Kind::Other with no name.
  if (trimmed.empty() || trimmed[0] == L';') return line;
  // The search runs on the untrimmed text so that valueStart indexes line.text, and only the first
  // "=" splits, so a value may hold "=": in " a = b=c" the name is "a", valueStart is 4 and
  // RawValue gives " b=c".
  const std::size_t equals = line.text.find(L'=');
  if (equals == std::wstring::npos) return line;
  std::wstring name = Trim(std::wstring_view(line.text).substr(0, equals));
  // A line such as "=x" has no name and stays Kind::Other.
  if (name.empty()) return line;
  line.kind = Kind::Key;
  line.name = std::move(name);
  line.valueStart = equals + 1;
  return line;
}

TIniDocument TIniDocument::Parse(std::wstring_view text) {
  TIniDocument document;
  bool inSection = false;
  std::size_t start = 0;
  while (start < text.size()) {
    // A CR LF pair is one break, because end stops at the CR and both characters are skipped
    // below: "a\r\n\r\nb" gives "a", "" and "b". A final break adds no empty line, and empty text
    // gives no lines.
    std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos) end = text.size();
    Line line = ParseLine(std::wstring(text.substr(start, end - start)));
    // Only a header with its "]" opens a section; one that lacks it stays Kind::Other.
    inSection = inSection || line.kind == Kind::Section;
    if (line.kind != Kind::Section && !IsBlankOrComment(line.text)) {
      // Text before the first header belongs to no section: the file lost
      // its header or its first lines.
      if (!inSection) line.readable = false;
      // A last line without its line break that is no key is what is left
      // of a file cut short.
      else if (end == text.size() && line.kind == Kind::Other) line.readable = false;
    }
    document.lines_.push_back(std::move(line));
    start = end;
    if (start < text.size() && text[start] == L'\r') ++start;
    if (start < text.size() && text[start] == L'\n') ++start;
  }
  return document;
}

std::wstring TIniDocument::Text() const {
  std::wstring text;
  for (const auto& line : lines_) {
    text += line.text;
    text += L"\r\n";
  }
  return text;
}

template <typename Visit>
void TIniDocument::ForEachKeyIn(std::wstring_view section, Visit visit) const {
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // Every header resets the flag, so keys under a later section of another name are skipped;
    // visit returning false ends the walk.
    if (line.kind == Kind::Section)
      inSection = AnsiSameText(line.name, section);
    else if (inSection && line.kind == Kind::Key && !visit(i, line))
      return;
  }
}

std::optional<std::wstring> TIniDocument::RawValue(std::wstring_view section, std::wstring_view key) const {
  std::optional<std::wstring> value;
  ForEachKeyIn(section, [&](std::size_t, const Line& line) {
    if (!AnsiSameText(line.name, key)) return true;
    // Leading blanks after "=" are kept.
    value = line.text.substr(line.valueStart);
    return false;
  });
  return value;
}

std::vector<std::wstring> TIniDocument::KeyNames(std::wstring_view section) const {
  std::vector<std::wstring> names;
  ForEachKeyIn(section, [&](std::size_t, const Line& line) {
    // Each name is compared with the earlier ones, so a repeated key is listed once, in its first
    // spelling.
    for (const auto& name : names)
      if (AnsiSameText(name, line.name)) return true;
    names.push_back(line.name);
    return true;
  });
  return names;
}

std::vector<std::wstring> TIniDocument::SectionNames() const {
  std::vector<std::wstring> names;
  for (const auto& line : lines_) {
    if (line.kind != Kind::Section) continue;
    bool known = false;
    for (const auto& name : names) known = known || AnsiSameText(name, line.name);
    if (!known) names.push_back(line.name);
  }
  return names;
}

void TIniDocument::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  std::optional<std::size_t> existing;
  ForEachKeyIn(section, [&](std::size_t i, const Line& line) {
    if (!AnsiSameText(line.name, key)) return true;
    existing = i;
    return false;
  });
  if (existing) {
    Line& line = lines_[*existing];
    // The line is rebuilt from the stored trimmed name, so " Key = v" becomes "Key=value", and its
    // readability is worked out again.
    line = ParseLine(line.name + L"=" + std::wstring(value));
    return;
  }
  // After the last key of the first section of that name, so blank lines and
  // comments before the next section stay where they are.
  std::optional<std::size_t> insertAt;
  bool inFirstSection = false;
  // insertAt starts just after the first matching header and moves past each key in that section;
  // the loop stops at the next header once a match has been found, so an empty section gets the
  // key right after its header.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::Section) {
      if (insertAt) break;
      inFirstSection = AnsiSameText(line.name, section);
      if (inFirstSection) insertAt = i + 1;
    } else if (inFirstSection && line.kind == Kind::Key) {
      insertAt = i + 1;
    }
  }
  Line newLine = ParseLine(std::wstring(key) + L"=" + std::wstring(value));
  if (insertAt) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insertAt), std::move(newLine));
    return;
  }
  // With no header of that name, the header and the key go at the end of the file.
  lines_.push_back(ParseLine(L"[" + std::wstring(section) + L"]"));
  lines_.push_back(std::move(newLine));
}

bool TIniDocument::EraseSection(std::wstring_view section) {
  const std::size_t before = lines_.size();
  std::vector<Line> kept;
  bool inSection = false;
  for (auto& line : lines_) {
    // The flag is set before the line is kept, so a matching header is dropped along with its
    // lines, and so is every repeat of that section.
    if (line.kind == Kind::Section) inSection = AnsiSameText(line.name, section);
    if (!inSection) kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  return lines_.size() != before;
}

bool TIniDocument::DeleteKey(std::wstring_view section, std::wstring_view key) {
  std::vector<std::size_t> doomed;
  ForEachKeyIn(section, [&](std::size_t i, const Line& line) {
    if (AnsiSameText(line.name, key)) doomed.push_back(i);
    return true;
  });
  // Erasing from the back keeps the stored indices of earlier lines valid; every line of the key
  // goes, not only the first.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*it));
  return !doomed.empty();
}

bool TIniDocument::HasUnreadableLines() const {
  return std::any_of(lines_.begin(), lines_.end(), [](const Line& line) { return !line.readable; });
}

void TIniDocument::DropUnreadableLines() {
  // In a damaged file, a line the format does not know and a key outside
  // any section are most likely damage as well.
  bool inSection = false;
  std::erase_if(lines_, [&](const Line& line) {
    // Only a readable header counts, so keys below a header without "]" that comes before any good
    // header are dropped as outside a section.
    inSection = inSection || (line.readable && line.kind == Kind::Section);
    if (!line.readable || (line.kind == Kind::Key && !inSection)) return true;
    return line.kind == Kind::Other && !IsBlankOrComment(line.text);
  });
}

}  // namespace classlib
