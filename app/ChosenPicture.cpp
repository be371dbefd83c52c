#include "app/ChosenPicture.h"

#include <vector>

#include "app/picture/CardPictureFile.h"
#include "app/picture/PictureProblem.h"
#include "bitmap/Bmp32_Gdi.h"
#include "classlib/core/FileStream.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/DibRows.h"
#include "png/PngObject.h"

namespace app {

namespace {

// Row y of the picture as 32-bit pixels, for rowInto(y, pixels).
template <class RowInto>
TFittedPicture FitRows(std::int32_t width, std::int32_t height, std::int32_t box, RowInto rowInto) {
  TPictureFitter fitter(width, height, box);
  for (std::int32_t y = 0; y < height; ++y) {
    rowInto(y, reinterpret_cast<std::uint8_t*>(fitter.NextRow()));
    fitter.RowWritten();
  }
  return fitter.Result();
}

bool StartsAsBmp(classlib::TStream& file) {
  std::uint8_t signature[2] = {};
  const bool bmp = file.Read(signature, 2) == 2 && signature[0] == 'B' && signature[1] == 'M';
  file.SetPosition(0);
  return bmp;
}

// Held in the file's own pixel format, as the system would blit it.
TFittedPicture FitBmp(classlib::TStream& file, std::int32_t box) {
  classlib::TBitmap bitmap;
  bitmap.LoadFromStream(file);
  const int bits = classlib::BitsPerPixelOf(bitmap.PixelFormat());
  const std::vector<RGBQUAD> colors = bitmap.ColorTable();
  return FitRows(bitmap.Width(), bitmap.Height(), box, [&](std::int32_t y, std::uint8_t* pixels) {
    classlib::DibRowToBgra(bitmap.ScanLine(y), bits, reinterpret_cast<const std::uint8_t*>(colors.data()),
                           bitmap.Width(), pixels);
  });
}

TFittedPicture FitPng(classlib::TStream& file, std::int32_t box) {
  png::TPNGObject picture;
  picture.LoadFromStream(file);
  return FitRows(picture.Width(), picture.Height(), box,
                 [&](std::int32_t y, std::uint8_t* pixels) { picture.RowOverWhite(y, pixels); });
}

}  // namespace

TFittedPicture ReadFittedPicture(const std::wstring& fileName, std::int32_t box) {
  {
    classlib::TFileStream file(fileName, classlib::fmOpenRead);
    if (StartsAsBmp(file)) return FitBmp(file, box);
    const std::wstring kind = PictureKindNamed(fileName);
    if (kind == L"JPEG") return FitPictureJpeg(file.ReadRemaining(), box);
    if (kind == L"PNG") return FitPng(file, box);
  }
  bmp32::TBitmap32 source;
  source.LoadFromFile(fileName);
  return FitPicture(source, box);
}

}  // namespace app
