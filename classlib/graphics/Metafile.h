#pragma once
// An enhanced-metafile graphic: recorded drawing, played back stretched into
// the rectangle it is drawn in. What it does not draw keeps what lay there.
#include <windows.h>

#include "classlib/graphics/Graphic.h"

namespace classlib {

class TMetafile : public TGraphic {
 public:
  TMetafile() = default;
  ~TMetafile() override;

  bool Empty() const override { return !handle_; }
  // The recorded frame in pixels of the device it was recorded for, unless
  // a size was set.
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetSize(int width, int height) override;

  HENHMETAFILE Handle() const { return handle_; }
  // Takes ownership of `metafile` (null empties the graphic).
  void SetHandle(HENHMETAFILE metafile);

  void Draw(TCanvas& canvas, const TRect& rect) override;
  // The bytes of an .emf file; untrusted: data that is none raises
  // EInvalidGraphic and leaves the graphic unchanged.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;
  void Assign(const TPersistent* source) override;

 private:
  void Clear();

  HENHMETAFILE handle_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace classlib
