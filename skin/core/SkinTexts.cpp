#include "skin/core/SkinTexts.h"

#include "classlib/core/TextTable.h"

namespace skin {

namespace {

classlib::TTextTable& Texts() {
  static classlib::TTextTable texts(SkinTextTable);
  return texts;
}

}  // namespace

// A number cast to SkinTextId that the table lacks has no text.
const std::wstring& SkinText(SkinTextId id) { return Texts().Text(static_cast<int>(id)); }

void SetSkinText(SkinTextId id, const std::wstring& text) { Texts().SetText(static_cast<int>(id), text); }

void LoadSkinTexts() { Texts().LoadTranslations(); }

}  // namespace skin
