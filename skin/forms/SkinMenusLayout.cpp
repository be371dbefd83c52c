/*
 * Small helpers shared by the measuring and painting of skinned menus. They sort pop-up captions
 * into dividers, caption items and normal items, and size glyph columns and items. They find an
 * item's place among its visible siblings and columns, and take right-to-left layout and charset
 * from the form that owns the menu. They also map item coordinates into a menu window's image and
 * pick text and back colours when the skin has no item section. The only shared state is the
 * locale source, a function-local static that answers in place of the system while it is set.
 */
#include "skin/forms/SkinMenusLayout.h"

#include "classlib/controls/Control.h"
#include "classlib/graphics/Font.h"
#include "classlib/menus/ImageList.h"
#include "skin/manager/sSkinManager.h"

namespace skin {

using namespace classlib;

TsMenuItemType PopupItemKind(const std::wstring& caption) {
  if (caption == L"-") return smDivider;
  // Any caption of two or more characters that starts and ends with a dash is a caption item, so
  // "--" counts as one and shows no word.
  if (caption.size() >= 2 && caption.front() == L'-' && caption.back() == L'-') return smCaption;
  return smNormal;
}

std::wstring CaptionItemText(const std::wstring& caption) {
  // Example: "--Word--" starts at 2, the next dash is at 6, giving "Word"; "-A-B-" gives "A"; a
  // caption of only dashes gives an empty string.
  const size_t start = caption.find_first_not_of(L'-');
  if (start == std::wstring::npos) return {};
  const size_t end = caption.find(L'-', start);
  return caption.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

TSize ItemGlyphSize(const TMenuItem& item) {
  if (item.HasBitmap()) return {item.Bitmap()->Width(), item.Bitmap()->Height()};
  if (const TMenuItem* parent = item.Parent(); parent && parent->SubMenuImages())
    return {parent->SubMenuImages()->Width(), parent->SubMenuImages()->Height()};
  if (const TMenu* menu = item.GetParentMenu(); menu && menu->Images())
    return {menu->Images()->Width(), menu->Images()->Height()};
  return {16, 16};
}

// Example: a 16-pixel glyph, 50 pixels of text, margin 2 and spacing 8 give 32 + 50 + 6 + 8 = 96.
int PopupItemWidth(int glyphWidth, int textWidth, int margin, int spacing) {
  return 2 * glyphWidth + textWidth + 3 * margin + spacing;
}

bool InFirstColumn(const TMenuItem& item) {
  const TMenuItem* parent = item.Parent();
  if (!parent) return item.Break() == mbNone;
  // The break test comes before the identity test, so an item that itself starts a column is not
  // in the first column.
  for (int i = 0; i < parent->Count(); ++i) {
    if (parent->Items(i)->Break() != mbNone) return false;
    if (parent->Items(i) == &item) return true;
  }
  return true;
}

bool IsFirstVisible(const TMenuItem& item) {
  const TMenuItem* parent = item.Parent();
  if (!parent) return true;
  for (int i = 0; i < parent->Count(); ++i)
    if (parent->Items(i)->Visible()) return parent->Items(i) == &item;
  return false;
}

bool IsLastVisible(const TMenuItem& item) {
  const TMenuItem* parent = item.Parent();
  if (!parent) return true;
  for (int i = parent->Count() - 1; i >= 0; --i)
    if (parent->Items(i)->Visible()) return parent->Items(i) == &item;
  return false;
}

TMenuItem* NextVisible(const TMenuItem& item) {
  const TMenuItem* parent = item.Parent();
  if (!parent) return nullptr;
  // IndexOf gives -1 for an item its parent doesn't list, which makes i start at 0, fail the i > 0
  // test and return null.
  for (int i = parent->IndexOf(&item) + 1; i > 0 && i < parent->Count(); ++i)
    if (parent->Items(i)->Visible()) return parent->Items(i);
  return nullptr;
}

namespace {

std::function<bool()>& MiddleEastSource() {
  static std::function<bool()> source;
  return source;
}

}  // namespace

bool MiddleEastLocale() {
  if (const auto& source = MiddleEastSource()) return source();
  return GetSystemMetrics(SM_MIDEASTENABLED) != 0;
}

// An empty function restores the system metric; callers keep the returned source to put it back.
std::function<bool()> SetMiddleEastLocaleSource(std::function<bool()> source) {
  std::function<bool()> previous = std::move(MiddleEastSource());
  MiddleEastSource() = std::move(source);
  return previous;
}

bool RightToLeft(const TMenuItem* item) {
  if (!item || !MiddleEastLocale()) return false;
  const TMenu* menu = item->GetParentMenu();
  const auto* control = menu ? dynamic_cast<const TControl*>(menu->Owner()) : nullptr;
  return control && control->BiDiMode() != bdLeftToRight;
}

TCustomForm* MenuForm(const TMenuItem& item) {
  const TMenu* menu = item.GetParentMenu();
  return menu ? dynamic_cast<TCustomForm*>(menu->Owner()) : nullptr;
}

int FormCharset(const TMenuItem& item) {
  TCustomForm* form = MenuForm(item);
  return form ? static_cast<int>(form->Font()->Charset()) : -1;
}

void TakeFormCharset(const TMenuItem& item, TFont& font) {
  if (const int charset = FormCharset(item); charset >= 0) font.SetCharset(static_cast<TFontCharset>(charset));
}

POINT MenuClientOffset(HWND wnd) {
  POINT origin{0, 0};
  RECT window{};
  // Any failure gives (0, 0). Example: a window at (100, 100) whose client origin maps to (103,
  // 103) gives (3, 3).
  if (!wnd || !ClientToScreen(wnd, &origin) || !GetWindowRect(wnd, &window)) return POINT{0, 0};
  return POINT{origin.x - window.left, origin.y - window.top};
}

void CopyFrameStrips(HWND wnd, const TacMenuInfo& info) {
  if (!wnd || !info.Bmp || info.Bmp->Empty()) return;
  HDC dc = GetWindowDC(wnd);
  if (!dc) return;
  const HDC src = info.Bmp->Canvas()->Handle();
  const int w = info.Bmp->Width(), h = info.Bmp->Height(), b = info.BorderWidth;
  BitBlt(dc, 0, 0, w, b, src, 0, 0, SRCCOPY);
  BitBlt(dc, 0, h - b, w, b, src, 0, h - b, SRCCOPY);
  BitBlt(dc, 0, 0, b, h, src, 0, 0, SRCCOPY);
  BitBlt(dc, w - b, 0, b, h, src, w - b, 0, SRCCOPY);
  ReleaseDC(wnd, dc);
}

TFallbackItemLook FallbackItemLook(const TsSkinManager& manager, int under, bool selected) {
  TFallbackItemLook look;
  if (selected) {
    look.Highlighted = true;
    look.HighlightColor = manager.GetHighlightColor(true);
    look.TextColor = manager.GetHighlightFontColor(true);
    return look;
  }
  // A selected item never reaches this, and TextSection stays -1 only when neither `under` nor
  // GLOBALINFO is a valid section.
  if (!manager.IsValidSkinIndex(under)) under = manager.GetSkinIndex(L"GLOBALINFO");
  if (manager.IsValidSkinIndex(under)) look.TextSection = under;
  else look.TextColor = static_cast<TColor>(GetSysColor(COLOR_MENUTEXT));
  return look;
}

}  // namespace skin
