#pragma once
// The card picture's fit as its description draws it: the whole picture
// drawn into the fitted size through the kernel resampler, set on the source
// by its class name. The fast roads are held to its pixels.
#include <memory>

#include "app/picture/CardPictureFit.h"

namespace app {

inline std::unique_ptr<bmp32::TCustomBitmap32> DrawnThroughTheKernelResampler(bmp32::TCustomBitmap32& source) {
  const TPictureFit fit = CoverFit(source.Width(), source.Height());
  auto drawn = std::make_unique<bmp32::TCustomBitmap32>();
  drawn->SetSize(fit.Width, fit.Height);
  source.SetResamplerClassName(L"TKernelResampler");
  drawn->Draw(drawn->BoundsRect(), source.BoundsRect(), &source);
  return drawn;
}

}  // namespace app
