/*
 * Collects the masks of a skin, places them on shelves in a master bitmap of fixed width, paints
 * every frame with its mask image below it, and formats each mask's Options.dat value. The Add
 * methods append an entry and mark the atlas unplaced. Pack must run after the last one, because
 * Entries, Height and Render throw until it has. An alias copies another entry's size and kind but
 * no painter, and Pack gives it the same place, so Render draws those pixels once.
 */
#include "tools/skingen/MaskAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace skingen {
namespace {

// The gap is also the margin before the first mask on each shelf and above the first shelf.
constexpr int kGap = 2;  // key-colour space between masks, so no piece bleeds into another
constexpr bmp32::TColor32 kKeyPixel = 0x00FF00FF;

// Clamps to 0..1, then scales and rounds, so 0.5 becomes 127.5 and then 128, and 1.2 becomes 255.
std::uint32_t Channel(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

bmp32::TColor32 ColourPixel(const TRgba& c) {
  // The alpha byte is forced to 255. Translucency goes into the mask image, not into this pixel.
  bmp32::TColor32 p = 0xFF000000u | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
  // A visible pixel must never read as the key colour.
  if ((p & 0x00FFFFFFu) == 0x00FF00FFu) p = 0xFFFE00FFu;
  return p;
}

// A grey of level m in red, green and blue. Red 0 shows the skin pixel and 255 shows the
// background.
bmp32::TColor32 MaskPixel(std::uint32_t m) { return 0xFF000000u | m << 16 | m << 8 | m; }

TMaskEntry NewEntry(const std::string& section, const std::string& key, TMaskEntry::Kind kind, int frameWidth,
                    int frameHeight, int frames, TFramePainter paint) {
  TMaskEntry e;
  e.section = section;
  e.key = key;
  e.kind = kind;
  e.frameWidth = frameWidth;
  e.frameHeight = frameHeight;
  e.frames = frames;
  e.paint = std::move(paint);
  return e;
}

}  // namespace

void TMaskAtlas::AddBorder(const std::string& section, const std::string& key, int frameWidth,
                           int frameHeight, int frames, TBorderWidths widths, int drawMode,
                           TFramePainter paint) {
  TMaskEntry e = NewEntry(section, key, TMaskEntry::Kind::Border, frameWidth, frameHeight, frames, std::move(paint));
  e.widths = widths;
  e.drawMode = drawMode;
  Add(std::move(e));
}

void TMaskAtlas::AddGlyph(const std::string& section, const std::string& key, int frameWidth,
                          int frameHeight, int frames, TFramePainter paint) {
  Add(NewEntry(section, key, TMaskEntry::Kind::Glyph, frameWidth, frameHeight, frames, std::move(paint)));
}

void TMaskAtlas::AddUncountedGlyph(const std::string& section, const std::string& key, int width, int height,
                                   TFramePainter paint) {
  TMaskEntry e = NewEntry(section, key, TMaskEntry::Kind::Glyph, width, height, 1, std::move(paint));
  // MaskValue writes 0 instead of the frame count for such an entry.
  e.countWritten = false;
  Add(std::move(e));
}

void TMaskAtlas::AddTexture(const std::string& section, const std::string& key, int width, int height,
                            int drawMode, TFramePainter paint) {
  TMaskEntry e = NewEntry(section, key, TMaskEntry::Kind::Texture, width, height, 1, std::move(paint));
  e.drawMode = drawMode;
  Add(std::move(e));
}

void TMaskAtlas::AddAlias(const std::string& section, const std::string& key,
                          const std::string& ofSection, const std::string& ofKey) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const TMaskEntry& e) {
    return e.section == ofSection && e.key == ofKey;
  });
  // The target must already be added, so an alias has to come after the mask it names.
  if (it == entries_.end()) throw std::logic_error("alias of an unknown mask " + ofSection + "." + ofKey);
  TMaskEntry e = *it;
  e.section = section;
  e.key = key;
  e.paint = nullptr;
  // An alias of an alias points straight at the painted entry, because Pack places aliases only
  // from entries that the shelf loop has already placed.
  e.aliasOf = it->aliasOf >= 0 ? it->aliasOf : static_cast<int>(it - entries_.begin());
  entries_.push_back(std::move(e));
  packed_ = false;
}

void TMaskAtlas::Add(TMaskEntry e) {
  // The format holds one digit for the frame count and four for coordinates.
  if (e.frames < 1 || e.frames > 9) throw std::logic_error("frame count out of range: " + e.key);
  // A single entry must fit on an empty shelf. For example, with a width of 512, 34 × 3 + 2 = 104
  // passes.
  if (e.frameWidth * e.frames + kGap > width_) throw std::logic_error("mask wider than the master bitmap: " + e.key);
  entries_.push_back(std::move(e));
  packed_ = false;
}

void TMaskAtlas::Pack() {
  std::vector<size_t> order;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].aliasOf < 0) order.push_back(i);
  // Taller first, then wider; equal ones keep the order they were added in.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const TMaskEntry &x = entries_[a], &y = entries_[b];
    // Sorting by height first keeps each shelf's height close to that of its masks.
    if (x.frameHeight != y.frameHeight) return x.frameHeight > y.frameHeight;
    return x.frameWidth * x.frames > y.frameWidth * y.frames;
  });
  int shelfX = 0, shelfTop = 0, shelfHeight = 0;
  for (size_t i : order) {
    TMaskEntry& e = entries_[i];
    // The height is doubled because every frame has its mask image directly below it.
    const int w = e.frameWidth * e.frames, h = e.frameHeight * 2;
    // Example with a width of 512: at shelfX 400, an entry 104 wide needs 506, which fits. At
    // shelfX 450, 450 + 104 + 2 = 556 does not, so a new shelf starts below the tallest entry so
    // far.
    if (shelfX + w + kGap > width_) {
      shelfTop += shelfHeight;
      shelfX = 0;
      shelfHeight = 0;
    }
    e.left = shelfX + kGap;
    e.top = shelfTop + kGap;
    shelfX += w + kGap;
    shelfHeight = std::max(shelfHeight, h + kGap);
    // Coordinates are written with four digits, so 9999 is the largest Bottom the value can hold.
    if (e.Bottom() > 9999) throw std::logic_error("master bitmap too high");
  }
  for (TMaskEntry& e : entries_) {
    if (e.aliasOf < 0) continue;
    e.left = entries_[static_cast<size_t>(e.aliasOf)].left;
    e.top = entries_[static_cast<size_t>(e.aliasOf)].top;
  }
  // This ends at the lowest mask's Bottom. Render adds kGap below it, and an empty atlas gives a
  // height of 0.
  height_ = shelfTop + shelfHeight;
  packed_ = true;
}

void TMaskAtlas::CheckPacked() const {
  if (!packed_) throw std::logic_error("the masks are not placed: Pack the atlas first");
}

const std::vector<TMaskEntry>& TMaskAtlas::Entries() const {
  CheckPacked();
  return entries_;
}

int TMaskAtlas::Height() const {
  CheckPacked();
  return height_;
}

void TMaskAtlas::Render(bmp32::TCustomBitmap32& master) const {
  CheckPacked();
  master.SetSize(width_, Height() + kGap);
  master.Clear(kKeyPixel);
  for (const TMaskEntry& e : entries_) {
    // Aliases have no painter, and their pixels are drawn by the entry they name.
    if (!e.paint) continue;
    for (int f = 0; f < e.frames; ++f) {
      // Each frame is painted on a fresh layer, so nothing carries over between frames.
      TLayer layer(e.frameWidth, e.frameHeight);
      e.paint(layer, f);
      const int x0 = e.left + f * e.frameWidth;
      for (int y = 0; y < e.frameHeight; ++y) {
        for (int x = 0; x < e.frameWidth; ++x) {
          const TRgba c = layer.At(x, y);
          const std::uint32_t opacity = Channel(c.a);
          // A fully transparent pixel gets the key colour above and a mask of 255, so only the
          // background shows there.
          if (opacity == 0) {
            master.SetPixel(x0 + x, e.top + y, kKeyPixel);
            master.SetPixel(x0 + x, e.top + e.frameHeight + y, MaskPixel(255));
          } else {
            master.SetPixel(x0 + x, e.top + y, ColourPixel(c));
            // A partly covered pixel blends. For example, an opacity of 64 gives a mask of 191,
            // which is mostly background.
            master.SetPixel(x0 + x, e.top + e.frameHeight + y, MaskPixel(255 - opacity));
          }
        }
      }
    }
  }
}

std::string MaskValue(const TMaskEntry& e) {
  constexpr int kMaskType = 1;
  char text[64];
  if (e.kind == TMaskEntry::Kind::Glyph) {
    std::snprintf(text, sizeof text, "@%04d,%04d,%04d,%04d,%d,%d", e.left, e.top, e.Right(), e.Bottom(),
                  e.countWritten ? e.frames : 0, kMaskType);
  } else if (e.kind == TMaskEntry::Kind::Texture) {
    std::snprintf(text, sizeof text, "~%04d,%04d,%04d,%04d,%02d,%d", e.left, e.top, e.Right(), e.Bottom(),
                  e.drawMode, kMaskType);
  } else {
    const TBorderWidths& w = e.widths;
    // The last number is the single border width of older skins; the menu
    // painter reads it as its frame width.
    const int single = std::max({w.left, w.top, w.right, w.bottom});
    // The single width is the largest of the four widths, capped at 9 because it has one digit.
    std::snprintf(text, sizeof text, "^%04d,%04d,%04d,%04d,%04d,%04d,%04d,%04d,%d,%d,%d,%d", e.left, e.top,
                  e.Right(), e.Bottom(), w.left, w.top, w.right, w.bottom, e.frames, kMaskType, e.drawMode,
                  std::min(single, 9));
  }
  return text;
}

}  // namespace skingen
