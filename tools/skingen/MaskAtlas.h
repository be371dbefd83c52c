#pragma once
// The master bitmap of the skin and the masks laid out in it. Every mask
// holds its frames side by side, each frame with its mask image one frame
// height below it (mask type 1): red 0 there shows the skin pixel, 255 the
// background, values between blend, so anti-aliased edges survive on any
// background. Pixels that are fully transparent carry the key colour.
#include <functional>
#include <string>
#include <vector>

#include "bitmap/Bmp32.h"
#include "tools/skingen/Layer.h"

namespace skingen {

struct TBorderWidths {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Draw-mode bits of nine-piece masks.
inline constexpr int kDrawStretch = 1;
inline constexpr int kDrawNothingInState0 = 2;
inline constexpr int kDrawCentre = 4;

using TFramePainter = std::function<void(TLayer& frame, int frameIndex)>;

struct TMaskEntry {
  enum class Kind { Border, Glyph, Texture };
  std::string section, key;
  Kind kind = Kind::Border;
  int frameWidth = 0, frameHeight = 0, frames = 1;
  bool countWritten = true;  // false: the value leaves ImageCount at 0
  TBorderWidths widths;  // borders only
  int drawMode = 0;      // borders and textures
  int left = 0, top = 0; // place in the master bitmap
  TFramePainter paint;   // empty for an alias of another mask's pixels
  int aliasOf = -1;      // the entry an alias names the pixels of

  int Right() const { return left + frameWidth * frames; }
  int Bottom() const { return top + frameHeight * 2; }
};

class TMaskAtlas {
 public:
  explicit TMaskAtlas(int width) : width_(width) {}

  void AddBorder(const std::string& section, const std::string& key, int frameWidth, int frameHeight,
                 int frames, TBorderWidths widths, int drawMode, TFramePainter paint);
  void AddGlyph(const std::string& section, const std::string& key, int frameWidth, int frameHeight,
                int frames, TFramePainter paint);
  // One frame whose value leaves ImageCount at 0, as some skins write a
  // single image.
  void AddUncountedGlyph(const std::string& section, const std::string& key, int width, int height,
                         TFramePainter paint);
  // A tiled texture ("PATTERN", "HOTPATTERN") with its mask image below
  // it, laid over the background by the texture mode drawMode.
  void AddTexture(const std::string& section, const std::string& key, int width, int height, int drawMode,
                  TFramePainter paint);
  // Another key that names the same pixels (no second copy in the bitmap).
  void AddAlias(const std::string& section, const std::string& key, const std::string& ofSection,
                const std::string& ofKey);

  // Places the masks once all are added: the tallest first, on shelves from
  // the top, so that a shelf holds masks of about one height and the master
  // bitmap (which the program decodes and keeps) wastes less of its height.
  void Pack();

  // These need the masks placed.
  const std::vector<TMaskEntry>& Entries() const;
  int Width() const { return width_; }
  int Height() const;

  // Draws every mask into a bitmap of the atlas size, key colour elsewhere.
  void Render(bmp32::TCustomBitmap32& master) const;

 private:
  void Add(TMaskEntry entry);
  void CheckPacked() const;

  int width_;
  int height_ = 0;
  bool packed_ = false;
  std::vector<TMaskEntry> entries_;
};

// The "Options.dat" value of a mask: "^" for borders, "@" for glyphs, "~"
// for textures, with
// the fixed-column numbers of the skin format.
std::string MaskValue(const TMaskEntry& entry);

}  // namespace skingen
