// The items of a form's menu bar, painted over the skinned menu line that
// the form's provider keeps in its image.
#include <algorithm>

#include "classlib/controls/Forms.h"
#include "classlib/menus/ImageList.h"
#include "classlib/menus/MenusFont.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/CacheInfo.h"
#include "skin/forms/SkinMenusLayout.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/Blends.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/PixelView_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"
#include "skin/paint/Text32_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// The provider of the form behind a menu-bar window. The answer to the
// provider query is an address: it is taken only when it is a provider
// this thread's form really owns.
TsSkinProvider* ProviderOfMenuWindow(HWND wnd) {
  if (!wnd || GetWindowThreadProcessId(wnd, nullptr) != GetCurrentThreadId()) return nullptr;
  TWinControl* control = FindControl(wnd);
  if (!control) return nullptr;
  const LRESULT answer = SendSkinCommandToWnd(wnd, scGetProvider, 0);
  if (!answer) return nullptr;
  for (int i = 0; i < control->ComponentCount(); ++i)
    if (auto* provider = dynamic_cast<TsSkinProvider*>(control->Components(i)))
      if (static_cast<TsSkinnedForm*>(provider) == reinterpret_cast<TsSkinnedForm*>(answer)) return provider;
  return nullptr;
}

}  // namespace

TsHotBarItem& HotBarItem() {
  static TsHotBarItem item;
  return item;
}

void TsSkinableMenus::MeasureMainMenuItem(TObject* sender, TCanvas* canvas, int& width, int& height) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !canvas) return;
  height = GetSystemMetrics(SM_CYMENU) - 1;
  SelectMenuFont(*canvas, false);
  std::wstring caption = item->Caption();
  std::erase(caption, L'&');
  width = canvas->TextWidth(caption);
  const TCustomImageList* images = item->GetParentMenu() ? item->GetParentMenu()->Images() : nullptr;
  if (!images || item->ImageIndex() < 0) {
    if (item->HasBitmap()) width += item->Bitmap()->Width() + 6;
  } else {
    width += images->Width() + 6;
  }
}

void TsSkinableMenus::DrawMainMenuItem(TObject* sender, TCanvas* canvas, const TRect& rect, TOwnerDrawState state) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  const TMenu* menu = item ? item->GetParentMenu() : nullptr;
  if (!menu || !canvas || !manager_ || !manager_->Skin()) return;
  // The provider of the form whose bar shows the item: a merged menu's
  // items lie on the bar of the form it is merged into; a menu with no form
  // of its own takes the MDI frame's.
  const auto* main = dynamic_cast<const TMainMenu*>(menu);
  TsSkinProvider* provider = ProviderOfMenuWindow(main ? main->BarWindow() : menu->WindowHandle());
  if (!provider) provider = MainSkinProvider();
  TBitmap* cache = provider && provider->SkinData() ? provider->SkinData()->CacheBmp() : nullptr;
  if (!cache || cache->Empty() || rect.Width() <= 0 || rect.Height() <= 0) return;
  // The item's place (in the window's coordinates) in the clean menu line
  // the provider keeps; the image itself before the first line.
  TBitmap* line = provider->MenuLineImage();
  POINT origin = provider->MenuLineOrigin();
  if (!line || line->Empty()) {
    line = cache;
    const POINT image = provider->ImageOrigin();
    origin = POINT{-image.x, -image.y};
  }
  const int x = rect.Left - origin.x;
  const int y = rect.Top - origin.y;
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(rect.Width(), rect.Height());
  const bool hot = item->Enabled() && (state.Contains(odSelected) || state.Contains(odHotLight));
  // Remember the hot item (in the window's coordinates) until it is drawn normal.
  TsHotBarItem& hotItem = HotBarItem();
  if (hot) {
    const POINT image = canvas == cache->Canvas() ? provider->ImageOrigin() : POINT{0, 0};
    hotItem = TsHotBarItem{item, RECT{rect.Left - image.x, rect.Top - image.y, rect.Right - image.x, rect.Bottom - image.y},
                           provider};
  } else if (hotItem.Item == item) {
    hotItem = TsHotBarItem{};
  }
  const int section = manager_->GetSkinIndex(L"MENUITEM");
  const int lineSection = manager_->GetSkinIndex(L"MENULINE");
  const bool itemSkinned = manager_->IsValidSkinIndex(section);
  // Without a section for the items the line shows through, written in its
  // section's colours (the form's where the skin has no menu line).
  const TFallbackItemLook look =
      itemSkinned ? TFallbackItemLook{lineSection}
                  : FallbackItemLook(*manager_,
                                     manager_->IsValidSkinIndex(lineSection) ? lineSection
                                                                             : provider->SkinData()->SkinIndex,
                                     hot);
  const TRect whole{0, 0, rect.Width(), rect.Height()};
  TCanvas* c = bmp->Canvas();
  if (itemSkinned)
    paint::PaintSectionItemByIndex(section, L"MENUITEM", MakeCacheInfo(line, x, y), true, hot ? 1 : 0, whole,
                                   TPoint{0, 0}, bmp.get(), manager_, paint::TStateTextures{});
  else if (look.Highlighted)
    paint::FillRect32(bmp.get(), whole, look.HighlightColor, 255);
  else
    BitBlt(c->Handle(), 0, 0, rect.Width(), rect.Height(), line->Canvas()->Handle(), x, y, SRCCOPY);
  // The glyph goes to the right end in a middle-eastern locale when the
  // form lays out right to left.
  TCustomForm* form = MenuForm(*item);
  const bool glyphRight = MiddleEastLocale() && form && form->BiDiMode() == bdRightToLeft;
  const auto glyphX = [&](int width) { return glyphRight ? rect.Width() - 3 - width : 3; };
  int glyphArea = 0;
  if (item->HasBitmap()) {
    TBitmap* glyph = item->Bitmap();
    if (item->Enabled())
      c->Draw(glyphX(glyph->Width()), (rect.Height() - glyph->Height()) / 2, glyph);
    else
      c->Draw(3, 1, glyph);
    glyphArea = glyph->Width() + 3;
  } else if (TCustomImageList* images = menu->Images(); images && item->ImageIndex() >= 0) {
    images->Draw(*c, glyphX(images->Width()), (rect.Height() - images->Height()) / 2, item->ImageIndex(), true);
    glyphArea = images->Width() + 3;
  }
  SelectMenuFont(*c, state.Contains(odDefault));
  TakeFormCharset(*item, *c->Font());
  if (!itemSkinned && look.TextSection < 0) c->Font()->SetColor(look.TextColor);
  const TRect textRect = glyphRight ? TRect{Margin, 0, rect.Width() - Margin - glyphArea, rect.Height()}
                                    : TRect{Margin + glyphArea, 0, rect.Width() - Margin, rect.Height()};
  static constexpr UINT kAlignmentFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP | kAlignmentFlags[Alignment] |
                     (form && form->UseRightToLeftReading() ? DT_RTLREADING : 0u) |
                     (state.Contains(odNoAccel) ? DT_HIDEPREFIX : 0u);
  if (provider->BorderForm()) {
    // The bar lies in a layered frame: text pixels keep their alpha.
    GdiFlush();
    paint::PaintText32(bmp.get(), paint::TText32Params{item->Caption(), textRect, flags, true, hot, look.TextSection, manager_});
  } else {
    paint::TSkinTextParams p;
    p.Text = item->Caption();
    p.R = textRect;
    p.Flags = flags;
    p.Enabled = true;
    p.State = hot ? 1 : 0;
    p.SkinIndex = look.TextSection;
    p.SkinManager = manager_;
    paint::PaintSkinText(c, p);
  }
  if (OnDrawItem) OnDrawItem(item, c, TRect{0, 0, rect.Width(), rect.Height()}, state, smTopLine);
  if (!item->Enabled()) {
    GdiFlush();
    // 102 of 256 kept for the item, the rest from the menu line.
    paint::BlendRect256(paint::ViewOf(bmp.get()), paint::ViewOf(line), 102, TPoint{0, 0},
                        TRect{x, y, x + rect.Width(), y + rect.Height()});
  }
  BitBlt(canvas->Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), c->Handle(), 0, 0, SRCCOPY);
}

}  // namespace skin
