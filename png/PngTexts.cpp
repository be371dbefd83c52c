/*
 * Keeps one text table, built from PngTextTable on first use through a function-local static, and
 * forwards lookups, translations and string-table loading to it by the id's integer value.
 */
#include "png/PngTexts.h"

#include "classlib/core/TextTable.h"

namespace png {

namespace {

classlib::TTextTable& Texts() {
  static classlib::TTextTable texts(PngTextTable);
  return texts;
}

}  // namespace

const std::wstring& PngText(PngTextId id) { return Texts().Text(static_cast<int>(id)); }

void SetPngText(PngTextId id, const std::wstring& text) { Texts().SetText(static_cast<int>(id), text); }

void LoadPngTexts() { Texts().LoadTranslations(); }

}  // namespace png
