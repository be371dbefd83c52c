/*
 * Reads a picture file the user chose into its fit to the picture box. ReadFittedPicture opens the
 * file once and picks a reader. A BMP signature wins over the name; otherwise JPEG gets the file's
 * bytes, and PNG goes through the PNG reader. The BMP and PNG paths feed rows through FitRows into
 * a TPictureFitter, top row first. Any other kind is loaded by name into a whole 32-bit bitmap
 * after the stream is closed, then fitted.
 */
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
  // The fitter hands out one row buffer at a time: each buffer is filled and marked written before
  // the next is asked for.
  TPictureFitter fitter(width, height, box);
  for (std::int32_t y = 0; y < height; ++y) {
    rowInto(y, reinterpret_cast<std::uint8_t*>(fitter.NextRow()));
    fitter.RowWritten();
  }
  return fitter.Result();
}

// Reads two bytes and compares them with "BM"; a file shorter than two bytes counts as not a BMP.
bool StartsAsBmp(classlib::TStream& file) {
  std::uint8_t signature[2] = {};
  const bool bmp = file.Read(signature, 2) == 2 && signature[0] == 'B' && signature[1] == 'M';
  // Rewinds whatever was read, so the layout reader and the other readers all start at the file's
  // first byte.
  file.SetPosition(0);
  return bmp;
}

// Row by row from the file, which holds the pixels already. Cells past the
// colour table are black, as in the system's bitmap of the file.
TFittedPicture FitBmp(classlib::TStream& file, std::int32_t box) {
  const classlib::TBmpLayout layout = classlib::ReadBmpLayout(file);
  std::vector<RGBQUAD> colors = layout.Colors;
  // Pads the colour table to 2^bits entries with black, so any index in a row has a cell. For
  // example, a 4-bit file with 10 colours gets 16 entries, and indices 10 to 15 read as black.
  if (layout.BitsPerPixel <= 8) colors.resize(std::size_t{1} << layout.BitsPerPixel, RGBQUAD{0, 0, 0, 0});
  std::vector<std::uint8_t> stored(layout.RowBytes);
  return FitRows(layout.Width, layout.Height, box, [&](std::int32_t y, std::uint8_t* pixels) {
    // A bottom-up file stores the last picture row first. With Height 100, picture row 0 comes
    // from stored row 99.
    const std::int32_t row = layout.TopDown ? y : layout.Height - 1 - y;
    // The offset is computed in 64 bits, so RowBytes times row cannot overflow int for a large
    // file.
    file.SetPosition(layout.PixelStart + static_cast<std::int64_t>(layout.RowBytes) * row);
    file.ReadBuffer(stored.data(), static_cast<std::int64_t>(stored.size()));
    classlib::DibRowToBgra(stored.data(), layout.BitsPerPixel, reinterpret_cast<const std::uint8_t*>(colors.data()),
                           layout.Width, pixels);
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
