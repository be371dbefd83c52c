// The whole window as one 32-bit image: frame, title, caption text and
// caption buttons are composed in the skin data's cache only while
// BGChanged is set; the non-client painter, the client painters and the
// print handler copy from it.
#include <algorithm>

#include "classlib/controls/Application.h"
#include "classlib/controls/CanvasPaintScope.h"
#include "classlib/controls/GraphicControl.h"
#include "skin/common/Composition.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinBroadcasts.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/core/SystemEntries.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/CaptionText.h"
#include "skin/forms/ExtBorderPicture.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/ProviderDC.h"
#include "skin/forms/TitleGlyphMasks.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

HFONT CreateCaptionFont(BYTE charset) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
  metrics.lfCaptionFont.lfCharSet = charset;
  return CreateFontIndirectW(&metrics.lfCaptionFont);
}

SIZE TextExtent(HDC dc, HFONT font, const std::wstring& text) {
  SIZE size{0, 0};
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  size.cx = r.right - r.left;
  size.cy = r.bottom - r.top;
  SelectObject(dc, old);
  return size;
}

void DrawCaption(HDC dc, HFONT font, TColor color, const std::wstring& text, RECT r, UINT flags) {
  if (r.right <= r.left) return;
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(color)));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
  SelectObject(dc, old);
}

// The section's border mask is no longer the one the indexes were taken with.
bool BorderMaskStale(const TsCommonData& data) {
  const TsGeneralData* section = data.Section();
  return !section || section->BorderIndex != data.BorderIndex;
}

// Windowless children keep what they took of the form's picture: told it
// changed, they take it anew when they paint.
void MarkGraphicChildrenChanged(TWinControl* form) {
  for (int i = 0; i < form->ControlCount(); ++i) {
    TControl* child = form->Controls(i);
    if (dynamic_cast<TGraphicControl*>(child) && !child->ComponentState().Contains(csDestroying))
      PerformSkinCommand(child, scBGChanged, 0);
  }
}

}  // namespace

bool TsSkinProvider::PaintShowing() const {
  HWND wnd = FormHandle();
  return wnd && form_->Visible() && IsWindowVisible(wnd);
}

int TsSkinProvider::CaptionSectionState(int sectionIndex) const {
  const TsGeneralData* section = SectionAt(Manager(), sectionIndex);
  if (!section) return 0;
  return std::clamp(formActive_ ? 1 : 0, 0, std::max(0, section->States - 1));
}

void TsSkinProvider::PaintNonClientArea() {
  if (form_->ControlState().Contains(csCreating) || (stateBits_ & (sfsBlendMoving | sfsRestorePending)) || !Skinned()) return;
  HWND wnd = FormHandle();
  TsSkinManager* manager = Manager();
  if (!wnd || !manager) return;
  if (!skinData_->CacheBmp()) skinData_->InitCacheBmp();
  TBitmap* image = skinData_->CacheBmp();
  const int c = ProviderCaptionHeight(true);
  const int y0 = CaptionBottom();
  const int w = FormWidth();
  const bool minimisedOther = Iconic() && form_ != Application->MainForm();
  const int h = ImageHeight();
  if (w <= 0 || h <= 0) return;
  if (image->Empty()) {
    if (image->PixelFormat() != pf32bit) image->SetPixelFormat(pf32bit);
    image->SetSize(w, h);
    skinData_->UpdateStateFlags(false);
    skinData_->BGChanged = true;
    if (!ComponentState().Contains(csLoading)) BroadcastToControls(form_, SkinCommand(scStateWord, 1));
  }
  // A maximized child being shown changes the bar under the menu line (the
  // system puts the child's icon and buttons on it): the line is laid out
  // when the show is done.
  if (menuLineRebuild_ && form_->FormStyle() == fsMDIForm)
    if (TCustomForm* child = form_->ActiveMDIChild();
        child && child->FormState().Contains(fsShowing) && child->HandleAllocated() && IsZoomed(child->Handle()))
      return;
  if (!skinData_->BGChanged && image->Width() == w && image->Height() == h) {
    skinData_->SetUpdating(false);
    return;
  }
  ++imageBuilds_;
  PlaceTitleButtons();
  if (image->Width() != w || image->Height() != h) image->SetSize(w, h);
  const int state = CaptionSectionState(skinData_->SkinIndex);
  // With a border window the image is the border window's whole picture:
  // the form's rectangle inside the margins, the shadow around it.
  const RECT m = ExBorderMargins();
  const TRect frame = Rect(m.left, m.top, w - m.right, h - m.bottom);
  const bool plain = PlainBorder();
  TBitmap* picture = nullptr;
  if (borderForm_) {
    paint::FillRect32(image, Rect(0, 0, w, h), 0, 0);
    if (!plain) {
      // The shadow's picture lies under the form: its band under the
      // frame shows only through the frame's cut corners. Kept for the
      // image's size.
      if (!exBorderPicture_) exBorderPicture_.reset(paint::NewBitmap32(w, h));
      else if (exBorderPicture_->Width() != w || exBorderPicture_->Height() != h) exBorderPicture_->SetSize(w, h);
      picture = exBorderPicture_.get();
      paint::FillRect32(picture, Rect(0, 0, w, h), 0, 0);
      PaintExtBorderPicture(picture, manager, formActive_);
      BitBlt(image->Canvas()->Handle(), 0, 0, w, h, picture->Canvas()->Handle(), 0, 0, SRCCOPY);
    }
  } else {
    exBorderPicture_.reset();
  }
  PaintFormBackground(image, frame, state);
  if (GripShown()) PaintSizeGripInto(image);
  if (!plain) PaintTitleBackground(image, w, minimisedOther ? h - m.bottom : y0);
  if (!minimisedOther) {
    PaintMenuLine(image, y0);
    PaintMdiArea(image, y0);
  }
  if (plain) {
    // The border picture carries the frame and the title: its top band is
    // the title's height and the frame's.
    PaintExtBorderPicture(image, manager, formActive_, c + FrameWidthOf(wnd, ExtBorder(), true));
    PaintTitleBackground(image, w, y0);
  }
  PaintCaptionText(image, w, y0);
  if (c > 0 && drawNonClientArea_) {
    PaintTitleIcon(image);
    SaveButtonBlock(image);
    PaintCaptionArea(image);
  }
  if (borderForm_) {
    // The border window shows the form's part opaque; its cut corners show
    // the shadow's picture.
    paint::FillAlphaRect(image, frame, 255, true);
    if (picture) RefillFrameCorners(image, picture, frame, skinData_->BorderMask());
  }
  menuLineRebuild_ = false;
  skinData_->BGChanged = false;
  PaintFormOnImage(image);
  paintedOnce_ = true;
  skinData_->BGChanged = false;
  skinData_->SetUpdating(false);
  if (c > 0 && drawNonClientArea_) TitleFadesGroundChanged();
}

void TsSkinProvider::PaintFormOnImage(TBitmap* image) {
  // The client painters and the children's backgrounds copy from the
  // image: what the form paints itself belongs in it, also on a flat form
  // whose client is filled straight (its see-through children show it).
  HWND wnd = FormHandle();
  if (!form_->OnPaint || !wnd) return;
  TCanvas* canvas = form_->Canvas();
  const HDC previous = canvas->HandleAllocated() ? canvas->Handle() : nullptr;
  ImageDC dc(image);
  const int saved = SaveDC(dc.Handle());
  OffsetViewportOrgEx(dc.Handle(), ClientOffsetX(), ClientOffsetY(), nullptr);
  RECT client{};
  GetClientRect(wnd, &client);
  IntersectClipRect(dc.Handle(), 0, 0, client.right, client.bottom);
  {
    TCanvasPaintScope scope(*canvas, dc.Handle());
    form_->OnPaint(form_);
  }
  RestoreDC(dc.Handle(), saved);
  if (previous) canvas->SetHandle(previous);
}

void TsSkinProvider::PaintTitleBackground(TBitmap* image, int width, int captionBottom) {
  if (ProviderCaptionHeight(true) <= 0 || !drawNonClientArea_) return;
  const RECT m = ExBorderMargins();
  const int index = TitleSkinIndex();
  // In the other border mode the border picture is the title.
  if (SectionAt(Manager(), index) && !PlainBorder())
    paint::PaintSectionItemByIndex(index, TitleSkinName(), MakeCacheInfo(image, 0, 0), true, CaptionSectionState(index),
                                   Rect(m.left, m.top, width - m.right, captionBottom), Point(0, 0), image, Manager(), {});
  // The form section's own piece at the title's top right.
  TsSkinManager* manager = Manager();
  const int bar = manager ? manager->GetMaskIndex(skinData_->SkinIndex, skinData_->SkinSection(), L"TITLEBAR") : -1;
  if (const TsMaskData* mask = MaskAt(manager, bar); mask && captionBottom > m.top)
    paint::PaintMaskRect(image, Rect(width - m.right - MaskFrameWidth(*mask), m.top, width - m.right, captionBottom),
                         true, MakeCacheInfo(image, 0, 0), *mask, 1, false, manager);
}

void TsSkinProvider::PaintCaptionText(TBitmap* image, int width, int captionBottom) {
  TsSkinManager* manager = Manager();
  if (ProviderCaptionHeight(true) <= 0 || !drawNonClientArea_ || !manager) return;
  HWND wnd = FormHandle();
  const TsSkinData& values = manager->SkinData();
  const int f = FrameWidthOf(wnd, ExtBorder(), true);
  const RECT m = ExBorderMargins();
  RECT r{};
  r.left = f + (ShowsSysIcon() ? TitleIconWidth() : 0) + 4 + values.BILeft + m.left + (captionSkinIndex_ >= 0 ? 2 : 0);
  r.right = width - TitleButtonsWidth() - 12 - m.right;
  r.top = Zoomed() ? (borderForm_ ? m.top + 1 : 3) : m.top + 2;
  r.bottom = captionBottom;
  if (borderForm_) {
    // The skin's own title: its text line lies CENTEROFFSET lower, and a
    // maximized form's shorter title (MAXHEIGHT) loses its top half the difference.
    int down = values.CenterOffset;
    if (Zoomed() && values.MaxHeight != 0 && values.MaxHeight != values.TitleHeight)
      down += (values.TitleHeight - values.MaxHeight) / 2;
    OffsetRect(&r, 0, down);
  }
  if (r.right <= r.left) return;
  const int textSection = SectionAt(manager, captionSkinIndex_) ? captionSkinIndex_ : TitleSkinIndex();
  const TsGeneralData* title = SectionAt(manager, TitleSkinIndex());
  const bool active = formActive_;
  // The added title's colour: the title's own for clNone and clWindowText
  // (its hot state's while the form is active: a title of one state has no
  // hot font colour of its own), else the font's, half way to the title's in
  // an inactive form.
  TColor addedColor = addedTitle_->Font()->Color();
  if (addedColor == clNone || addedColor == clWindowText)
    addedColor = title ? title->Props[active ? 1 : 0].FontColor : clCaptionText;
  else if (!active && title)
    addedColor = paint::MixColors(addedColor, title->FontColor, 0.5);

  TCanvas* canvas = image->Canvas();
  canvas->Lock();
  // The system's caption font in the form's character set.
  HFONT captionFont =
      CreateCaptionFont(CaptionsInDefaultCharset() ? DEFAULT_CHARSET : static_cast<BYTE>(form_->Font()->Charset()));
  if (!captionFont) {
    canvas->Unlock();
    return;
  }
  HFONT addedFont = addedTitle_->Font()->Handle();
  const bool mainShown = addedTitle_->ShowMainCaption();
  const std::wstring mainText = mainShown ? form_->Caption() : addedTitle_->Text();
  HFONT mainFont = mainShown ? captionFont : addedFont;
  const std::wstring addedText = mainShown ? addedTitle_->Text() : std::wstring();
  const SIZE mainSize = TextExtent(canvas->Handle(), mainFont, mainText);
  const SIZE addedSize = addedText.empty() ? SIZE{0, 0} : TextExtent(canvas->Handle(), addedFont, addedText);
  const int textHeight = std::max(mainSize.cy, addedSize.cy);
  r.top += (r.bottom - r.top - textHeight) / 2;
  r.bottom = r.top + textHeight;
  TAlignment alignment = captionAlignment_;
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  if (form_->UseRightToLeftReading()) {
    if (alignment == taLeftJustify) alignment = taRightJustify;
    else if (alignment == taRightJustify) alignment = taLeftJustify;
    flags |= DT_RTLREADING;
  }
  const int rectWidth = r.right - r.left;
  // Right and centred texts keep 4 pixels to the right, added title or not.
  const int whole = mainSize.cx + addedSize.cx + 4;
  if (alignment == taRightJustify) {
    if (whole < rectWidth) r.left = r.right - whole;
  } else if (alignment == taCenter) {
    r.left = std::max(r.left, r.left + (rectWidth - whole) / 2);
  }
  RECT mainRect = r;
  mainRect.right = std::min<LONG>(r.right, r.left + mainSize.cx);
  // The main text in the caption font and its section's colours; the added
  // title standing in for it keeps its own font and colour.
  canvas->Font()->SetHandle(mainFont);
  canvas->Font()->SetColor(addedColor);
  const bool glowAllowed = !(NoGlowing() && values.Version <= 7.5);
  skin::PaintCaptionText(image, captionGlow_[active ? 1 : 0],
                         TCaptionTextParams{mainText, mainRect, flags, active, captionSkinIndex_, TitleSkinIndex(),
                                            mainShown ? textSection : -1, glowAllowed, manager});
  if (!addedText.empty()) {
    RECT addedRect{mainRect.right + 4, r.top, 0, r.bottom};
    addedRect.right = std::min<LONG>(r.right, addedRect.left + addedSize.cx + 4);
    if (addedRect.left + 8 < addedRect.right)
      DrawCaption(canvas->Handle(), addedFont, addedColor, addedText, addedRect, flags);
  }
  canvas->Unlock();
  DeleteObject(captionFont);
}

int TsSkinProvider::ButtonGlyphMask(const TsTitleButtonState& button) const {
  // A minimized form shows the restore glyph on its minimize button and the
  // maximize glyph on its maximize button, from the form's own section when
  // GLOBALINFO has none.
  if (Iconic() && (button.HitCode == HTMINBUTTON || button.HitCode == HTMAXBUTTON)) {
    const int own = TitleGlyphMask(Manager(), skinData_->SkinIndex, skinData_->SkinSection(),
                                   button.HitCode == HTMINBUTTON ? L"BICONNORM" : L"BICONMAX");
    if (own >= 0) return own;
  }
  return button.ImageIndex;
}

void TsSkinProvider::PaintButton(TBitmap* image, const TsTitleButtonState& button, bool enabled) {
  if (button.Rect.right <= button.Rect.left) return;
  // A maximized child's minimize button shows only while the child may be minimized.
  if (button.HitCode == htMdiMinimize && !enabled) return;
  if (const TsMaskData* mask = MaskAt(Manager(), ButtonGlyphMask(button))) {
    // A fading button shows frame 0 here; the fade draws its state.
    const int frame = button.Animation ? 0 : button.State;
    const int state = std::clamp(frame, 0, std::max(0, mask->ImageCount - 1));
    // A disabled button is dimmed whatever its state; an enabled one of an
    // inactive form lights up while hot or pressed.
    const bool live = (button.State == 1 || button.State == 2) && !button.Animation;
    const bool dimmed = !enabled || (!formActive_ && !live);
    paint::PaintMaskGlyph(image, Point(button.Rect.left, button.Rect.top), state, dimmed ? 2 : 1, *mask,
                          MakeCacheInfo(image, 0, 0));
  }
  const int user = button.HitCode - htUserButton;
  if (user < 0 || user >= titleButtons_->Count()) return;
  TBitmap* glyph = titleButtons_->Items(user)->Glyph();
  if (glyph->Empty()) return;
  const RECT& r = button.Rect;
  // A pressed glyph sinks by a pixel (a fading button shows its normal frame here).
  const int sink = button.State == 2 && !button.Animation ? 1 : 0;
  const int x = (r.right - r.left - glyph->Width()) / 2 + r.left + sink;
  const int y = (CloseButtonHeight() - glyph->Height()) / 2 + r.top + sink;
  COLORREF key = CLR_INVALID;
  if (glyph->PixelFormat() != pf32bit) {
    // The bottom-left pixel is the glyph's transparent colour.
    ImageDC from(glyph);
    key = GetPixel(from.Handle(), 0, glyph->Height() - 1);
  }
  LayGlyph(image, glyph, x, y, key);
}

void TsSkinProvider::PaintCaptionArea(TBitmap* image) {
  RestoreButtonBlock(image);
  if (systemMenu_ && sysMenuHidden_) {
    PaintButton(image, SystemButton(HTCLOSE), systemMenu_->VisibleClose());
    if (systemMenu_->VisibleMax()) PaintButton(image, SystemButton(HTMAXBUTTON), ButtonEnabled(SystemButton(HTMAXBUTTON)));
    if (systemMenu_->VisibleMin()) PaintButton(image, SystemButton(HTMINBUTTON), ButtonEnabled(SystemButton(HTMINBUTTON)));
    if (form_->BorderIcons().Contains(biHelp)) PaintButton(image, SystemButton(HTHELP), true);
  }
  for (int i = 0; i < titleButtons_->Count(); ++i) {
    TsTitleButton* button = titleButtons_->Items(i);
    if (!button->Visible()) continue;
    PaintButton(image, button->BtnData, button->Enabled());
  }
  PlaceMdiButtons(CaptionBottom());
  PaintMdiButtons(image);
}

bool TsSkinProvider::CoveredByMaximizedChild() const {
  if (form_->FormStyle() != fsMDIChild) return false;
  TsSkinProvider* main = MainSkinProvider();
  TCustomForm* active = main ? main->Form()->ActiveMDIChild() : nullptr;
  return active && active != form_ && active->HandleAllocated() && IsZoomed(active->Handle());
}

void TsSkinProvider::PaintNonClientToWindow() {
  HWND wnd = FormHandle();
  if (!drawNonClientArea_ || !wnd) return;
  // The outline frame is drawn by XOR on the desktop, which a composed
  // desktop does not show.
  if (resizeMode_ == rmBorder && acDwmCompositionEnabled()) resizeMode_ = rmStandard;
  if (CoveredByMaximizedChild()) return;
  UpdateMenu();
  struct ClearRegionFlag {
    bool& flag;
    ~ClearRegionFlag() { flag = false; }
  } clearFlag{settingRegion_};
  if (!settingRegion_ && captionLayoutChanged_) {
    const bool iconic = Iconic();
    if (!HasBorder() && !IsSizableWnd(wnd) && !iconic) {
      SetWindowRgn(wnd, nullptr, FALSE);
      captionLayoutChanged_ = false;
    } else if (iconic && (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_APPWINDOW)) {
      // Minimized to its taskbar button: nothing of the window shows.
      return;
    } else {
      InitRegionRects();
      // Outside a show (and for default-placed or maximized forms) the new
      // region repaints the frame itself, unless an animation draws it.
      const bool repaint = !form_->FormState().Contains(fsShowing) || form_->Position() == poDefault || Zoomed();
      const int painted = framePaints_;
      ApplyWindowRegion(repaint && !AnimationRunning());
      if (framePaints_ != painted && !skinData_->BGChanged) return;
    }
  }
  skinData_->SetUpdating(false);
  if (CacheInvalid()) skinData_->BGChanged = true;
  if (skinData_->BGChanged) PaintNonClientArea();
  WindowDC window(wnd);
  if (!window.Handle()) return;
  const int saved = SaveDC(window.Handle());
  if (!borderForm_ && !HasBorder() && IsSizableWnd(wnd) && !Iconic()) BlitFrameStrips(window.Handle());
  else BlitFormImage(window.Handle());
  RestoreDC(window.Handle(), saved);
  ++framePaints_;
  // The border shows the frame's active or inactive picture around the new image.
  if (borderForm_) borderForm_->UpdateExBorders(true, 255);
}

void TsSkinProvider::BlitWindowBands(HDC dc) {
  // With a border window the form's window keeps only its client and the
  // menu line (its region): the menu line and the form's inner border
  // strips come from the image, the rest shows in the border window.
  HWND wnd = FormHandle();
  TBitmap* image = skinData_->CacheBmp();
  RECT window{}, client{};
  if (!wnd || !image || image->Empty() || !GetWindowRect(wnd, &window) || !GetClientRect(wnd, &client)) return;
  const POINT origin = ImageOrigin();
  const POINT inner = ClientOriginInImage();
  const int fs = FrameWidthOf(wnd, nullptr, false);
  const int bandTop = fs + SystemCaptionHeight(form_);
  const int clientTop = inner.y - origin.y, clientLeft = inner.x - origin.x;
  ImageDC from(image);
  const int b = form_->BorderWidth();
  if (clientTop - b > bandTop)
    BitBlt(dc, fs, bandTop, (window.right - window.left) - 2 * fs, clientTop - b - bandTop, from.Handle(),
           fs + origin.x, bandTop + origin.y, SRCCOPY);
  if (b <= 0) return;
  const int cw = client.right + VertScrollBarSize(), ch = client.bottom + HorzScrollBarSize();
  const RECT strips[] = {{clientLeft - b, clientTop - b, clientLeft + cw + b, clientTop},
                         {clientLeft - b, clientTop + ch, clientLeft + cw + b, clientTop + ch + b},
                         {clientLeft - b, clientTop, clientLeft, clientTop + ch},
                         {clientLeft + cw, clientTop, clientLeft + cw + b, clientTop + ch}};
  for (const RECT& r : strips)
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, from.Handle(), r.left + origin.x, r.top + origin.y,
           SRCCOPY);
}

void TsSkinProvider::BlitFrameStrips(HDC dc) {
  // A frameless window that sizes: only its frame, in four strips.
  TBitmap* image = skinData_->CacheBmp();
  if (!image || image->Empty()) return;
  const int t = FrameWithBorderWidth(true) + 3;
  const int w = form_->Width(), h = form_->Height(), iw = image->Width(), ih = image->Height();
  ImageDC from(image);
  BitBlt(dc, 0, 0, w, t, from.Handle(), 0, 0, SRCCOPY);
  BitBlt(dc, 0, t, t, ih, from.Handle(), 0, t, SRCCOPY);
  BitBlt(dc, t, h - t, w - t, t, from.Handle(), t, h - t, SRCCOPY);
  BitBlt(dc, iw - t, t, t, ih, from.Handle(), iw - t, t, SRCCOPY);
}

void TsSkinProvider::BlitFormImage(HDC dc) {
  HWND wnd = FormHandle();
  if (!wnd) return;
  if (skinData_->BGChanged || CacheInvalid() || !skinData_->ComplexState()) {
    if (CacheInvalid() || menuLineRebuild_ || BorderMaskStale(*skinData_) || !HasBorder())
      refreshGraphicControls_ = !paintedOnce_;
    PaintNonClientArea();
  }
  TBitmap* image = skinData_->CacheBmp();
  if (!image || image->Empty()) return;
  if (borderForm_) {
    BlitWindowBands(dc);
    return;
  }
  const int f = FrameWidthOf(wnd, ExtBorder(), true);
  const int w = WndWidth(wnd), h = image->Height();
  const bool captioned = (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
  const int y = captioned ? ClientTop() : f;
  ImageDC from(image);
  BitBlt(dc, 0, 0, w, y, from.Handle(), 0, 0, SRCCOPY);
  BitBlt(dc, 0, y, f, h - y, from.Handle(), 0, y, SRCCOPY);
  BitBlt(dc, f, FormHeight() - f, w - f, f, from.Handle(), f, FormHeight() - f, SRCCOPY);
  BitBlt(dc, image->Width() - f, y, f, h - y, from.Handle(), image->Width() - f, y, SRCCOPY);
}

void TsSkinProvider::PaintClient(HDC dc, bool sendUpdate) {
  HWND wnd = FormHandle();
  if (!wnd) return;
  const bool refreshControls = refreshGraphicControls_ || skinData_->BGChanged;
  if (!skinData_->Updating() && (skinData_->BGChanged || CacheInvalid())) PaintNonClientArea();
  TBitmap* image = skinData_->CacheBmp();
  RECT client{};
  GetClientRect(wnd, &client);
  if (Skinned() && (skinData_->CtrlSkinState & StateSimpleBackground)) {
    PaintSimpleClient(dc, client);
  } else if (image && !image->Empty()) {
    ImageDC from(image);
    BitBlt(dc, 0, 0, client.right, client.bottom, from.Handle(), ClientOffsetX(), ClientOffsetY(), SRCCOPY);
  } else {
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(form_->Color())));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
  }
  // The size grip lies in the client's corner, where the image has it.
  if (GripShown() && image && !image->Empty()) {
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, -ClientOffsetX(), -ClientOffsetY(), nullptr);
    PaintSizeGrip(dc);
    RestoreDC(dc, saved);
  }
  if (sendUpdate) {
    SendEndUpdateToChildren(form_);
    // The adapted controls deeper down, and raw windows, hear it through their adapters.
    if (adapter_ && !AnimationRunning()) {
      TMessage endUpdate = SkinCommand(scEndUpdate, 0);
      adapter_->BroadcastMessage(endUpdate);
    }
  }
  // The windowless children are painted next, over the new picture.
  if (refreshControls) MarkGraphicChildrenChanged(form_);
  refreshGraphicControls_ = false;
}

void TsSkinProvider::EraseBackground(HDC dc) {
  HWND wnd = FormHandle();
  if (!wnd || Destroying() || CoveredByMaximizedChild()) return;
  // A DC that shows nothing, or a suspended form: the window stays as it stands.
  RECT clip{};
  if (dc && (GetClipBox(dc, &clip) == NULLREGION || IsRectEmpty(&clip))) return;
  if (suspended_) {
    skinData_->SetUpdating(false);
    return;
  }
  const bool own = dc == nullptr;
  if (own) dc = GetDC(wnd);
  if (!dc) return;
  skinData_->SetUpdating(false);
  const int saved = SaveDC(dc);
  // Child windows paint themselves.
  for (HWND child = GetWindow(wnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, wnd, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  PaintClient(dc, true);
  RestoreDC(dc, saved);
  form_->PaintControls(dc, nullptr);
  if (own) ReleaseDC(wnd, dc);
}

void TsSkinProvider::HideSysMenuStyle(bool hide) {
  HWND wnd = FormHandle();
  if (!wnd) return;
  const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
  if (hide) {
    if (!(style & WS_SYSMENU) && !sysMenuHidden_) return;
    if (drawNonClientArea_) SetWindowLongPtrW(wnd, GWL_STYLE, style & ~WS_SYSMENU);
    else SetWindowLongPtrW(wnd, GWL_STYLE, style | WS_SYSMENU);
    sysMenuHidden_ = true;
    return;
  }
  if (!sysMenuHidden_) return;
  SetWindowLongPtrW(wnd, GWL_STYLE, style | WS_SYSMENU);
  // Re-sending the small icon makes the system refresh its caption.
  const LRESULT icon = SendMessageW(wnd, WM_GETICON, ICON_SMALL, 0);
  SendMessageW(wnd, WM_SETICON, ICON_SMALL, icon);
  sysMenuHidden_ = false;
}

}  // namespace skin
