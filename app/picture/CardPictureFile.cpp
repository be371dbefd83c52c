/*
 * Moves the card picture between a bitmap and JPEG bytes or files. Saving encodes the whole bitmap
 * before anything is written. Loading decodes straight into the bitmap's scan lines. Fitting a
 * newly chosen file feeds the decoded rows one at a time into a TPictureFitter.
 */
#include "app/picture/CardPictureFile.h"

#include <optional>
#include <span>
#include <vector>

#include "classlib/core/FileUtilsIO.h"
#include "classlib/graphics/JpegCodec.h"

namespace app {

std::string PictureJpegBytes(const bmp32::TCustomBitmap32& picture) {
  // Treats Bits() as Height rows of Width * 4 bytes with no padding; a 298 x 298 picture gives a
  // stride of 1192 and 355 216 bytes.
  const std::size_t stride = static_cast<std::size_t>(picture.Width()) * 4;
  const classlib::JpegPixels pixels{picture.Width(), picture.Height(), classlib::JpegPixelFormat::Bgra32, stride,
                                    {reinterpret_cast<const std::uint8_t*>(picture.Bits()), stride * picture.Height()}};
  const std::vector<std::uint8_t> jpeg = classlib::EncodeJpeg(pixels, kPictureJpegQuality);
  return {reinterpret_cast<const char*>(jpeg.data()), jpeg.size()};
}

void SavePictureJpeg(const bmp32::TCustomBitmap32& picture, const std::wstring& fileName) {
  classlib::WriteFileAtomic(fileName, PictureJpegBytes(picture));
}

TLoadedPicture LoadPictureJpeg(const std::wstring& fileName, std::int32_t storedLeft, std::int32_t storedTop,
                               std::int32_t box) {
  const std::string bytes = classlib::ReadFileBytes(fileName);
  TLoadedPicture loaded{std::make_unique<bmp32::TCustomBitmap32>()};
  classlib::DecodeJpegInto({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                           classlib::JpegPixelFormat::Bgra32, [&](const classlib::JpegImageInfo& info) {
                             loaded.Bitmap->SetSize(info.width, info.height);
                             std::vector<std::uint8_t*> rows(static_cast<std::size_t>(info.height));
                             for (int y = 0; y < info.height; ++y)
                               rows[static_cast<std::size_t>(y)] = reinterpret_cast<std::uint8_t*>(loaded.Bitmap->ScanLine(y));
                             return rows;
                           });
  // Each offset is clamped against the loaded picture's own side on that axis.
  loaded.Left = StoredOffset(storedLeft, loaded.Bitmap->Width(), box);
  loaded.Top = StoredOffset(storedTop, loaded.Bitmap->Height(), box);
  return loaded;
}

TFittedPicture FitPictureJpeg(std::span<const std::uint8_t> file, std::int32_t box) {
  class Rows : public classlib::JpegRowTarget {
   public:
    explicit Rows(std::int32_t box) : box_(box) {}
    // The fitter waits in an optional because the picture's size is known only when the header
    // arrives; constructing it here is where EPictureFit is raised.
    void Start(const classlib::JpegImageInfo& info) override { fitter_.emplace(info.width, info.height, box_); }
    std::uint8_t* NextRow() override { return reinterpret_cast<std::uint8_t*>(fitter_->NextRow()); }
    void RowWritten() override { fitter_->RowWritten(); }
    TFittedPicture Result() { return fitter_->Result(); }

   private:
    std::int32_t box_;
    std::optional<TPictureFitter> fitter_;
  } rows(box);
  classlib::DecodeJpegRows(file, classlib::JpegPixelFormat::Bgra32, rows);
  return rows.Result();
}

}  // namespace app
