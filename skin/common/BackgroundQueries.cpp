/*
 * Answers what lies behind a skinned control. FillBGInfo chooses between three answers: a flat
 * colour, the parent's background passed through with a shifted offset, or the control's own cache
 * image. GetBGColor reduces this to a single colour by mixing the section colour with the parent's
 * colour according to transparency. The colour helpers ask skinned controls and windows through
 * skin commands and otherwise read their own Color. GetFontIndex climbs through see-through
 * parents to find a section that gives its own font. The cache-copy functions blit a cache into a
 * DC while clipping out children that paint themselves.
 */
#include "skin/common/BackgroundQueries.h"

#include <algorithm>

#include "classlib/core/PublishedProps.h"
#include "classlib/graphics/Colors.h"
#include "skin/common/ParentBackground.h"
#include "skin/common/ParentBorders.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/DcHelpers_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// Every corner bit, handed to CopyParentCorners before a copy.
constexpr std::uint8_t kAllCorners = cbTopLeft | cbBottomLeft | cbTopRight | cbBottomRight;

// The owner's own colour: the control's, a provider's form's, else the
// button face.
TColor OwnColor(const TsCommonData* skinData) {
  // The owner control comes first, then the provider form.
  if (skinData->OwnerControl()) return skinData->OwnerControl()->Color();
  if (const TWinControl* form = skinData->ProviderForm()) return form->Color();
  return clBtnFace;
}

// Null when there is no cache or the bitmap is empty, so callers skip their blit.
HDC CacheDC(TsCommonData* skinData) {
  TBitmap* cache = skinData->CacheBmp();
  return cache && !cache->Empty() ? cache->Canvas()->Handle() : nullptr;
}

// Step 6 of the answer: the control's cache image, or no colour without one.
void AnswerWithCache(TsCommonData* skinData, TacBGInfo& info) {
  // With no cache the answer becomes the key colour as a plain colour kind.
  TBitmap* cache = skinData->CacheBmp();
  if (!cache) {
    info.Color = kSkinKeyColor;
    info.Kind = bgColor;
    return;
  }
  info.Kind = bgImage;
  // Drawing copies from Offset in the cache to info.R; otherwise the bitmap itself is handed over
  // with offset zero.
  if (info.PleaseDraw) {
    if (HDC source = CacheDC(skinData))
      BitBlt(info.DC, info.R.Left, info.R.Top, info.R.Width(), info.R.Height(), source, info.Offset.X, info.Offset.Y,
             SRCCOPY);
  } else {
    info.Bmp = cache;
    info.Offset = TPoint{0, 0};
  }
}

// Cuts a rectangle out of the DC's clip.
void Exclude(HDC dc, const TRect& r) { ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom); }

bool Overlaps(const TRect& a, const TRect& b) {
  // Edges that only touch do not overlap. For example, {0,0,10,10} and {10,0,20,10} fail the test
  // because 10 < 10 is false.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

void BlitCache(TsCommonData* skinData, HDC dc, const TRect& srcRect, const TRect& destRect) {
  if (HDC source = CacheDC(skinData))
    BitBlt(dc, destRect.Left, destRect.Top, destRect.Width(), destRect.Height(), source, srcRect.Left, srcRect.Top,
           SRCCOPY);
}

}  // namespace

void FillBGInfo(TsCommonData* skinData, TacBGInfo& info, int state, HWND wnd) {
  // A null skinData leaves info untouched.
  if (!skinData) return;
  const TsGeneralData* section = skinData->Section();
  if (!skinData->Skinned(false) || skinData->CustomColor() || !section) {
    info.Kind = bgColor;
    info.Color = OwnColor(skinData);
    return;
  }
  // Any nonzero state reads the second props entry.
  const TsGenState& props = section->Props[state != 0 ? 1 : 0];
  const int transparency = props.Transparency;
  const int gradient = props.GradientPercent;
  const int image = props.ImagePercent;
  // Opaque with no gradient or image: a flat colour from GetBGColor, painted into info.DC when
  // PleaseDraw is set.
  if (transparency == 0 && gradient <= 0 && image <= 0) {
    info.Kind = bgColor;
    info.Bmp = skinData->CacheBmp();
    info.Color = GetBGColor(skinData, state, nullptr);
    if (info.PleaseDraw) paint::FillRectColor(info.DC, info.R, info.Color);
    return;
  }
  // This colour survives only if AnswerWithCache finds no cache to answer with.
  if (transparency == 0) info.Color = skinData->SkinManager()->GetGlobalColor();
  // Fully transparent controls pass the parent's background through unless their own cache is
  // current: not a simple background, present, and not marked changed.
  if (transparency == 100) {
    const bool ownCacheRight = (skinData->CtrlSkinState & StateSimpleBackground) == 0 && skinData->CacheBmp() &&
                               !skinData->BGChanged;
    if (!ownCacheRight) {
      TControl* owner = skinData->OwnerControl();
      TWinControl* form = skinData->ProviderForm();
      TWinControl* parent = owner ? owner->Parent() : form ? form->Parent() : nullptr;
      if (parent) {
        const TPoint offset = owner ? TPoint{owner->Left(), owner->Top()} : TPoint{form->Left(), form->Top()};
        QueryControlBackground(info, parent, info.PleaseDraw);
        // Image offsets are shifted by the control's position in its parent. For example, an owner
        // at (5,8) with a parent offset of (0,0) gives (5,8).
        if (info.Kind == bgImage) info.Offset = TPoint{info.Offset.X + offset.X, info.Offset.Y + offset.Y};
      } else if (wnd) {
        // A window-only control asks its parent window, and its offset is the window's top-left
        // converted to the parent's client coordinates.
        HWND parentWnd = GetParent(wnd);
        QueryParentBackground(info, parentWnd, false);
        if (info.Kind == bgImage) {
          RECT r;
          GetWindowRect(wnd, &r);
          POINT origin{r.left, r.top};
          ScreenToClient(parentWnd, &origin);
          info.Offset = TPoint{info.Offset.X + origin.x, info.Offset.Y + origin.y};
        }
      } else {
        // With no parent at all, the answer is the default manager's global colour, or the button
        // face when there is no manager.
        info.Kind = bgColor;
        TsSkinManager* manager = TsSkinManager::DefaultManager();
        info.Color = manager ? manager->GetGlobalColor() : ColorToRGB(clBtnFace);
      }
      return;
    }
  }
  // Partly transparent, gradient or image sections, and transparent controls whose cache is
  // current, all answer with the cache.
  AnswerWithCache(skinData, info);
}

TColor GetBGColor(const TsCommonData* skinData, int state, HWND wnd) {
  if (!skinData) return clBtnFace;
  const TsGeneralData* section = skinData->Section();
  if (!skinData->Skinned(false) || !section) return OwnColor(skinData);
  // The second props entry is used only when the state is positive and the section has more than
  // one state.
  const int index = state > 0 && section->States > 1 ? 1 : 0;
  const TsGenState& props = section->Props[static_cast<std::size_t>(index)];
  if (props.Transparency == 0) return skinData->CustomColor() ? OwnColor(skinData) : props.Color;
  TColor parent = clBtnFace;
  bool found = true;
  // With neither an owner nor a window, the parent colour stays clBtnFace and is returned unmixed.
  if (TControl* owner = skinData->OwnerControl()) parent = GetControlColor(owner->Parent());
  else if (wnd) parent = GetWndColor(GetParent(wnd));
  else found = false;
  if (props.Transparency == 100 || !found) return parent;
  // For example, Transparency 30 mixes the section colour with the parent's colour at a factor of
  // 0.3.
  return paint::MixColors(props.Color, parent, props.Transparency / 100.0);
}

TColor GetControlColor(TControl* control) {
  if (!control) return kSkinKeyColor;
  // Skinned controls report their skin background, with the key colour sent as the default; others
  // give their Color. ColorToRGB resolves system colours.
  if (SendSkinCommand(control, scIsSkinned, 0) == 1)
    return ColorToRGB(static_cast<TColor>(PerformSkinCommand(control, scGetBGColor, kSkinKeyColor)));
  return ColorToRGB(control->Color());
}

TColor GetWndColor(HWND wnd) {
  if (!wnd) return kSkinKeyColor;
  return ColorToRGB(static_cast<TColor>(SendSkinCommandToWnd(wnd, scGetBGColor, kSkinKeyColor)));
}

int SkinIndexOf(TControl* control) {
  if (!control) return -1;
  // A published SkinData with a non-negative index answers directly; otherwise the control is
  // asked, and answer stays -1 if nothing writes it.
  const std::optional<TObject*> published = GetObjectProp(control, L"SkinData");
  const auto* data = published ? dynamic_cast<const TsCommonData*>(*published) : nullptr;
  if (data && data->SkinIndex >= 0) return data->SkinIndex;
  std::int32_t answer = -1;
  PerformSkinCommand(control, scGetSkinIndex, reinterpret_cast<LPARAM>(&answer));
  return answer;
}

int GetFontIndex(TControl* control, int defIndex, TsSkinManager* manager, int state) {
  // Without a control, parent, manager or loaded skin, the default index is returned.
  if (!control || !control->Parent() || !manager || !manager->Skin()) return defIndex;
  TWinControl* parent = control->Parent();
  const int sectionIndex = SkinIndexOf(parent);
  if (!manager->IsValidSkinIndex(sectionIndex)) return defIndex;
  const TsGeneralData& section = manager->Skin()->Sections[static_cast<std::size_t>(sectionIndex)];
  const TsGenState& props = section.Props[static_cast<std::size_t>(SectionStateIndex(state, section.States))];
  // A see-through parent hands the question on; a parentless one answers itself.
  if (props.Transparency > 50 && parent->Parent()) return GetFontIndex(parent, defIndex, manager, 0);
  // For example, a parent at Transparency 80 with its own parent recurses with state 0; a parent
  // at 40 answers with its section only if the section gives its own font.
  return section.GiveOwnFont ? sectionIndex : defIndex;
}

void GetParentCache(TsCommonData* skinData, TacCacheInfo& cacheInfo) {
  TControl* owner = skinData ? skinData->OwnerControl() : nullptr;
  auto* windowed = dynamic_cast<TWinControl*>(owner);
  // Needs a skinned owner that has a parent control or an allocated window handle.
  if (owner && skinData->Skinned(false) && (owner->Parent() || (windowed && windowed->HandleAllocated()))) {
    TacBGInfo info;
    if (owner->Parent()) QueryControlBackground(info, owner->Parent(), false);
    else QueryParentBackground(info, GetParent(windowed->Handle()), false);
    BgInfoToCacheInfo(info, cacheInfo);
    return;
  }
  // The fallback has origin zero, the state-0 colour, and Ready false.
  cacheInfo.X = cacheInfo.Y = 0;
  cacheInfo.FillColor = GetBGColor(skinData, 0, nullptr);
  cacheInfo.Ready = false;
}

void GetParentCacheHwnd(HWND wnd, TacCacheInfo& cacheInfo) {
  // Ready is false up front; with no parent the whole info is reset to EmptyCacheInfo.
  cacheInfo.Ready = false;
  HWND parent = wnd ? GetParent(wnd) : nullptr;
  if (!parent) {
    cacheInfo = EmptyCacheInfo;
    return;
  }
  TacBGInfo info;
  QueryParentBackground(info, parent, false);
  BgInfoToCacheInfo(info, cacheInfo);
}

void CopyWinControlCache(TWinControl* control, TsCommonData* skinData, const TRect& srcRect, int offsetY,
                         int offsetX, bool updateCorners, HDC dc, const TRect& destRect) {
  // Nothing is copied without a control, skin data and cache. Corners are refreshed first when
  // asked, then the clip is limited to destRect.
  if (!control || !skinData || !skinData->CacheBmp()) return;
  if (updateCorners) CopyParentCorners(*skinData, 0, kAllCorners);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, destRect.Left, destRect.Top, destRect.Right, destRect.Bottom);
  for (int i = 0; i < control->ControlCount(); ++i) {
    TControl* child = control->Controls(i);
    if (!child->Visible() || !Overlaps(child->BoundsRect(), destRect)) continue;
    const bool graphic = dynamic_cast<TWinControl*>(child) == nullptr;
    // Graphic children, children at design time and opaque children are cut out, their bounds
    // shifted by the offsets. Only visible children whose unshifted bounds meet destRect are
    // tested.
    if (graphic || child->ComponentState().Contains(csDesigning) || child->ControlStyle().Contains(csOpaque)) {
      const TRect r = child->BoundsRect();
      Exclude(dc, TRect{r.Left + offsetX, r.Top + offsetY, r.Right + offsetX, r.Bottom + offsetY});
    }
  }
  BlitCache(skinData, dc, srcRect, destRect);
  RestoreDC(dc, saved);
}

void CopyHwndCache(HWND wnd, TsCommonData* skinData, const TRect& srcRect, int offsetY, int offsetX,
                   bool updateCorners, HDC dc, const TRect& destRect) {
  if (!wnd || !skinData || !skinData->CacheBmp()) return;
  if (updateCorners) CopyParentCorners(*skinData, 0, kAllCorners);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, destRect.Left, destRect.Top, destRect.Right, destRect.Bottom);
  RECT parentRect;
  GetWindowRect(wnd, &parentRect);
  // The group box's frame widths from the skin; no section or mask gives
  // strips of width 0 (mask lookups answer 0 for an index of none).
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  int frameMask = -1;
  if (manager) frameMask = manager->GetMaskIndex(manager->GetSkinIndex(L"GROUPBOX"), L"GROUPBOX", L"BORDERSMASK");
  for (HWND child = GetTopWindow(wnd); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT cr;
    GetWindowRect(child, &cr);
    // Child rectangles are taken relative to wnd's window rectangle, minus the offsets.
    const TRect r{cr.left - parentRect.left - offsetX, cr.top - parentRect.top - offsetY,
                  cr.right - parentRect.left - offsetX, cr.bottom - parentRect.top - offsetY};
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(child, GWL_EXSTYLE);
    // The class name is cut to 15 characters, which is enough for the case-insensitive "Button"
    // test.
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    const bool groupBox = _wcsicmp(className, L"Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX &&
                          (exStyle & WS_EX_CLIENTEDGE) == 0;
    // Any child other than a group box without a client edge is cut out whole.
    if (!groupBox) {
      Exclude(dc, r);
      continue;
    }
    // With no manager a group box is not cut out at all.
    if (!manager) continue;
    const int caption = static_cast<int>(SendSkinCommandToWnd(child, scGetCaptionHeight, 0));
    const int left = manager->MaskBorderLeft(frameMask);
    const int right = manager->MaskBorderRight(frameMask);
    const int bottom = manager->MaskBorderBottom(frameMask);
    // Only the caption strip and the frame strips are cut, so the group box's inside still shows
    // the cache.
    Exclude(dc, TRect{r.Left, r.Top, r.Right, r.Top + caption});
    Exclude(dc, TRect{r.Left, r.Top, r.Left + left, r.Bottom});
    Exclude(dc, TRect{r.Right - right, r.Top, r.Right, r.Bottom});
    Exclude(dc, TRect{r.Left, r.Bottom - bottom, r.Right, r.Bottom});
  }
  BlitCache(skinData, dc, srcRect, destRect);
  RestoreDC(dc, saved);
}

}  // namespace skin
