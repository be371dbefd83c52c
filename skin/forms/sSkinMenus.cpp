// The skinned menus object: construction, its registration with the manager
// layer, and the pop-up records (background image, region, frame).
#include "skin/forms/sSkinMenus.h"

#include <algorithm>

#include "classlib/controls/Application.h"
#include "classlib/core/PropertyRegistry.h"
#include "skin/common/MainWindowHook.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/CacheInfo.h"
#include "skin/forms/SkinMenusLayout.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/MaskRegions.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/SectionBackground_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// Negative sizes are clamped to 0, giving an empty bitmap.
std::unique_ptr<TBitmap> NewBitmap32(int width, int height) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(std::max(width, 0), std::max(height, 0));
  return bmp;
}

// Returns nullptr when the manager rejects the index, so callers need no bounds check of their
// own.
const TsMaskData* MaskAt(const TsSkinManager& manager, int index) {
  return manager.IsValidImgIndex(index) ? &manager.Skin()->Masks[static_cast<size_t>(index)] : nullptr;
}

// The menu of a posted item, when the item is live and ours: its parent's
// menu handle.
bool MenuOfLiveItem(std::intptr_t value, HMENU& menu) {
  // The posted value is an item pointer, dereferenced only after IsLiveMenuItem accepts it.
  auto* item = reinterpret_cast<TMenuItem*>(value);
  if (!IsLiveMenuItem(item) || !TsSkinableMenus::HasOurHandlers(item) || !item->Parent()) return false;
  menu = item->Parent()->Handle();
  // A parent without a menu handle also counts as not found.
  return menu != nullptr;
}

// Callers must handle a null result.
TsSkinableMenus* DefaultMenus() { return SkinableMenusOf(TsSkinManager::DefaultManager()); }

}  // namespace

TacMenuSupport::TacMenuSupport() : extraLineFont_(std::make_unique<TFont>()) {}

TsSkinableMenus::TsSkinableMenus(TsSkinManager* manager)
    : manager_(manager), captionFont_(std::make_unique<TFont>()) {}

TsSkinableMenus::~TsSkinableMenus() { manager_ = nullptr; }

namespace {

// Publishes TacMenuSupport's fields with their defaults, and the manager's menu properties, which
// forward to its menus object.
void RegisterMenuSupportProperties() {
  using S = TacMenuSupport;
  // The AlphaBlend setter clamps to 0..255 before narrowing to a byte: 300 stores 255 and -5
  // stores 0.
  Properties<S, TPersistent>()
      .String(L"IcoLineSkin", [](const S& s) { return s.IcoLineSkin; },
              [](S& s, const std::wstring& value) { s.IcoLineSkin = value; })
      .Boolean(L"UseExtraLine", [](const S& s) { return s.UseExtraLine; }, [](S& s, bool value) { s.UseExtraLine = value; },
               false)
      .Integer(L"ExtraLineWidth", [](const S& s) { return s.ExtraLineWidth; },
               [](S& s, int value) { s.ExtraLineWidth = value; }, 32)
      .Object(L"ExtraLineFont", &S::ExtraLineFont)
      .Integer(L"AlphaBlend", [](const S& s) { return int{s.AlphaBlend}; },
               [](S& s, int value) { s.AlphaBlend = static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }, 255);
  // The manager's menu options and events live in its menus object.
  using M = TsSkinManager;
  // Each accessor looks up the manager's menus object again. The const_cast lets the const getters
  // call SkinableMenusOf.
  const auto menus = [](const M& m) { return SkinableMenusOf(const_cast<M*>(&m)); };
  Properties<M, TComponent>()
      .Object(L"MenuSupport", [menus](const M& m) { return &menus(m)->MenuSupport(); })
      .Event(L"OnGetMenuExtraLineData", [menus](const M& m) { return menus(m)->OnGetMenuExtraLineData; },
             [menus](M& m, const TacGetExtraLineData& handler) { menus(m)->OnGetMenuExtraLineData = handler; })
      .Event(L"OnGetPopupItemData", [menus](const M& m) { return menus(m)->OnGetPopupItemData; },
             [menus](M& m, const TacGetPopupItemData& handler) { menus(m)->OnGetPopupItemData = handler; });
}

}  // namespace

// Runs once per process, because the static flag makes later calls return at once. It sets the
// factory that builds a manager's menus object, registers the properties and fills the menu-window
// service hooks.
void InstallSkinableMenus() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  SetMenusFactory([](TsSkinManager& manager) { return std::make_unique<TsSkinableMenus>(&manager); });
  RegisterMenuSupportProperties();
  TsMenuWindowServices& services = MenuWindowServices();
  services.MenuOfItem = MenuOfLiveItem;
  // Reports whether the posted item's menu already has a non-empty background image. Records are
  // keyed by the menu's first item.
  services.HasPreparedImage = [](HWND, std::intptr_t value) {
    HMENU menu = nullptr;
    if (!MenuOfLiveItem(value, menu)) return false;
    const TacMenuInfo* info = FindMenuInfo(reinterpret_cast<TMenuItem*>(value)->Parent()->Items(0));
    return info && info->Bmp && !info->Bmp->Empty();
  };
  // Binds the window to the menu's record when the record has none yet, then shapes it. Only the
  // default manager's menus object does this.
  services.PrepareMenuWindow = [](HWND wnd, std::intptr_t value) {
    HMENU menu = nullptr;
    TsSkinableMenus* menus = DefaultMenus();
    if (!menus || !MenuOfLiveItem(value, menu)) return;
    if (TacMenuInfo* info = FindMenuInfo(reinterpret_cast<TMenuItem*>(value)->Parent()->Items(0))) {
      if (!info->Wnd) info->Wnd = wnd;
      menus->PrepareMenuWindow(wnd, *info);
    }
  };
  // A window already recorded is shaped again only when its image exists and is not empty.
  services.PrepareKnownMenuWindow = [](HWND wnd) {
    TsSkinableMenus* menus = DefaultMenus();
    TacMenuInfo* info = menus ? menus->GetMenuInfo(wnd) : nullptr;
    if (info && info->Bmp && !info->Bmp->Empty()) menus->PrepareMenuWindow(wnd, *info);
  };
}

// After a skin load, an empty IcoLineSkin gets the ICOLINE default.
void TsSkinableMenus::ManagerLoaded() {
  if (menuSupport_.IcoLineSkin.empty()) menuSupport_.IcoLineSkin = L"ICOLINE";
}

// Caches the MAINMENU BORDERSMASK width per skin generation; a new generation or a negative cache
// recomputes it. A mask width below 1 becomes 3, and no manager or no mask gives 0.
int TsSkinableMenus::SkinBorderWidth() {
  const std::uint64_t generation = manager_ ? manager_->SkinGeneration() : 0;
  if (skinBorderWidth_ >= 0 && generation == skinBorderGeneration_) return skinBorderWidth_;
  skinBorderGeneration_ = generation;
  skinBorderWidth_ = 0;
  if (!manager_) return 0;
  if (const TsMaskData* mask = MaskAt(*manager_, manager_->FindMaskIndex(L"MAINMENU", L"BORDERSMASK")))
    skinBorderWidth_ = mask->BorderWidth < 1 ? 3 : mask->BorderWidth;
  return skinBorderWidth_;
}

// The extra line takes width only when the option is on and the menu asked for it.
int TsSkinableMenus::ExtraLineWidth(const TacMenuInfo& info) const {
  return menuSupport_.UseExtraLine && info.HasExtraLine ? menuSupport_.ExtraLineWidth : 0;
}

TacMenuInfo* TsSkinableMenus::GetMenuInfo(HWND wnd) { return FindMenuInfo(wnd); }

// Finds or builds the record of the item's menu, keyed by the parent's first item; with no item,
// it looks up by window. A width of 0 means look up only and never build.
TacMenuInfo* TsSkinableMenus::GetMenuInfo(TMenuItem* item, int width, int height, HWND wnd) {
  if (!item) return FindMenuInfo(wnd);
  TMenuItem* parent = item->Parent();
  if (!parent || parent->Count() == 0) return nullptr;
  TMenuItem* first = parent->Items(0);
  TacMenuInfo* info = FindMenuInfo(first);
  // A record from an earlier pop-up of another size (items rebuilt, a
  // different window) would paint the wrong frame: build it again.
  if (info && width != 0 && info->Bmp && (info->Bmp->Width() != width || info->Bmp->Height() != height)) {
    DropMenuInfo(info);
    info = nullptr;
  }
  // A record without a bitmap, or one whose size matches, is kept as it is.
  if (info || width == 0) return info;
  return &CreateMenuInfo(first, width, height, wnd);
}

// Paints the menu background in this order: section background, icon column, border mask, extra
// line, then the right-to-left mirror. It then stores the record and, when a window is given,
// shapes that window.
TacMenuInfo& TsSkinableMenus::CreateMenuInfo(TMenuItem* first, int width, int height, HWND wnd) {
  CountMenuInfoBuild();
  auto info = std::make_unique<TacMenuInfo>();
  info->FirstItem = first;
  info->Wnd = wnd;
  info->BorderWidth = BorderWidth;
  info->HasExtraLine = AskExtraLine(first);
  info->Bmp = NewBitmap32(width, height);
  TBitmap* bmp = info->Bmp.get();
  TCanvas* canvas = bmp->Canvas();
  canvas->Lock();
  // Text starts after the margin, the first item's glyph width and the spacing. For example, 2 +
  // 16 + 4 gives 22, which is also the icon column's width.
  info->TextIndent = Margin + ItemGlyphSize(*first).cx + Spacing;
  const int section = manager_ ? manager_->GetSkinIndex(L"MAINMENU") : -1;
  if (manager_ && manager_->IsValidSkinIndex(section)) {
    const int border = SkinBorderWidth();
    const int extra = ExtraLineWidth(*info);
    const TRect all{0, 0, width, height};
    paint::PaintSectionBackground(section, L"MAINMENU", TacCacheInfo{}, 0, all, TPoint{0, 0}, bmp, manager_,
                                  paint::TStateTextures{}, 0xFF00FF);
    // Windows with WS_EX_RIGHT get no icon column.
    const bool right = wnd && (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_RIGHT) != 0;
    const std::wstring icoLine = menuSupport_.IcoLineSkin.empty() ? std::wstring(L"ICOLINE") : menuSupport_.IcoLineSkin;
    const int icoSection = manager_->GetSkinIndex(icoLine);
    // The column spans the height between the top and bottom borders and starts after the extra
    // line and the left border. A menu no taller than two borders gets no column.
    if (!right && manager_->IsValidSkinIndex(icoSection) && height > 2 * border) {
      auto column = NewBitmap32(info->TextIndent, height - 2 * border);
      paint::PaintSectionItemByIndex(icoSection, icoLine, MakeCacheInfo(bmp, extra + border, border), true, 0,
                                     TRect{0, 0, column->Width(), column->Height()}, TPoint{0, 0}, column.get(),
                                     manager_, paint::TStateTextures{});
      BitBlt(canvas->Handle(), extra + border, border, column->Width(), column->Height(), column->Canvas()->Handle(),
             0, 0, SRCCOPY);
    }
    const TsMaskData* mask = MaskAt(*manager_, manager_->FindMaskIndex(L"MAINMENU", L"BORDERSMASK"));
    // The border mask is painted over the background and the column.
    if (mask) paint::PaintMaskRect(bmp, all, false, MakeCacheInfo(bmp, 0, 0), *mask, 0, false, manager_);
    if (extra > 0) PaintExtraLine(*info, border);
    // A negative destination width mirrors the whole image horizontally, after all painting, so
    // the column ends up on the right.
    if (RightToLeft(first))
      StretchBlt(canvas->Handle(), width - 1, 0, -width, height, canvas->Handle(), 0, 0, width, height, SRCCOPY);
    if (mask) {
      // Cut-outs come from the mask's top and bottom rows, with the bottom row starting at height
      // - WB.
      paint::CollectCornerRects(info->CornerCutOuts, width, *mask, false, 0);
      paint::CollectCornerRects(info->CornerCutOuts, width, *mask, true, height - mask->WB);
    }
  } else if (manager_ && manager_->Skin()) {
    // A skin without a menu section: the skin's own colour, not black.
    paint::FillRect32(bmp, TRect{0, 0, width, height}, manager_->GetGlobalColor(), 255);
  }
  canvas->Unlock();
  TacMenuInfo& added = AddMenuInfo(std::move(info));
  if (wnd && added.Bmp) PrepareMenuWindow(wnd, added);
  return added;
}

// Shapes the pop-up from its record: a region with the corner cut-outs, then the frame strips. It
// skips a nested call, a window already prepared for this record, and a window that answers
// scSetUpdating with a nonzero value.
void TsSkinableMenus::PrepareMenuWindow(HWND wnd, TacMenuInfo& info) {
  if (inRegionUpdate_ || !wnd || !info.Bmp || info.Bmp->Empty()) return;
  // Without a menu section the window keeps its own shape.
  if (!manager_ || !manager_->IsValidSkinIndex(manager_->GetSkinIndex(L"MAINMENU"))) return;
  if (info.PreparedWnd == wnd || SendSkinCommandToWnd(wnd, scSetUpdating, 0) != 0) return;
  // The guard clears inRegionUpdate_ on every exit, so calls made while the region is being set
  // return early and the flag never stays set.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{inRegionUpdate_};
  inRegionUpdate_ = true;
  SendSkinCommandToWnd(wnd, scMenuChanged, 0);
  const int width = info.Bmp->Width(), height = info.Bmp->Height();
  if (HRGN region = CreateRectRgn(0, 0, width, height)) {
    for (const TRect& r : info.CornerCutOuts) {
      HRGN cut = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
      CombineRgn(region, region, cut, RGN_DIFF);
      DeleteObject(cut);
    }
    // With no cut-outs, one top-left pixel is still removed, so the region is never a plain
    // rectangle.
    if (info.CornerCutOuts.empty()) {
      HRGN corner = CreateRectRgn(0, 0, 1, 1);
      CombineRgn(region, region, corner, RGN_DIFF);
      DeleteObject(corner);
    }
    // The window owns the region from here on; delete it only when refused.
    if (!SetWindowRgn(wnd, region, TRUE)) DeleteObject(region);
  }
  CopyFrameStrips(wnd, info);
  // Marking the record makes a later call for the same window do nothing.
  info.PreparedWnd = wnd;
}

}  // namespace skin
