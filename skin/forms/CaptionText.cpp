#include "skin/forms/CaptionText.h"

#include <algorithm>
#include <memory>

#include "classlib/graphics/Bitmap.h"
#include "skin/core/CacheInfo.h"
#include "skin/forms/ProviderDC.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin {

using classlib::TBitmap;

namespace {

bool defaultCharset = false;

// The state of a section: 1 while active when it has a second state.
int SectionState(const TsSkinManager* manager, int index, bool active) {
  const TsGeneralData* section = SectionAt(manager, index);
  return section && active && section->States > 1 ? 1 : 0;
}

}  // namespace

bool CaptionsInDefaultCharset() { return defaultCharset; }
void SetCaptionsInDefaultCharset(bool value) { defaultCharset = value; }

void PaintCaptionText(TBitmap* image, paint::TGlowMask& glow, const TCaptionTextParams& p) {
  if (!image || p.Text.empty() || p.R.right <= p.R.left || p.R.bottom <= p.R.top) return;
  classlib::TCanvas* canvas = image->Canvas();
  // The text's own box, centred as DrawText centres a line: the item, the
  // glow and the text all take it, so they never stand a pixel apart.
  const classlib::TSize measured = canvas->TextExtent(p.Text);  // selects the canvas's font
  const int w = std::min<int>(measured.cx, p.R.right - p.R.left);
  const int h = std::min<int>(measured.cy, p.R.bottom - p.R.top);
  const int left = (p.Flags & DT_RIGHT) ? p.R.right - w : p.R.left;
  const int top = p.R.top + (p.R.bottom - p.R.top - h) / 2;
  const TRect rect{left, top, left + w, top + h};
  if (SectionAt(p.Manager, p.CaptionIndex)) {
    const TRect item{std::max(0, left - 4), std::max(0, top - 2), std::min(image->Width(), left + w + 4),
                     std::min(image->Height(), top + h + 2)};
    if (item.Width() > 0 && item.Height() > 0) {
      // The item is painted in a picture of its own size, over a copy of the
      // title's pixels behind it, and put back: its see-through pixels show
      // the title at their own place, and no window-sized copy is made.
      const int w = item.Width(), h = item.Height();
      const std::unique_ptr<TBitmap> under(paint::NewBitmap32(w, h));
      const std::unique_ptr<TBitmap> face(paint::NewBitmap32(w, h));
      BitBlt(under->Canvas()->Handle(), 0, 0, w, h, canvas->Handle(), item.Left, item.Top, SRCCOPY);
      BitBlt(face->Canvas()->Handle(), 0, 0, w, h, under->Canvas()->Handle(), 0, 0, SRCCOPY);
      paint::PaintSectionItemByIndex(p.CaptionIndex, L"CAPTION", MakeCacheInfo(under.get(), 0, 0), true,
                                     SectionState(p.Manager, p.CaptionIndex, p.Active), TRect{0, 0, w, h},
                                     TPoint{0, 0}, face.get(), p.Manager, {});
      BitBlt(canvas->Handle(), item.Left, item.Top, w, h, face->Canvas()->Handle(), 0, 0, SRCCOPY);
    }
  }
  const TsGeneralData* title = SectionAt(p.Manager, p.TitleIndex);
  const int glowSize = title && p.Glow ? (p.Active ? title->HotGlowSize : title->GlowSize) : 0;
  if (glowSize > 0)
    paint::PaintTextGlow(image, glow,
                         paint::TTextGlowParams{p.Text, rect, p.Flags, p.Active ? title->HotGlowColor : title->GlowColor,
                                                glowSize, 15});
  paint::PaintSkinText(canvas, paint::TSkinTextParams{p.Text, rect, p.Flags, true,
                                                       static_cast<std::uint8_t>(SectionState(p.Manager, p.TextIndex,
                                                                                              p.Active)),
                                                       p.TextIndex, p.Manager});
}

}  // namespace skin
