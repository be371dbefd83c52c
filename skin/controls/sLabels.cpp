/*
 * Skinned label controls: a base label that takes its text colour from the active skin and can
 * paint a skin section behind its text, a variant that can keep its own colour, a web label that
 * swaps fonts on hover and opens an address on click, and an effect label that draws a blurred
 * shadow. The skin's colour reaches the text by setting the label's font colour during Paint. A
 * file-wide flag stops that font change from triggering another paint. Paint sets skinIndex_ for
 * the duration of one paint so that DoDrawText overrides can draw through the section, and resets
 * it afterwards.
 */
#include "skin/controls/sLabels.h"

#include <algorithm>

#include "classlib/core/ConvertText.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Colors.h"
#include "classlib/menus/Shell.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/ParentBackground.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/SectionItem_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// One label paints at a time: a font colour set while painting must not
// start another round of sizing and painting.
bool labelPainting = false;

class TPaintingGuard {
 public:
  // Sets the shared flag for the life of the guard, so every return path of Paint clears it again.
  TPaintingGuard() { labelPainting = true; }
  ~TPaintingGuard() { labelPainting = false; }
};

TsSkinManager* ActiveManager() {
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  // Null unless a default manager exists, is active and has a loaded skin, so callers need one
  // check before touching Skin().
  return manager && manager->Active() && manager->Skin() ? manager : nullptr;
}

const TsGeneralData* SectionAt(const TsSkinManager* manager, int index) {
  if (!manager || !manager->IsValidSkinIndex(index)) return nullptr;
  // Rejects indexes the manager does not accept, so callers can pass -1 or a failed lookup and get
  // null.
  return &manager->Skin()->Sections[static_cast<std::size_t>(index)];
}

// The hot font colour of the skin's GLOBALINFO section; the key colour when
// there is none.
TColor GlobalHotFontColor(const TsSkinManager* manager) {
  // Both the manager check and the section lookup can fail; either way the key colour comes back.
  const TsGeneralData* global = manager ? SectionAt(manager, manager->Skin()->ConstData.GlobalInfo) : nullptr;
  return global ? global->Props[1].FontColor : kSkinKeyColor;
}

// Only an undisplaced draw writes the drawn rectangle back to r, so offset shadow or highlight
// passes leave the caller's rectangle for the main text.
void DrawLabelText(HDC dc, const std::wstring& text, TRect& r, UINT flags, TColor color, int dx = 0, int dy = 0) {
  SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(color)));
  TRect moved{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
  paint::acDrawText(dc, text, moved, flags);
  if (dx == 0 && dy == 0) r = moved;
}

}  // namespace

// --- TsCustomLabel

TsCustomLabel::TsCustomLabel(TComponent* owner) : TLabel(owner) {
  // Skin changes leave the colours of labels of this family alone.
  static const bool told = (SetLibraryLabelTest([](const TControl* control) {
                              // Matches every class derived from TsCustomLabel. The static makes
                              // the test register once, on the first construction in the process.
                              return dynamic_cast<const TsCustomLabel*>(control) != nullptr;
                            }),
                            true);
  (void)told;
  SetTransparent(true);
}

void TsCustomLabel::SetSkinSection(const std::wstring& value) {
  if (skinSection_ == value) return;
  // Stored upper-cased; the section lookup in Paint uses this form.
  skinSection_ = classlib::UpperCase(value);
  Invalidate();
}

TColor TsCustomLabel::SkinFontColor() const {
  TsSkinManager* manager = ActiveManager();
  if (!manager) return kSkinKeyColor;
  // Looks up the font section for this label starting from no index; a failed lookup falls through
  // to the skin's global font colour.
  const int index = GetFontIndex(const_cast<TsCustomLabel*>(this), -1, manager, 0);
  if (const TsGeneralData* section = SectionAt(manager, index)) return section->Props[0].FontColor;
  return manager->GetGlobalFontColor();
}

void TsCustomLabel::ApplyFontColor(TColor color) {
  // Skipping an unchanged colour avoids a font-change notification on every paint.
  if (color == kSkinKeyColor || color == Font()->Color()) return;
  Font()->SetColor(color);
}

TFont* TsCustomLabel::GetCurrentFont() {
  ApplyFontColor(SkinFontColor());
  return Font();
}

void TsCustomLabel::Paint() {
  // Skips all skin work while the control is being destroyed.
  if (skin::Destroying(this)) return;
  // A nested paint, for example one set off by a font-colour change, draws plainly and does not
  // repeat the skin work.
  if (labelPainting) {
    TLabel::Paint();
    return;
  }
  TPaintingGuard guard;
  // A subclass's GetCurrentFont may return a different font; its settings are copied into the
  // label's own font before painting.
  if (TFont* font = GetCurrentFont(); font != Font()) Font()->Assign(font);
  TsSkinManager* manager = ActiveManager();
  if (!skinSection_.empty() && manager) {
    // The named section is looked up on every paint, so a skin change needs no cached index; its
    // font colour overrides the one GetCurrentFont applied.
    skinIndex_ = manager->GetSkinIndex(skinSection_);
    if (const TsGeneralData* section = SectionAt(manager, skinIndex_)) ApplyFontColor(section->Props[0].FontColor);
  }
  // The first section of a skin lends its font colour only.
  if (skinIndex_ > 0 && Parent()) {
    TacBGInfo bg;
    QueryControlBackground(bg, Parent(), false);
    TacCacheInfo ci;
    BgInfoToCacheInfo(bg, ci);
    // The section is painted across the whole label, using the parent's background as its base and
    // the label's position on the parent as the offset.
    paint::PaintSectionItemToDC(skinIndex_, skinSection_, ci, true, 0, TRect{0, 0, Width(), Height()},
                                TPoint{Left(), Top()}, Canvas()->Handle(), manager);
  }
  TLabel::Paint();
  // Outside Paint, DoDrawText sees -1 and does not draw through a section.
  skinIndex_ = -1;
}

void TsCustomLabel::DoDrawText(TRect& rect, UINT flags) {
  // Enabled labels and labels with no active skin use the library's text drawing.
  if (Enabled() || !ActiveManager()) {
    TLabel::DoDrawText(rect, flags);
    return;
  }
  std::wstring text = LabelText();
  // When measuring, empty text or a lone prefix ampersand gets a space so the measured rectangle
  // still has a text height.
  if ((flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar() && text == L"&"))) text += L' ';
  if (!ShowAccelChar()) flags |= DT_NOPREFIX;
  Canvas()->SetFont(Font());
  HDC dc = Canvas()->Handle();
  SetBkMode(dc, TRANSPARENT);
  // 40 % of the text colour over the parent's colour.
  const TColor parent = Parent() ? GetControlColor(Parent()) : ColorToRGB(clBtnFace);
  DrawLabelText(dc, text, rect, flags, paint::MixColors(ColorToRGB(Font()->Color()), parent, 0.4));
}

void TsCustomLabel::TakeWindowTextColor(const TMessage& m) {
  if (m.LParam != reinterpret_cast<LPARAM>(TsSkinManager::DefaultManager())) return;
  // Only the default manager's removal notice is obeyed; any other sender leaves the colour as it
  // is.
  if (Font()->Color() != clWindowText) Font()->SetColor(clWindowText);
}

void TsCustomLabel::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_FONTCHANGED:
      // Font changes made during painting or destruction are dropped here, so they do not resize
      // or repaint the label.
      if (skin::Destroying(this) || labelPainting) return;
      break;
    case SkinCommandMessage:
      // At design time a refresh repaints the label so that section changes show.
      if (SkinCommandCode(m.WParam) == scRemoveSkin) TakeWindowTextColor(m);
      else if (SkinCommandCode(m.WParam) == scRefresh && ComponentState().Contains(csDesigning)) Invalidate();
      break;
    default:
      break;
  }
  TLabel::WndProc(m);
}

// --- TsLabel

void TsLabel::SetUseSkinColor(bool value) {
  if (useSkinColor_ == value) return;
  useSkinColor_ = value;
  Invalidate();
}

TFont* TsLabel::GetCurrentFont() {
  // With UseSkinColor off, or while being destroyed, the label paints with its own font unchanged.
  if (useSkinColor_ && !skin::Destroying(this)) return TsCustomLabel::GetCurrentFont();
  return Font();
}

void TsLabel::WndProc(TMessage& m) {
  // Skin removal goes straight to TLabel, past TsCustomLabel's handling, so a label with
  // UseSkinColor off keeps its colour.
  if (m.Msg == SkinCommandMessage && SkinCommandCode(m.WParam) == scRemoveSkin) {
    if (useSkinColor_) TakeWindowTextColor(m);
    TLabel::WndProc(m);
    return;
  }
  TsCustomLabel::WndProc(m);
}

// --- TsWebLabel

TsWebLabel::TsWebLabel(TComponent* owner)
    : TsLabel(owner), normalFont_(std::make_unique<TFont>()), hoverFont_(std::make_unique<TFont>()) {
  SetCursor(crHandPoint);
  // The normal font starts as a copy of the label's font; the hover font keeps its own defaults
  // until set.
  normalFont_->Assign(Font());
}

void TsWebLabel::Loaded() {
  TsLabel::Loaded();
  // The description was read into Font: that is the label's own font.
  if (!hovered_) normalFont_->Assign(Font());
}

void TsWebLabel::SetFont(const TFont* value) {
  normalFont_->Assign(value);
  // While hovered, only the stored normal font changes; it is shown when the mouse leaves.
  if (!hovered_) Font()->Assign(value);
  Invalidate();
}

TsWebLabel::~TsWebLabel() = default;

TFont* TsWebLabel::GetCurrentFont() {
  TsSkinManager* manager = UseSkinColor() ? ActiveManager() : nullptr;
  // The hot colour applies only at run time; at design time a hovered label is coloured like a
  // normal one.
  if (hovered_ && !ComponentState().Contains(csDesigning)) {
    if (manager) {
      const TColor hot = GlobalHotFontColor(manager);
      // When the skin's hot colour is -1, the fixed value 255 is used instead.
      ApplyFontColor(hot == -1 ? 255 : hot);
    }
    return Font();
  }
  if (manager) {
    const TsGeneralData* found = SectionAt(manager, GetFontIndex(this, -1, manager, 0));
    // With no font section found, a normal web label still uses the global hot colour.
    ApplyFontColor(found ? found->Props[0].FontColor : GlobalHotFontColor(manager));
  }
  return Font();
}

void TsWebLabel::SetHovered(bool value) {
  if (hovered_ == value) return;
  hovered_ = value;
  ShowFont(value ? hoverFont_.get() : normalFont_.get());
  // The hover font may measure differently, so an auto-sized label is resized.
  if (AutoSize()) AdjustSize();
  if (TWinControl* parent = Parent(); parent && parent->HandleAllocated()) {
    const RECT r{Left(), Top(), Left() + Width(), Top() + Height()};
    // Invalidates the label's area on the parent with erasing, so the parent repaints the
    // background under a see-through label before the new text.
    InvalidateRect(parent->Handle(), &r, TRUE);
  }
}

void TsWebLabel::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_FONTCHANGED:
      // Font changed as the label's own (not the hover look shown).
      if (!hovered_) normalFont_->Assign(Font());
      TsLabel::WndProc(m);
      return;
    case CM_PARENTFONTCHANGED:
      if (ParentFont() && Parent()) {
        normalFont_->Assign(Parent()->Font());
        // The hover font takes only the parent font's name and size; its colour and style stay as
        // set.
        hoverFont_->SetName(Parent()->Font()->Name());
        hoverFont_->SetSize(Parent()->Font()->Size());
      }
      TsLabel::WndProc(m);
      // The hover look is applied again after the base handling, so a hovered label keeps it.
      if (hovered_) ShowFont(hoverFont_.get());
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      TsLabel::WndProc(m);
      // Disabled labels never enter the hover state.
      if (Enabled()) SetHovered(m.Msg == CM_MOUSEENTER);
      return;
    case WM_ERASEBKGND:
      // Swallowed, so the label's background is not erased.
      return;
    case WM_LBUTTONDOWN:
      TsLabel::WndProc(m);
      // Opening happens after the base handling of the press and is skipped for an empty address.
      if (!url_.empty()) ShellOpen(url_, showMode_);
      return;
    default:
      TsLabel::WndProc(m);
      return;
  }
}

// --- TsShadow and TsKind

void TsShadow::Changed() {
  // Each setter invalidates the owning label only when the value actually changes.
  if (owner_) owner_->Invalidate();
}

void TsShadow::SetBlurCount(int value) {
  if (blurCount_ == value) return;
  blurCount_ = value;
  Changed();
}

void TsShadow::SetDistance(int value) {
  if (distance_ == value) return;
  distance_ = value;
  Changed();
}

void TsShadow::SetColor(TColor value) {
  if (color_ == value) return;
  color_ = value;
  Changed();
}

void TsShadow::SetMode(TsShadowMode value) {
  if (mode_ == value) return;
  mode_ = value;
  Changed();
}

void TsKind::SetKindType(TsKindType value) {
  if (kindType_ == value) return;
  kindType_ = value;
  if (owner_) owner_->Invalidate();
}

void TsKind::SetColor(TColor value) {
  if (color_ == value) return;
  color_ = value;
  if (owner_) owner_->Invalidate();
}

// --- TsLabelFX

int ClampShadowBlur(int blur, int width, int height) {
  // Zero or negative blur means no shadow pass at all.
  if (blur <= 0) return 0;
  const std::int64_t w = std::max(width, 0), h = std::max(height, 0);
  // Passes x grown area; checked as a quotient so that no product overflows.
  const auto fits = [&](std::int64_t b) { return b * (w + 2 * b) <= kShadowBlurBudget / (h + 2 * b); };
  // Example: a 1000 x 1000 label with blur 1024 fails the check down to 16 (16 x 1032 = 16512 >
  // 16777216 / 1032 = 16257) and is held to 15 (15450 <= 16288).
  int held = std::min(blur, 1024);  // 4 x 1024^3 is far past the budget
  while (held > 1 && !fits(held)) --held;
  return held;
}

void BlurShadowMask(std::vector<std::uint8_t>& mask, int width, int height, int passes) {
  // Masks narrower or shorter than three pixels have no inner pixels, and a mask shorter than
  // width x height is left untouched.
  if (width < 3 || height < 3 || mask.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return;
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 1; y < height - 1; ++y)
      for (int x = 1; x < width - 1; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * width + x;
        // Example: neighbours 255, 255, 0, 0 give 510 >> 2 = 127.
        mask[i] = static_cast<std::uint8_t>((mask[i - width] + mask[i + width] + mask[i - 1] + mask[i + 1]) >> 2);
      }
}

TsLabelFX::TsLabelFX(TComponent* owner)
    : TsCustomLabel(owner), shadow_(std::make_unique<TsShadow>(this)), kind_(std::make_unique<TsKind>(this)) {}

TsLabelFX::~TsLabelFX() = default;

void TsLabelFX::SetShadow(const TsShadow* value) {
  if (!value) return;
  shadow_->SetBlurCount(value->BlurCount());
  shadow_->SetDistance(value->Distance());
  shadow_->SetColor(value->Color());
  shadow_->SetMode(value->Mode());
}

void TsLabelFX::SetKind(const TsKind* value) {
  if (!value) return;
  kind_->SetKindType(value->KindType());
  kind_->SetColor(value->Color());
}

TsLabelFX::TShadowParams TsLabelFX::ShadowParams() const {
  TShadowParams p{shadow_->Color(), shadow_->BlurCount(), shadow_->Distance()};
  // The mode smNone forces the blur to 0, which turns the shadow off in DoDrawText.
  if (shadow_->Mode() == smNone) p.Blur = 0;
  if (shadow_->Mode() == smSkin1)
    if (const TsSkinManager* manager = ActiveManager(); manager && manager->Skin()->SkinData.Shadow1Blur != -1) {
      const TsSkinData& skin = manager->Skin()->SkinData;
      p = TShadowParams{skin.Shadow1Color, skin.Shadow1Blur, skin.Shadow1Offset};
    }
  // Every path is clamped, including the skin's values.
  p.Blur = ClampShadowBlur(p.Blur, Width(), Height());
  return p;
}

TColor TsLabelFX::TextColor() const {
  // Chooses the text colour from the kind: the label's font colour, the kind's fixed colour, or
  // the skin's colour.
  switch (kind_->KindType()) {
    case ktStandard:
      // The label's own text colour (its Color is the background).
      return Font()->Color();
    case ktCustom:
      return kind_->Color();
    case ktSkin:
      break;
  }
  TsSkinManager* manager = ActiveManager();
  const TsGeneralData* own = manager && !SkinSection().empty() ? SectionAt(manager, manager->GetSkinIndex(SkinSection()))
                                                               : nullptr;
  // The label's own named section takes priority over the inherited font section.
  const TColor color = own ? own->Props[0].FontColor : SkinFontColor();
  // The key colour, meaning no skin colour, falls back to the font's colour.
  return color == kSkinKeyColor ? Font()->Color() : color;
}

void TsLabelFX::DrawShadow(const TRect& rect, UINT flags, const TShadowParams& shadow) {
  const int b = shadow.Blur;
  const int w = Width(), h = Height();
  if (w <= 0 || h <= 0) return;
  // The work bitmap is grown by the blur on every side so that the blur can spread past the
  // label's edges.
  const int ww = w + 2 * b, wh = h + 2 * b;
  TBitmap work;
  work.SetPixelFormat(pf32bit);
  work.SetSize(ww, wh);
  HDC workDC = work.Canvas()->Handle();
  const RECT all{0, 0, ww, wh};
  FillRect(workDC, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  work.Canvas()->SetFont(Font());
  workDC = work.Canvas()->Handle();
  SetBkMode(workDC, TRANSPARENT);
  TRect placed = rect;
  // White text on black, displaced by the blur margin plus the shadow distance, becomes the
  // shadow's shape.
  DrawLabelText(workDC, LabelText(), placed, flags, clWhite, b + shadow.Distance, b + shadow.Distance);
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(ww) * wh);
  for (int y = 0; y < wh; ++y) {
    const std::uint8_t* row = work.ScanLine(y);
    for (int x = 0; x < ww; ++x)
      if ((row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2]) != 0) mask[static_cast<std::size_t>(y) * ww + x] = 255;
  }
  BlurShadowMask(mask, ww, wh, b);
  TBitmap image;
  image.SetPixelFormat(pf32bit);
  image.SetSize(w, h);
  HDC imageDC = image.Canvas()->Handle();
  // A transparent label blends over what is already on its canvas; an opaque one blends over its
  // own background colour.
  if (Transparent()) {
    BitBlt(imageDC, 0, 0, w, h, Canvas()->Handle(), 0, 0, SRCCOPY);
  } else {
    const TColor back = ColorToRGB(Color());
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(back));
    const RECT r{0, 0, w, h};
    FillRect(imageDC, &r, brush);
    DeleteObject(brush);
  }
  // GDI drawing is flushed before the bitmap's pixels are read or written directly.
  GdiFlush();
  const TColor colour = ColorToRGB(shadow.Color);
  // A COLORREF keeps red in its low byte, while 32-bit rows store blue, green and red in that
  // order, hence the crossed assignment below.
  const int sr = colour & 0xFF, sg = (colour >> 8) & 0xFF, sb = (colour >> 16) & 0xFF;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = image.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      // Image pixel (x, y) matches mask pixel (x + b, y + b) because of the margin.
      const int m = mask[static_cast<std::size_t>(y + b) * ww + x + b];
      if (m == 0) continue;
      std::uint8_t* p = row + x * 4;
      // Blends by mask weight with a shift of 8. Example: channel 200, mask 128, shadow 0 gives
      // (200 x 127) >> 8 = 99.
      p[0] = static_cast<std::uint8_t>((p[0] * (255 - m) + sb * m) >> 8);
      p[1] = static_cast<std::uint8_t>((p[1] * (255 - m) + sg * m) >> 8);
      p[2] = static_cast<std::uint8_t>((p[2] * (255 - m) + sr * m) >> 8);
    }
  }
  BitBlt(Canvas()->Handle(), 0, 0, w, h, image.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TsLabelFX::DoDrawText(TRect& rect, UINT flags) {
  // While loading, or with no shadow and no section to draw through, the base drawing is used.
  if (IsLoading(this) || (shadow_->Mode() == smNone && skinIndex_ < 0)) {
    TsCustomLabel::DoDrawText(rect, flags);
    return;
  }
  const TShadowParams shadow = ShadowParams();
  const bool hasShadow = shadow.Color != clNone && shadow.Blur > 0;
  std::wstring text = LabelText();
  // An empty caption is measured as a space so that it keeps a line height.
  if ((flags & DT_CALCRECT) && text.empty()) text = L" ";
  Canvas()->SetFont(Font());
  HDC dc = Canvas()->Handle();
  SetBkMode(dc, TRANSPARENT);
  if (flags & DT_CALCRECT) {
    paint::acDrawText(dc, text, rect, flags);
    if (hasShadow) {
      // The measured size grows by the shadow's displacement so that an auto-sized label leaves
      // room for it.
      rect.Right += std::abs(shadow.Distance);
      rect.Bottom += std::abs(shadow.Distance);
    }
    return;
  }
  if (hasShadow) {
    DrawShadow(rect, flags, shadow);
    // After the shadow pass, the font and background mode are set again before the text itself is
    // drawn.
    Canvas()->SetFont(Font());
    dc = Canvas()->Handle();
    SetBkMode(dc, TRANSPARENT);
  }
  if (!Enabled()) {
    // A highlight copy is drawn one pixel down and right, then the text in the shadow colour on
    // top, which gives an engraved look.
    DrawLabelText(dc, text, rect, flags, clBtnHighlight, 1, 1);
    DrawLabelText(dc, text, rect, flags, clBtnShadow);
    return;
  }
  if (skinIndex_ < 0) {
    DrawLabelText(dc, text, rect, flags, TextColor());
    return;
  }
  // The label's section writes it: its colours and contours.
  paint::TSkinTextParams p;
  p.Text = text;
  p.R = rect;
  p.Flags = flags;
  p.SkinIndex = skinIndex_;
  p.SkinManager = ActiveManager();
  Canvas()->Font()->SetColor(TextColor());
  // PaintSkinText draws with the canvas font, so the chosen text colour is put there first.
  paint::PaintSkinText(Canvas(), p);
}

}  // namespace skin
