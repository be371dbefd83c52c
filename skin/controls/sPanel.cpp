/*
 * Skinned panel that paints from a cached bitmap: the parent's section picture, an optional custom
 * colour fill, the caption and the OnPaint output are drawn once into the cache and then copied on
 * each paint. BGChanged and a cache whose size no longer matches the panel decide when the cache
 * is rebuilt. The message handler marks the background dirty on resizing, colour, visibility and
 * invalidation, and answers the skin's background, lock and skinned queries from children. Skin
 * commands are passed on to every child. Without a ready skin, everything goes to the library
 * panel.
 */
#include "skin/controls/sPanel.h"

#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/SkinDataText.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// The section that belongs to each outer bevel.
const wchar_t* SectionOfBevel(TBevelCut bevel) {
  switch (bevel) {
    // The section each outer bevel defaults to; other bevels have none, so they never switch the
    // section.
    case bvNone: return L"CHECKBOX";
    case bvLowered: return L"PANEL_LOW";
    case bvRaised: return L"PANEL";
    default: return nullptr;
  }
}

}  // namespace

// Starts with the current bevel, so the first FollowBevel call only acts on a real change.
TsPanel::TsPanel(TComponent* owner) : TsSkinnedControl(owner), lastBevel_(BevelOuter()) {}

bool TsPanel::CacheStale() const {
  const TBitmap* cache = SkinData()->CacheBmp();
  // A missing cache, or one of a different size than the panel, counts as stale.
  return !cache || cache->Width() != Width() || cache->Height() != Height();
}

bool TsPanel::SkinnedAndReady() const { return ControlIsReady(this) && SkinData()->Skinned(); }

TRect TsPanel::InnerRect() const {
  TRect r = ClientRect();
  int inset = BorderWidth();
  if (BevelOuter() != bvNone) inset += BevelWidth();
  if (BevelInner() != bvNone) inset += BevelWidth();
  // Example: border 2 with both bevels of width 1 gives an inset of 4 on each side.
  return TRect{r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
}

void TsPanel::Paint() {
  TPanel::Paint();
  // The OnPaint handler runs after the library paint on the unskinned path.
  if (OnPaint) OnPaint(this, Canvas());
}

void TsPanel::PaintWindow(HDC dc) {
  if (!SkinnedAndReady()) {
    TPanel::PaintWindow(dc);
    return;
  }
  PaintWindowSkinned(dc, true);
}

void TsPanel::PrepareCache() {
  TsCtrlSkinData* skinData = SkinData();
  skinData->InitCacheBmp();
  TBitmap* cache = skinData->CacheBmp();
  if (!cache || cache->Empty()) return;
  // The parent's section picture is the base of the cache.
  PaintSectionItemOnParent(*skinData, Parent(), true, 0, TRect{0, 0, Width(), Height()}, TPoint{Left(), Top()}, cache,
                           true);
  if (skinData->CustomColor()) {
    // The panel's own colour inside the skin's border.
    const int border = skinData->GetMaxBorderWidth();
    paint::FillRectColor(cache->Canvas()->Handle(), TRect{border, border, Width() - border, Height() - border},
                         ColorToRGB(Color()));
  }
  TRect inner = InnerRect();
  WriteText(inner, cache->Canvas());
  // OnPaint draws into the cache, so its output is kept until the next rebuild.
  if (OnPaint) OnPaint(this, cache->Canvas());
  skinData->BGChanged = false;
  // Clearing the flags marks the cache as current for later paints and queries.
  skinData->CachePartial = false;
}

void TsPanel::WriteText(TRect& rect, TCanvas* canvas) {
  const std::wstring caption = Caption();
  if (!canvas || caption.empty()) return;
  canvas->SetFont(Font());
  std::uint32_t flags = DT_WORDBREAK | DrawTextBiDiModeFlagsReadingOnly();
  flags |= Alignment() == taLeftJustify ? DT_LEFT : Alignment() == taRightJustify ? DT_RIGHT : DT_CENTER;
  TRect measured = rect;
  // The caption is measured first with the same flags, to find its height for centring.
  paint::acDrawText(canvas->Handle(), caption, measured, flags | DT_CALCRECT);
  TRect r = rect;
  // Example: inner height 92, text height 16 and border 2 give a top of (92 - 16) / 2 + 2 = 40.
  r.Top = (rect.Height() - measured.Height()) / 2 + BorderWidth();
  r.Bottom = r.Top + measured.Height();
  PaintSkinDataText(canvas, caption, Enabled(), false, *SkinData(), flags, r);
}

void TsPanel::PaintWindowSkinned(HDC dc, bool sendUpdated) {
  TsCtrlSkinData* skinData = SkinData();
  if (!SkinnedAndReady()) return;
  if (skinData->BGChanged || CacheStale()) PrepareCache();
  if (TBitmap* cache = skinData->CacheBmp(); cache && !cache->Empty()) {
    // Child windows are clipped out by the system; see-through graphic
    // children paint over this picture afterwards.
    BitBlt(dc, 0, 0, Width(), Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
  }
  // Children are told that the panel's update has ended only when asked, which WM_PRINT and
  // erasing do not do.
  if (sendUpdated) SendEndUpdateToChildren();
}

void TsPanel::EraseBackground(const TMessage& m) {
  TsCtrlSkinData* skinData = SkinData();
  const HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (!dc) return;
  // An erase whose two parameters are equal is treated as the library's own request.
  if (m.WParam == static_cast<WPARAM>(m.LParam)) {
    // The library's own request: the background alone, at once.
    if (skinData->BGChanged || CacheStale()) PrepareCache();
    if (!skinData->ComplexState())
      paint::FillRectColor(dc, ClientRect(), Parent() ? GetControlColor(Parent()) : ColorToRGB(Color()));
    else if (TBitmap* cache = skinData->CacheBmp(); cache && !cache->Empty())
      BitBlt(dc, 0, 0, Width(), Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
    return;
  }
  // Otherwise the whole panel is painted from the cache at WM_PAINT; a
  // simple background is filled at once.
  if (!skinData->ComplexState() && !skinData->Updating()) PaintWindowSkinned(dc, false);
}

void TsPanel::SendEndUpdateToChildren() {
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    // Children being destroyed get no notice.
    if (!child->ComponentState().Contains(csDestroying)) SendSkinCommand(child, scEndUpdate, 0);
  }
}

void TsPanel::FollowBevel() {
  if (BevelOuter() == lastBevel_) return;
  const wchar_t* oldSection = SectionOfBevel(lastBevel_);
  const wchar_t* newSection = SectionOfBevel(BevelOuter());
  lastBevel_ = BevelOuter();
  // A section the form chose on purpose stays.
  if (oldSection && newSection && SkinData()->SkinSection() == oldSection) SkinData()->SetSkinSection(newSection);
}

bool TsPanel::AnswerBGInfo(TMessage& m) {
  // Only trusted skin commands to a skinned panel are answered; anything else goes to the default
  // handling.
  if (!SkinData()->Skinned() || !IsTrustedSkinCommand(m)) return false;
  auto* info = reinterpret_cast<TacBGInfo*>(m.LParam);
  const bool pleaseDraw = info->PleaseDraw;
  // A request to draw does not force a rebuild here.
  if (SkinData()->BGChanged && !pleaseDraw && HandleAllocated()) PrepareCache();
  FillBGInfo(SkinData(), *info, 0, HandleAllocated() ? Handle() : nullptr);
  if (HandleAllocated() && ClientWidth() != Width() && info->Kind == bgImage && !pleaseDraw) {
    const int bevels = (BevelOuter() != bvNone ? 1 : 0) + (BevelInner() != bvNone ? 1 : 0);
    const int shift = bevels * BevelWidth() + BorderWidth();
    // Example: two bevels of width 2 and border 1 shift the image offset by 5 on both axes.
    info->Offset = TPoint{info->Offset.X + shift, info->Offset.Y + shift};
  }
  m.Result = 0;
  return true;
}

void TsPanel::WndProc(TMessage& m) {
  TsCtrlSkinData* skinData = SkinData();
  if (m.Msg == SkinCommandMessage) {
    const std::uint16_t code = SkinCommandCode(m.WParam);
    const bool own = m.LParam == reinterpret_cast<LPARAM>(skinData->SkinManager());
    switch (code) {
      case scNewSkin:
      case scRemoveSkin:
      case scRefresh:
        // Skin changes make the panel non-opaque again, so its background is painted by the skin
        // code.
        ControlStyle().Exclude(csOpaque);
        if (own) {
          // Only the panel's own manager's commands change its skin and repaint it.
          CommonWndProc(m, skinData);
          if (code == scNewSkin) FollowBevel();
          if (HandleAllocated() && !IsLoading(this) && Visible()) {
            skinData->BGChanged = true;
            RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
          }
        }
        // Every child receives the command, whether or not it came from this panel's manager.
        for (int i = 0; i < ControlCount(); ++i) PerformSkinMessage(Controls(i), m);
        return;
      case scIsSkinned:
        // The panel always reports itself as skinned.
        m.Result = 1;
        return;
      case scGetBGInfo:
        if (AnswerBGInfo(m)) return;
        break;
      case scIsLocked:
        if (!skinData->Skinned()) break;
        // Children wait while the picture they are cut from is not there
        // yet: a complex background's cache of another size. A simple
        // background is a colour, and a stale cache is rebuilt when a
        // child asks for it (code 34).
        m.Result =
            skinData->OwnUpdating() || (!skinData->CustomColor() && skinData->ComplexState() && CacheStale()) ? 1 : 0;
        return;
      default:
        break;
    }
  }
  if (!SkinnedAndReady()) {
    // The OnPaint handler paints the whole panel: nothing is erased first.
    if (m.Msg == WM_ERASEBKGND && OnPaint) {
      m.Result = 1;
      return;
    }
    if (CommonWndProc(m, skinData)) return;
    TPanel::WndProc(m);
    return;
  }
  switch (m.Msg) {
    case WM_PRINT:
      // Printing always rebuilds the cache and draws, even during an update.
      skinData->SetUpdating(false);
      PrepareCache();
      PaintWindowSkinned(reinterpret_cast<HDC>(m.WParam), false);
      return;
    case WM_ERASEBKGND:
      EraseBackground(m);
      m.Result = 1;
      return;
    case WM_SIZE:
      skinData->BGChanged = true;
      break;
    case WM_WINDOWPOSCHANGING:
      // A see-through section shows the parent, so moving the panel changes its picture.
      if (const TsGeneralData* section = skinData->Section(); section && section->Props[0].Transparency != 0)
        skinData->BGChanged = true;
      break;
    case CM_TEXTCHANGED:
      if (Parent()) skinData->Invalidate(false);
      break;
    case CM_VISIBLECHANGED:
      skinData->BGChanged = true;
      skinData->SetUpdating(false);
      break;
    case CM_COLORCHANGED:
      // Colour changes matter only when the panel shows its own colour inside the skin.
      if (skinData->CustomColor()) skinData->BGChanged = true;
      break;
    case CM_SHOWINGCHANGED:
      if (Visible()) skinData->SetUpdating(false);
      break;
    case CM_INVALIDATE:
      FollowBevel();
      skinData->BGChanged = true;
      break;
    default:
      break;
  }
  if (CommonWndProc(m, skinData)) return;
  TPanel::WndProc(m);
  // The caption is written again in the new font.
  if (m.Msg == CM_ENABLEDCHANGED || m.Msg == WM_SETFONT) skinData->Invalidate(false);
  // The end of an update that the panel itself started clears the flag and repaints the panel.
  if (m.Msg == SkinCommandMessage && SkinCommandCode(m.WParam) == scEndUpdate && skinData->OwnUpdating()) {
    skinData->SetUpdating(false);
    Invalidate();
  }
}

}  // namespace skin
