/*
 * Keeps one process-wide string loader and, for each table, English texts by id that translations
 * can replace, either one at a time through SetText or all at once from the loader through
 * LoadTranslations.
 */
#include "classlib/core/TextTable.h"

namespace classlib {

namespace {
TStringLoader& Loader() {
  static TStringLoader loader;
  return loader;
}
}  // namespace

void SetStringLoader(TStringLoader loader) { Loader() = std::move(loader); }

// An empty std::function tests false, so with no loader installed the loader is never called and
// the result is false.
bool LoadStringResource(int id, std::wstring& text) { return Loader() && Loader()(id, text); }

TTextTable::TEntry* TTextTable::Find(int id) {
  for (TEntry& entry : entries_)
    if (entry.Id == id) return &entry;
  return nullptr;
}

const std::wstring& TTextTable::Text(int id) const {
  // A static empty string lets Text return a reference even for an id the table lacks.
  static const std::wstring none;
  const TEntry* entry = const_cast<TTextTable*>(this)->Find(id);
  return entry ? entry->Current : none;
}

void TTextTable::SetText(int id, const std::wstring& text) {
  if (TEntry* entry = Find(id)) entry->Current = text.empty() ? std::wstring(entry->English) : text;
}

void TTextTable::LoadTranslations() {
  for (TEntry& entry : entries_) {
    std::wstring text;
    // A loaded empty text is ignored, so an empty table entry never blanks out a text.
    if (LoadStringResource(entry.Id, text) && !text.empty()) entry.Current = std::move(text);
  }
}

}  // namespace classlib
