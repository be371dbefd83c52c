/*
 * Keeps a progress value clamped to a min–max range and shows it as text, a horizontal or vertical
 * bar, a pie or a needle. Setters store a value and call Changed, which marks the background
 * changed and refreshes. Paint then either draws a plain XOR-combined picture when unskinned, or
 * rebuilds the skin cache and copies it. Bars come from a skin section (PROGRESSH, PROGRESSV or
 * ProgressSkin) and are cached in barImage_, which any change to their look drops. When animated,
 * a timer moves a highlight along the bar, rebuilding the cache and copying it straight to the
 * parent's DC on each tick.
 */
#include "skin/controls/sGauge.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "classlib/core/ResourceStream.h"
#include "classlib/graphics/GdiErrors.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ParentBorders.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/MaskSource.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelView_Gdi.h"
#include "skin/paint/PngGraphic_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"
#include "skin/paint/Text32_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

constexpr UINT kTimerInterval = 22;
// Text is centred on one line without & prefixes, in both plain and skinned painting.
constexpr UINT kTextFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// A new 32-bit bitmap of the size, owned by the caller.
std::unique_ptr<TBitmap> Owned32(int width, int height) {
  return std::unique_ptr<TBitmap>(paint::NewBitmap32(width, height));
}

// Throws with the allowed range in the message. For example, SetMaxValue(5) with minimum 10
// reports a range of 11 to INT_MAX.
void RaiseRange(long long low, long long high) {
  throw EInvalidOperation(L"Value must be between " + std::to_wstring(low) + L" and " + std::to_wstring(high));
}

void FillColour(TCanvas& canvas, const TRect& r, TColor colour) {
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(colour);
  canvas.FillRect(r);
}

bool IsBarKind(TsGaugeKind kind) { return kind == gkHorizontalBar || kind == gkVerticalBar; }

}  // namespace

// The gauge is opaque and starts 120 by 30. The timer has no owner and stays off until animation
// starts; each tick calls AnimationStep.
TsGauge::TsGauge(TComponent* owner) : TsSkinnedControl(owner), timer_(std::make_unique<TTimer>(nullptr)) {
  ControlStyle().Include(csOpaque);
  SetBounds(Left(), Top(), 120, 30);
  timer_->SetEnabled(false);
  timer_->SetInterval(kTimerInterval);
  timer_->SetOnTimer([this](TObject*) { AnimationStep(); });
}

TsGauge::~TsGauge() { timer_->SetEnabled(false); }

// Loading covers both csLoading and csReading, so the setters' range checks are skipped while
// stored properties are read in any order.
bool TsGauge::Loading() const { return ComponentState().Contains(csLoading) || ComponentState().Contains(csReading); }
bool TsGauge::Designing() const { return ComponentState().Contains(csDesigning); }

// A minimum above the maximum throws unless loading. Progress below the new minimum is raised to
// it: minimum 20 with progress 10 makes progress 20.
void TsGauge::SetMinValue(int value) {
  if (minValue_ == value) return;
  if (value > maxValue_ && !Loading()) RaiseRange(-static_cast<long long>(INT_MAX), static_cast<long long>(maxValue_) - 1);
  minValue_ = value;
  if (progress_ < minValue_) progress_ = minValue_;
  Changed();
}

// A maximum below the minimum throws unless loading. Progress above the new maximum is lowered to
// it.
void TsGauge::SetMaxValue(int value) {
  if (maxValue_ == value) return;
  if (value < minValue_ && !Loading()) RaiseRange(static_cast<long long>(minValue_) + 1, INT_MAX);
  maxValue_ = value;
  if (progress_ > maxValue_) progress_ = maxValue_;
  Changed();
}

// Clamps the value to the range, and an unchanged result returns with no notice. A repaint happens
// only when PercentDone changes, while OnChange fires for every new clamped value. For example, if
// 500 and 501 of 0..1000 both give 50, only OnChange runs.
void TsGauge::SetProgress(int value) {
  const int limited = paint::ClampGaugeProgress(value, minValue_, maxValue_);
  if (limited == progress_) return;
  const int percentBefore = PercentDone();
  progress_ = limited;
  if (PercentDone() != percentBefore) Changed();
  if (OnChange) OnChange(this);
}

// Each property change that alters the look ends here: the cache is marked stale and Refresh
// repaints.
void TsGauge::Changed() {
  SkinData()->BGChanged = true;
  Refresh();
}

// Kind, border style and progress skin change how the bar is built, so the cached bar image is
// dropped as well.
void TsGauge::SetKind(TsGaugeKind value) {
  if (kind_ == value) return;
  kind_ = value;
  DropBarImage();
  Changed();
}

void TsGauge::SetShowText(bool value) {
  if (showText_ == value) return;
  showText_ = value;
  Changed();
}

void TsGauge::SetSuffix(const std::wstring& value) {
  if (suffix_ == value) return;
  suffix_ = value;
  Changed();
}

void TsGauge::SetForeColor(TColor value) {
  if (foreColor_ == value) return;
  foreColor_ = value;
  Changed();
}

void TsGauge::SetBackColor(TColor value) {
  if (backColor_ == value) return;
  backColor_ = value;
  Changed();
}

void TsGauge::SetBorderStyle(TBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  DropBarImage();
  Changed();
}

void TsGauge::SetProgressSkin(const std::wstring& value) {
  if (progressSkin_ == value) return;
  progressSkin_ = value;
  DropBarImage();
  Changed();
}

void TsGauge::SetCalcPercents(bool value) {
  if (calcPercents_ == value) return;
  calcPercents_ = value;
  Changed();
}

// At design time only the flag changes. Turning animation off stops the timer and repaints the
// still bar. Turning it on drops the bar image, since PaintBar builds it differently when animated
// (a vertical bar is then turned), and starts the timer.
void TsGauge::SetAnimated(bool value) {
  if (animated_ == value) return;
  animated_ = value;
  if (Designing()) return;
  if (!animated_) {
    StartTimer(false);
    Changed();
  } else {
    DropBarImage();
    StartTimer(true);
  }
}

int TsGauge::PercentDone() const { return paint::GaugePercent(minValue_, maxValue_, progress_); }

// Shows the percentage when CalcPercents is on, otherwise the raw progress, followed by the
// suffix: 45 and "%" give "45%".
std::wstring TsGauge::ShownText() const {
  return std::to_wstring(calcPercents_ ? PercentDone() : progress_) + suffix_;
}

// bsSingle leaves a one-pixel ring for the frame.
TRect TsGauge::InnerRect() const {
  TRect r{0, 0, Width(), Height()};
  if (borderStyle_ == bsSingle) r = TRect{1, 1, Width() - 1, Height() - 1};
  return r;
}

// An animated gauge starts its timer once loading ends, outside design time.
void TsGauge::Loaded() {
  TsSkinnedControl::Loaded();
  if (!Designing() && animated_) StartTimer(true);
}

// The gleam sweeps only where it can be seen: a hidden gauge (the main
// form's, until a save flashes it) keeps its timer off, and the timer's
// window waits until it is first shown.
void TsGauge::StartTimer(bool on) { timer_->SetEnabled(on && Visible()); }

void TsGauge::DropBarImage() { barImage_.reset(); }

// scResetCache drops the bar image for any manager. Removal and refresh from this gauge's own
// manager drop the bar image, run common handling and repaint. Removal also stops the timer, and
// refresh restarts it when animated. Commands from other managers fall to the inherited handler.
void TsGauge::WndProc(TMessage& m) {
  if (m.Msg == SkinCommandMessage) {
    const bool own = m.LParam == reinterpret_cast<LPARAM>(SkinData()->SkinManager());
    switch (SkinCommandCode(m.WParam)) {
      case scResetCache:
        DropBarImage();
        return;
      case scRemoveSkin:
        if (!own) break;
        if (animated_) StartTimer(false);
        DropBarImage();
        CommonWndProc(m, SkinData());
        Repaint();
        return;
      case scRefresh:
        if (!own) break;
        DropBarImage();
        CommonWndProc(m, SkinData());
        Repaint();
        if (animated_ && !Designing()) StartTimer(true);
        return;
      // scEndUpdate repaints only when the update was this gauge's own.
      case scEndUpdate:
        if (SkinData()->OwnUpdating()) {
          SkinData()->SetUpdating(false);
          Repaint();
        }
        return;
      default:
        break;
    }
  }
  TsSkinnedControl::WndProc(m);
  // After a visibility change, an animated gauge calls StartTimer again, which keeps the timer off
  // while the gauge is hidden.
  if (m.Msg == CM_VISIBLECHANGED && animated_ && !Designing()) StartTimer(true);
}

// --- Painting

void TsGauge::Paint() {
  // Zero-size gauges draw nothing and unskinned ones use the plain painter. While updating, only a
  // single pixel is set. Otherwise the cache is rebuilt on every paint and copied.
  TCanvas& canvas = *Canvas();
  if (Width() < 1 || Height() < 1) return;
  if (!SkinData()->Skinned()) {
    PaintPlain();
    return;
  }
  if (SkinData()->Updating()) {
    SetPixel(canvas.Handle(), 0, 0, 0xFF00FF);
    return;
  }
  PrepareCache();
  BitBlt(canvas.Handle(), 0, 0, Width(), Height(), SkinData()->CacheBmp()->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// Draws the shape inside inner in plain colours. gkText only fills the background, and only when
// unskinned, so the skin face stays visible.
void TsGauge::PaintKindShape(TCanvas& c, const TRect& inner, bool skinned) {
  const int percent = PercentDone();
  const int w = inner.Width(), h = inner.Height();
  if (w < 1 || h < 1) return;
  switch (kind_) {
    case gkText:
      if (!skinned) FillColour(c, inner, backColor_);
      break;
    case gkHorizontalBar:
    case gkVerticalBar: {
      FillColour(c, inner, backColor_);
      if (kind_ == gkHorizontalBar) {
        // A horizontal bar grows from the left by GaugeFilledLength of the width.
        const int filled = paint::GaugeFilledLength(percent, w);
        if (filled > 0) FillColour(c, TRect{inner.Left, inner.Top, inner.Left + filled, inner.Bottom}, foreColor_);
      } else {
        const int filled = paint::GaugeFilledLength(percent, h);
        // A full bar keeps its top row in the back colour.
        const int top = std::max(inner.Bottom - filled, inner.Top + 1);
        // With only one row, top equals the bottom and nothing is filled.
        if (filled > 0 && top < inner.Bottom)
          FillColour(c, TRect{inner.Left, top, inner.Right, inner.Bottom}, foreColor_);
      }
      break;
    }
    // The ellipse is the background, and from 1% a fore-colour pie covers the done part. The angle
    // is percent/50·π: 25% gives π/2, so the end point lies right of centre at (cx+w, cy), and the
    // pie fills the quarter from the top to the right.
    case gkPie: {
      FillColour(c, inner, ColorToRGB(Color()));
      c.Pen()->SetColor(foreColor_);
      c.Brush()->SetColor(backColor_);
      c.Ellipse(inner);
      if (percent >= 1) {
        const double angle = percent / 50.0 * std::numbers::pi;
        const int cx = inner.Left + w / 2, cy = inner.Top + h / 2;
        c.Brush()->SetColor(foreColor_);
        // Clockwise from the top: GDI sweeps counter-clockwise from the start.
        c.Pie(inner.Left, inner.Top, inner.Right, inner.Bottom, cx + static_cast<int>(std::lround(w * std::sin(angle))),
              cy - static_cast<int>(std::lround(h * std::cos(angle))), cx, inner.Top);
      }
      break;
    }
    // Draws a half ellipse whose bounding box is twice as tall as the space, so its flat side sits
    // on the bottom row, plus a base line. From 1% a needle runs from the bottom centre. Its angle
    // is percent/100·π from the left: 0% points left, 50% straight up and 100% right.
    case gkNeedle: {
      FillColour(c, inner, ColorToRGB(Color()));
      c.Pen()->SetColor(foreColor_);
      c.Brush()->SetColor(backColor_);
      const int base = inner.Bottom - 1;
      c.Pie(inner.Left, inner.Top, inner.Right, inner.Top + 2 * (base - inner.Top), inner.Right, base, inner.Left,
            base);
      c.MoveTo(inner.Left, base);
      c.LineTo(inner.Right, base);
      if (percent >= 1) {
        const double angle = percent / 100.0 * std::numbers::pi;
        const int cx = inner.Left + w / 2;
        const double rx = w / 2.0, ry = base - inner.Top;
        c.MoveTo(cx, base);
        c.LineTo(cx - static_cast<int>(std::lround(rx * std::cos(angle))),
                 base - static_cast<int>(std::lround(ry * std::sin(angle))));
      }
      break;
    }
  }
}

// The shape drawn over black is XORed onto a black face, which reproduces it. White text drawn
// over black is then XORed the same way, inverting the colours under the text. The finished face
// is copied to the canvas in one step.
void TsGauge::PaintPlain() {
  const int w = Width(), h = Height();
  const TRect all{0, 0, w, h};
  auto face = Owned32(w, h);
  FillColour(*face->Canvas(), all, clBlack);
  auto gauge = Owned32(w, h);
  FillColour(*gauge->Canvas(), all, clBlack);
  PaintKindShape(*gauge->Canvas(), InnerRect(), false);
  BitBlt(face->Canvas()->Handle(), 0, 0, w, h, gauge->Canvas()->Handle(), 0, 0, SRCINVERT);
  if (showText_) {
    // White text on black, combined the same way: it inverts what lies under it.
    FillColour(*gauge->Canvas(), all, clBlack);
    TCanvas& tc = *gauge->Canvas();
    tc.SetFont(Font());
    tc.Font()->SetColor(clWhite);
    tc.Brush()->SetStyle(bsClear);
    RECT r = ToRECT(all);
    const std::wstring text = ShownText();
    DrawTextW(tc.Handle(), text.c_str(), static_cast<int>(text.size()), &r, kTextFlags);
    BitBlt(face->Canvas()->Handle(), 0, 0, w, h, tc.Handle(), 0, 0, SRCINVERT);
  }
  BitBlt(Canvas()->Handle(), 0, 0, w, h, face->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// Draws ShownText with the skin's text painter, shifted by (dx, dy), so PaintBar can place text
// into a bar bitmap whose origin is inner's corner.
void TsGauge::PaintText(TBitmap* bmp, const TRect& r, int dx, int dy) {
  bmp->Canvas()->SetFont(Font());
  paint::TText32Params p;
  p.Text = ShownText();
  p.R = TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
  p.Flags = kTextFlags;
  p.SkinIndex = SkinData()->SkinIndex;
  p.SkinManager = SkinData()->SkinManager();
  paint::PaintText32(bmp, p);
}

// Builds the skinned face over the parent's background: either the bare background or the full
// section item, then text, then the shape or bar. A frame-on-top section (ReservedBoolean set, bar
// kinds only) gets its border mask painted last, over the bar. Parent corners are copied back at
// the very end.
void TsGauge::PrepareCache() {
  TsCommonData& data = *SkinData();
  data.InitCacheBmp();
  TBitmap* cache = data.CacheBmp();
  const TRect all{0, 0, Width(), Height()};
  TacCacheInfo ci;
  GetParentCache(&data, ci);
  const TsGeneralData* section = data.Section();
  const bool frameOnTop = section && section->ReservedBoolean && IsBarKind(kind_);
  const TPoint at{Left(), Top()};
  if (frameOnTop) PaintSkinDataBackground(data, ci, 0, all, at, cache);
  else PaintSectionItem(data, ci, true, 0, all, at, cache, false);
  // Text goes under the shape here; PaintBar draws it again over the bar, where the bar would hide
  // it.
  if (showText_) PaintText(cache, all, 0, 0);
  if (kind_ == gkPie || kind_ == gkNeedle) PaintKindShape(*cache->Canvas(), InnerRect(), true);
  else if (IsBarKind(kind_)) PaintBar(cache, InnerRect());
  if (frameOnTop) {
    if (const TsMaskData* border = data.BorderMask()) {
      TacCacheInfo shifted = ci;
      shifted.X += at.X;
      shifted.Y += at.Y;
      paint::PaintMaskRect(cache, all, true, shifted, *border, 0, false, nullptr);
    }
  }
  // The border's transparent corners show the parent, whatever the bar
  // or the face put there.
  CopyParentCorners(data, 0, 15);
  data.BGChanged = false;
}

// ProgressSkin wins when set. Otherwise only a still vertical bar uses PROGRESSV, because an
// animated vertical bar is built horizontally and turned.
std::wstring TsGauge::BarSection() const {
  if (!progressSkin_.empty()) return progressSkin_;
  return kind_ == gkVerticalBar && !animated_ ? L"PROGRESSV" : L"PROGRESSH";
}

// Returns a view of the first frame of the bar section's LRGN mask, or an empty view in four
// cases: no manager, no such mask, an image that is not 32-bit, or a frame outside the image. The
// view points into the skin's image, 4 bytes per pixel from the row start.
paint::TPixelView TsGauge::ShapingMask(const std::wstring& barSection) const {
  const TsSkinManager* manager = SkinData()->SkinManager();
  if (!manager) return {};
  const int index = manager->GetMaskIndex(manager->GetSkinIndex(barSection), barSection, L"LRGN");
  if (!manager->IsValidImgIndex(index)) return {};
  const TsMaskData& mask = manager->Skin()->Masks[static_cast<std::size_t>(index)];
  const paint::TPixelView image = paint::MaskImageView(mask);
  // The first frame of the mask's rectangle.
  const int width = MaskFrameWidth(mask), height = MaskFrameHeight(mask);
  if (!image.Is32() || width < 1 || height < 1 || mask.R.Left < 0 || mask.R.Top < 0 ||
      mask.R.Left + width > image.Width || mask.R.Top + height > image.Height)
    return {};
  return paint::MakeView(image.Row(mask.R.Top) + static_cast<std::ptrdiff_t>(mask.R.Left) * 4, width, height,
                         image.Stride);
}

// Loads the ACGL resource as a PNG the first time it is asked. The picture is kept only when
// 32-bit and non-empty, and any load exception leaves none.
bool TsGauge::HasHighlightPicture() {
  if (!highlightPictureAsked_) {
    highlightPictureAsked_ = true;
    // Looked for once: a program without the picture sweeps nothing.
    try {
      std::unique_ptr<TStream> stream = OpenResourceStream(L"ACGL");
      auto picture = std::make_unique<TPNGGraphic>();
      picture->LoadFromStream(*stream);
      if (picture->PixelFormat() == pf32bit && picture->Width() > 0 && picture->Height() > 0)
        highlightPicture_ = std::move(picture);
    } catch (const Exception&) {
      highlightPicture_.reset();
    }
  }
  return highlightPicture_ != nullptr;
}

// Paints the filled part of a skinned bar. A still vertical bar is painted upright from its
// section. Other bars are built horizontally, with length along the bar and thickness across, and
// a vertical one is then turned 90 degrees.
void TsGauge::PaintBar(TBitmap* cache, const TRect& inner) {
  TsCommonData& data = *SkinData();
  const bool vertical = kind_ == gkVerticalBar;
  const int length = vertical ? inner.Height() : inner.Width();
  const int thickness = vertical ? inner.Width() : inner.Height();
  const int filled = paint::GaugeFilledLength(PercentDone(), length);
  // Nothing is drawn below one filled pixel or for a bar with no thickness.
  if (filled < 1 || thickness < 1) return;
  TsSkinManager* manager = data.SkinManager();
  const std::wstring name = BarSection();
  const HDC cacheDC = cache->Canvas()->Handle();
  if (vertical && !animated_) {
    // A still vertical bar is painted upright from its own section.
    auto item = Owned32(thickness, filled);
    const TPoint at{inner.Left, inner.Bottom - filled};
    paint::PaintSectionItemByName(item.get(), name, L"PROGRESSH", 0, manager, at, 0xFF00FF, cacheDC);
    BitBlt(cacheDC, at.X, at.Y, thickness, filled, item->Canvas()->Handle(), 0, 0, SRCCOPY);
    if (showText_) PaintText(cache, TRect{0, 0, Width(), Height()}, 0, 0);
    return;
  }
  const TsGeneralData* section = data.Section();
  const bool frameOnTop = section && section->ReservedBoolean;
  // A turned bar has no background of its own to paint over: like a bar
  // under the frame it is painted on the key colour and copied without it.
  const bool keyed = frameOnTop || vertical;
  // barImage_ is rebuilt only when the filled length or thickness differs, so ticks at the same
  // progress reuse it. Keyed bars are painted alone onto the key colour. Unkeyed ones are painted
  // with inner's corner as their place and the cache DC passed along.
  if (!barImage_ || barImage_->Width() != filled || barImage_->Height() != thickness) {
    barImage_ = Owned32(filled, thickness);
    if (keyed) {
      FillColour(*barImage_->Canvas(), TRect{0, 0, filled, thickness}, 0xFF00FF);
      paint::PaintSectionItemByName(barImage_.get(), name, L"PROGRESSH", 0, manager, TPoint{0, 0}, 0xFF00FF,
                                    barImage_->Canvas()->Handle());
    } else {
      paint::PaintSectionItemByName(barImage_.get(), name, L"PROGRESSH", 0, manager, TPoint{inner.Left, inner.Top},
                                    0xFF00FF, cacheDC);
    }
  }
  // The highlight is blended into a copy, so barImage_ stays unchanged for the next tick.
  auto work = Owned32(filled, thickness);
  BitBlt(work->Canvas()->Handle(), 0, 0, filled, thickness, barImage_->Canvas()->Handle(), 0, 0, SRCCOPY);
  // The highlight is added only when all of these hold: animation is on, progress is at least 1,
  // sweep_ reports Within the filled length, and the highlight picture loaded. highlight_ is
  // rebuilt whenever the bar's thickness changes.
  if (animated_ && progress_ >= 1 && sweep_.Within(filled) && HasHighlightPicture()) {
    if (!highlight_ || highlight_->Width() != paint::kHighlightLength || highlight_->Height() != thickness) {
      highlight_ = Owned32(paint::kHighlightLength, thickness);
      paint::BuildHighlight(paint::ViewOf(highlightPicture_.get()), paint::ViewOf(highlight_.get()));
    }
    // GdiFlush makes pending GDI drawing reach the bitmaps before their pixels are read directly.
    GdiFlush();
    // The bar's shape holds the highlight in, turned or not; a bar under
    // the gauge's frame is shaped by the frame instead.
    const paint::TPixelView shape = frameOnTop ? paint::TPixelView{} : ShapingMask(name);
    if (shape.Is32())
      paint::BlendHighlightThroughMask(paint::ViewOf(work.get()), paint::ViewOf(highlight_.get()), sweep_.Position,
                                       shape);
    else
      paint::BlendHighlight(paint::ViewOf(work.get()), paint::ViewOf(highlight_.get()), sweep_.Position);
  }
  // A horizontal bar's text is drawn into the bar bitmap, offset by minus inner's corner, so it
  // lines up with the text already in the cache.
  if (showText_ && !vertical) PaintText(work.get(), TRect{0, 0, Width(), Height()}, -inner.Left, -inner.Top);
  TBitmap* placed = work.get();
  std::unique_ptr<TBitmap> turned;
  TPoint at{inner.Left, inner.Top};
  // A vertical bar is turned and placed so its end sits on inner's bottom. If turning fails, the
  // bar is left unpainted.
  if (vertical) {
    TBitmap* source = work.get();
    turned.reset(paint::RotateBitmap90(source, false, false));
    if (!turned) return;
    placed = turned.get();
    at = TPoint{inner.Left, inner.Bottom - filled};
  }
  GdiFlush();
  // Keyed bars are copied without their key-colour pixels; unkeyed ones are copied as they are.
  if (keyed)
    paint::CopyKeyedRect(cache, placed, at.X, at.Y, TRect{0, 0, placed->Width(), placed->Height()}, 0xFF00FF,
                         EmptyCacheInfo);
  else
    BitBlt(cacheDC, at.X, at.Y, placed->Width(), placed->Height(), placed->Canvas()->Handle(), 0, 0, SRCCOPY);
  if (showText_ && vertical) PaintText(cache, TRect{0, 0, Width(), Height()}, 0, 0);  // upright, over the turned bar
}

// --- The sweeping highlight

void TsGauge::BlitCache() {
  // Copies the cache straight onto the parent's DC at the gauge's place, without a paint cycle.
  // Nothing happens without a parent window or a cache.
  TWinControl* parent = Parent();
  if (!parent || !parent->HandleAllocated() || !SkinData()->CacheBmp()) return;
  const HDC dc = GetDC(parent->Handle());
  BitBlt(dc, Left(), Top(), Width(), Height(), SkinData()->CacheBmp()->Canvas()->Handle(), 0, 0, SRCCOPY);
  ReleaseDC(parent->Handle(), dc);
}

// An unskinned gauge stops its timer. sweep_.Tick over the bar length decides whether this tick
// draws; when it returns false, the step ends without advancing. Otherwise, with the gauge and
// parent visible and progress at least 1, the cache is rebuilt and copied out, and the sweep then
// advances.
void TsGauge::AnimationStep() {
  if (!SkinData()->Skinned()) {
    StartTimer(false);
    return;
  }
  const int length = kind_ == gkVerticalBar ? Height() : Width();
  if (!sweep_.Tick(length)) return;
  TWinControl* parent = Parent();
  if (Visible() && progress_ >= 1 && parent && parent->HandleAllocated() && IsWindowVisible(parent->Handle())) {
    PrepareCache();
    BlitCache();
  }
  sweep_.Advance(length);
}

}  // namespace skin
