/*
 * Paints the skinned edit from a per-control cache bitmap. PrepareCache fills that bitmap with the
 * parent's background, the skin frame or background, the text (masked if needed), a focus frame
 * and the disabled look. CopyCacheTo and PaintBorder then put it on the window or on its
 * non-client ring. WndProc answers skin commands first, and gives unskinned edits only the
 * inherited handling. Otherwise painting comes from the cache, except that an enabled hot edit
 * lets the system paint its client and takes only the frame from the cache. State changes set
 * BGChanged and repaint, and a bound label follows visibility, enabling, bidi mode and size.
 */
#include "skin/controls/sEdit.h"

#include <algorithm>
#include <string>

#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/ParentBackground.h"
#include "skin/common/ParentBorders.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/SkinDataText.h"
#include "skin/paint/BitmapGlyph.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/DisabledKind_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// Asks the parent for its background and turns it into cache info. With no parent, the default
// TacBGInfo is converted as it is.
TacCacheInfo ParentCacheInfo(TControl* control) {
  TacBGInfo bg;
  if (control->Parent()) QueryControlBackground(bg, control->Parent(), false);
  TacCacheInfo ci;
  BgInfoToCacheInfo(bg, ci);
  return ci;
}

}  // namespace

// The bound label is made over the edit's own skin data, so it exists from construction and
// FollowWithLabel only has to check whether it carries a label.
TsEdit::TsEdit(TComponent* owner)
    : TsSkinnedControl(owner),
      disabledKind_(paint::dgBlended),
      boundLabel_(std::make_unique<TsBoundLabel>(SkinData())) {}

// The bound label frees its label before the edit's components go.
TsEdit::~TsEdit() = default;

// Equal values return early. Otherwise the skin data is invalidated so the disabled look is
// redrawn with the new kind.
void TsEdit::SetDisabledKind(TsDisabledKind value) {
  if (disabledKind_ == value) return;
  disabledKind_ = value;
  SkinData()->Invalidate(false);
}

// Returns 0 for bsNone. Once a window exists, the width is half the difference between window and
// client widths: a 100-pixel window with a 96-pixel client gives 2. Before that, or when the
// difference is 0, it is BorderWidth()+1.
int TsEdit::FrameWidth() const {
  if (BorderStyle() == bsNone) return 0;
  // A client-edge edit has a 2-pixel non-client ring: paint all of it.
  if (auto* self = const_cast<TsEdit*>(this); self->HandleAllocated()) {
    RECT window, client;
    GetWindowRect(self->Handle(), &window);
    GetClientRect(self->Handle(), &client);
    const int ring = ((window.right - window.left) - (client.right - client.left)) / 2;
    if (ring > 0) return ring;
  }
  return BorderWidth() + 1;
}

// Rebuilds the whole cache in order: background or framed item, text, focus frame, and the
// disabled shading last so it covers everything. A cache that could not be made or is empty
// returns early with the flags untouched. Clearing BGChanged at the end lets PaintSkinned and
// PaintBorder reuse the cache until something changes.
void TsEdit::PrepareCache() {
  TsCtrlSkinData* skinData = SkinData();
  skinData->InitCacheBmp();
  TBitmap* cache = skinData->CacheBmp();
  if (!cache || cache->Empty()) return;
  const TacCacheInfo ci = ParentCacheInfo(this);
  const TRect all{0, 0, Width(), Height()};
  const int state = skinData->ShowsHot() ? 1 : 0;
  // bsSingle draws the skin's framed section item; any other border style draws only the skin
  // background.
  if (BorderStyle() == bsSingle) PaintSectionItem(*skinData, ci, true, state, all, TPoint{Left(), Top()}, cache, true);
  else PaintSkinDataBackground(*skinData, ci, state, all, TPoint{Left(), Top()}, cache);
  PaintText();
  // The focus frame goes only on an enabled edit. A disabled edit gets its look applied over the
  // finished picture, using the parent's colour and background.
  if (Enabled()) PaintFocusFrame(*skinData, cache, all);
  if (!Enabled()) paint::ApplyDisabledKind(cache, disabledKind_, GetControlColor(Parent()), ci, TPoint{Left(), Top()});
  skinData->BGChanged = false;
  skinData->CachePartial = false;
}

// Empty text draws nothing. The default rectangle starts inside the frame, plus one pixel for
// bsSingle: FrameWidth 2 with bsSingle gives left and top 3 and right Width()-3.
void TsEdit::PaintText() {
  const std::wstring text = Text();
  if (text.empty()) return;
  TCanvas* canvas = SkinData()->CacheBmp()->Canvas();
  canvas->SetFont(Font());
  const int bw = FrameWidth();
  const int s = BorderStyle() == bsSingle ? 1 : 0;
  const int d = bw + s;
  TRect r{d, d, Width() - bw - s, Height() - bw};
  // Where the window's own painting puts the text while focused or hot:
  // its formatting rectangle (margins included), from client to cache
  // coordinates, so the text stands still when the painter changes.
  if (HandleAllocated()) {
    RECT format{};
    SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    // An empty or inverted rectangle from the window is ignored and the default kept. Otherwise it
    // is shifted by the frame width, because client coordinates start inside the ring.
    if (format.right > format.left && format.bottom > format.top)
      r = TRect{format.left + bw, format.top + bw, format.right + bw, format.bottom + bw};
  }
  // Right alignment adds DT_RIGHT and centring adds DT_CENTER. Right-to-left reading forces
  // DT_RIGHT with RTL order and pulls the right edge in by one pixel.
  std::uint32_t flags = DT_SINGLELINE | DT_NOPREFIX;
  if (Alignment() == taRightJustify) flags |= DT_RIGHT;
  if (Alignment() == taCenter) flags |= DT_CENTER;
  if (UseRightToLeftAlignment()) {
    flags |= DT_RIGHT | DT_RTLREADING;
    --r.Right;
  }
  const wchar_t mask = MaskCharacter();
  // Masked text becomes one mask character per character, so the cache never holds the real
  // characters.
  const std::wstring shown = mask != 0 ? std::wstring(text.size(), mask) : text;
  PaintSkinDataText(canvas, shown, Enabled(), SkinData()->ShowsHot(), *SkinData(), flags, r);
}

// Once the window exists, its EM_GETPASSWORDCHAR answer wins, so a mask set straight on the window
// is honoured. Before that the PasswordChar property decides, and ShownPasswordChar gives the
// drawn character.
wchar_t TsEdit::MaskCharacter() const {
  if (auto* self = const_cast<TsEdit*>(this); self->HandleAllocated())
    return static_cast<wchar_t>(SendMessageW(self->Handle(), EM_GETPASSWORDCHAR, 0, 0));
  return PasswordChar() != 0 ? ShownPasswordChar() : 0;
}

// Clips visible children out of the DC so the copied cache does not cover them. The offset o is
// added to each child's rectangle: BorderWidth()+1 with a border, -1 without. For example,
// BorderWidth 1 gives 2.
void TsEdit::ExcludeChildControls(HDC dc) {
  const int o = (BorderStyle() != bsNone ? BorderWidth() + 2 : 0) - 1;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (!child->Visible()) continue;
    ExcludeClipRect(dc, child->Left() + o, child->Top() + o, child->Left() + child->Width() + o,
                    child->Top() + child->Height() + o);
  }
}

// The parent's pixels go into the cache's corners before the copy. A missing or empty cache leaves
// the DC untouched.
void TsEdit::CopyCacheTo(HDC dc) {
  TsCtrlSkinData* skinData = SkinData();
  CopyParentCorners(*skinData, skinData->ShowsHot() ? 1 : 0, 15);
  if (TBitmap* cache = skinData->CacheBmp(); cache && !cache->Empty())
    BitBlt(dc, 0, 0, Width(), Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// BeginPaint and EndPaint are paired only while no animation runs. An invisible window with no
// given DC paints nothing. Without a given DC the window DC is used, so the frame area is covered
// too.
void TsEdit::PaintSkinned(HDC givenDC) {
  TsCtrlSkinData* skinData = SkinData();
  PAINTSTRUCT ps{};
  const bool animating = AnimationRunning();
  if (!animating) BeginPaint(Handle(), &ps);
  if (!givenDC && !IsWindowVisible(Handle())) {
    if (!animating) EndPaint(Handle(), &ps);
    return;
  }
  HDC dc = givenDC ? givenDC : GetWindowDC(Handle());
  const int saved = SaveDC(dc);
  // While the skin data is updating, nothing is drawn; the DC is only restored and released.
  if (!skinData->Updating()) {
    // A nonzero scIsCachePartial answer from the parent marks the background changed. The cache is
    // also rebuilt when it is missing or sized differently from the control, as after a resize.
    if (Parent() && Parent()->HandleAllocated() && SendSkinCommandToWnd(Parent()->Handle(), scIsCachePartial, 0) != 0)
      skinData->BGChanged = true;
    if (skinData->BGChanged || !skinData->CacheBmp() || skinData->CacheBmp()->Width() != Width() ||
        skinData->CacheBmp()->Height() != Height())
      PrepareCache();
    ExcludeChildControls(dc);
    CopyCacheTo(dc);
  }
  RestoreDC(dc, saved);
  if (!givenDC) ReleaseDC(Handle(), dc);
  if (!animating) EndPaint(Handle(), &ps);
}

// The PaintTo path. An unready or unskinned control paints as a plain edit. Otherwise the update
// flag is cleared and the cache is rebuilt unconditionally before the copy.
void TsEdit::PaintWindow(HDC dc) {
  TsCtrlSkinData* skinData = SkinData();
  if (!ControlIsReady(this) || !skinData->Skinned()) {
    TEdit::PaintWindow(dc);
    return;
  }
  skinData->SetUpdating(false);
  PrepareCache();
  CopyCacheTo(dc);
}

// Copies only the FrameWidth-pixel ring from the cache onto the window DC, leaving the client to
// whoever paints it. A stale or missing cache is rebuilt first. A zero-width frame, as with
// bsNone, returns without drawing.
void TsEdit::PaintBorder() {
  TsCtrlSkinData* skinData = SkinData();
  // A hidden window's DC would draw over whatever is shown in its place.
  if (AnimationRunning() || skinData->Updating() || !HandleAllocated() || !IsWindowVisible(Handle())) return;
  if (skinData->BGChanged || !skinData->CacheBmp() || skinData->CacheBmp()->Empty()) PrepareCache();
  TBitmap* cache = skinData->CacheBmp();
  if (!cache || cache->Empty()) return;
  CopyParentCorners(*skinData, skinData->ShowsHot() ? 1 : 0, 15);
  const int bw = FrameWidth();
  if (bw <= 0) return;
  HDC dc = GetWindowDC(Handle());
  paint::CopyFrameBits(dc, 0, 0, Width(), Height(), cache->Canvas()->Handle(), 0, 0, bw);
  ReleaseDC(Handle(), dc);
}

// WM_PRINT carries the target DC in WParam. A null DC does nothing and leaves Result untouched.
void TsEdit::PrintSkinned(TMessage& m) {
  TsCtrlSkinData* skinData = SkinData();
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (!dc) return;
  skinData->SetUpdating(false);
  PrepareCache();
  // The caller's origin and clip come back as they were: later siblings
  // and pictures are printed at their own places.
  const int saved = SaveDC(dc);
  CopyCacheTo(dc);
  // When the edit is enabled and hot and client printing is asked for, the viewport is moved
  // inside the frame and clipped to the client size. This lets the system's WM_PRINTCLIENT output
  // land where the window shows its text.
  if (Enabled() && skinData->IsHot() && (m.LParam & PRF_CLIENT)) {
    // The system's own client painting stands while the edit is live.
    const int bw = FrameWidth();
    OffsetViewportOrgEx(dc, bw, bw, nullptr);
    IntersectClipRect(dc, 0, 0, Width() - 2 * bw, Height() - 2 * bw);
    TMessage client{WM_PRINTCLIENT, m.WParam, PRF_CLIENT, 0};
    DefaultHandler(client);
  }
  RestoreDC(dc, saved);
  m.Result = 0;
}

// Invalidate covers only the client, so WM_NCPAINT is sent as well to redraw the frame at once.
void TsEdit::RepaintAll() {
  SkinData()->BGChanged = true;
  Invalidate();
  if (HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 0, 0);
}

// Visibility, enabling and bidi mode are copied to the label, and size or position changes only
// realign it. Any other message returns before AlignLabel.
void TsEdit::FollowWithLabel(const TMessage& m) {
  TsEditLabel* label = boundLabel_ ? boundLabel_->Label() : nullptr;
  if (!label) return;
  switch (m.Msg) {
    case CM_VISIBLECHANGED:
      label->SetVisible(Visible());
      break;
    case CM_ENABLEDCHANGED:
      // A blended disabled edit stays readable: its caption stays enabled.
      label->SetEnabled(Enabled() || (disabledKind_ & paint::dgBlended) != 0);
      break;
    case CM_BIDIMODECHANGED:
      label->SetBiDiMode(BiDiMode());
      break;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
      break;
    default:
      return;
  }
  boundLabel_->AlignLabel();
}

// New-skin, remove and refresh commands whose LParam is not this edit's manager are dropped. After
// a new skin, the control colours are taken from the skin. On any of the three except removal, a
// visible edit is redrawn with its frame.
void TsEdit::WndProc(TMessage& m) {
  TsCtrlSkinData* skinData = SkinData();
  if (m.Msg == SkinCommandMessage) {
    const std::uint16_t code = SkinCommandCode(m.WParam);
    switch (code) {
      case scNewSkin:
      case scRemoveSkin:
      case scRefresh:
        if (m.LParam != reinterpret_cast<LPARAM>(skinData->SkinManager())) return;
        CommonWndProc(m, skinData);
        if (code == scNewSkin) skinData->UpdateControlColors(false);
        if (code != scRemoveSkin && !AnimationRunning() && HandleAllocated() && Visible()) {
          skinData->BGChanged = true;
          RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        }
        return;
      case scIsSkinned:
        m.Result = 1;
        return;
      case scBGVaries:
        m.Result = 0;
        return;
      case scGetBGColor:
        // When skinned, scGetBGColor falls through to normal handling. When unskinned, it answers
        // with the edit's own colour as RGB.
        if (skinData->Skinned()) break;
        m.Result = static_cast<LRESULT>(ColorToRGB(Color()));
        return;
      default:
        break;
    }
  }
  // An unready or unskinned edit gets only the common and inherited handling, plus label
  // following.
  if (!ControlIsReady(this) || !skinData->Skinned()) {
    if (CommonWndProc(m, skinData)) return;
    TEdit::WndProc(m);
    FollowWithLabel(m);
    return;
  }
  const bool animating = AnimationRunning();
  switch (m.Msg) {
    case WM_PRINT:
      PrintSkinned(m);
      return;
    case CM_COLORCHANGED:
      if (skinData->CustomColor()) skinData->BGChanged = true;
      break;
    case CN_DRAWITEM:
      // Drawn by the inherited handling only while the edit shows itself.
      if (!animating && !skinData->Updating() && Enabled()) TEdit::WndProc(m);
      return;
    // While animating or updating, an empty BeginPaint/EndPaint only validates the region. An
    // enabled hot edit lets the system paint and adds the frame only when WParam is 0. Otherwise
    // the whole edit comes from the cache, into WParam's DC or the window DC.
    case WM_PAINT:
      if (!animating && !skinData->Updating()) {
        if (Enabled() && skinData->IsHot()) {
          TEdit::WndProc(m);
          // The frame goes with the system's client: a frame request that
          // came while the edit waited for its parent is not repeated.
          if (m.WParam == 0) PaintBorder();
        } else {
          PaintSkinned(reinterpret_cast<HDC>(m.WParam));
        }
      } else {
        PAINTSTRUCT ps;
        BeginPaint(Handle(), &ps);
        EndPaint(Handle(), &ps);
      }
      return;
    // Returning 1 reports the background as erased, so the system does not clear an edit whose
    // picture comes from the cache.
    case WM_ERASEBKGND:
      if (animating || skinData->Updating() || !Enabled()) {
        m.Result = 1;
        return;
      }
      TEdit::WndProc(m);
      return;
    // The inherited handler is never reached here, so the system frame is not drawn over the
    // skin's.
    case WM_NCPAINT:
      if (!animating) PaintBorder();
      m.Result = 0;
      return;
    default:
      break;
  }
  // Messages not handled above go through common and inherited handling first; the cases below
  // react afterwards, once the edit's state has changed.
  if (CommonWndProc(m, skinData)) return;
  TEdit::WndProc(m);
  switch (m.Msg) {
    case SkinCommandMessage:
      // The end of an update this edit started itself clears the flag and repaints everything.
      if (SkinCommandCode(m.WParam) == scEndUpdate && skinData->OwnUpdating()) {
        skinData->SetUpdating(false);
        RepaintAll();
      }
      break;
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case WM_SETFONT:
    case WM_SETTEXT:
    // The cache holds the text as it was shown, masked or not: a new mask
    // is drawn afresh, whoever sent it.
    case EM_SETPASSWORDCHAR:
      if (!IsLoading(this) && !animating) RepaintAll();
      break;
    // Losing focus clears the focus and mouse-over flags, so the edit leaves the hot state and
    // cache painting takes over again.
    case CM_EXIT:
    case WM_KILLFOCUS:
      skinData->FFocused = false;
      skinData->FMouseAbove = false;
      skinData->BGChanged = true;
      if (Visible()) Invalidate();
      break;
    // A resize repaints the frame at the new size straight away.
    case WM_SIZE:
      if (HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 0, 0);
      break;
    default:
      break;
  }
  FollowWithLabel(m);
}

}  // namespace skin
