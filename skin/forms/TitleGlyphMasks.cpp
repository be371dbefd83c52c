/*
 * Looks up a caption glyph mask by name, trying the skin's GLOBALINFO section first and then the
 * window's own section.
 */
#include "skin/forms/TitleGlyphMasks.h"

namespace skin {

int TitleGlyphMask(const TsSkinManager* manager, int sectionIndex, std::wstring_view section, std::wstring_view name) {
  if (!manager || !manager->Skin()) return -1;
  if (const int global = manager->ConstData().GlobalInfo; global >= 0)
    if (const int index = manager->GetMaskIndex(global, L"GLOBALINFO", name); index >= 0) return index;
  // A negative section index skips the fallback and gives -1.
  return sectionIndex < 0 ? -1 : manager->GetMaskIndex(sectionIndex, section, name);
}

}  // namespace skin
