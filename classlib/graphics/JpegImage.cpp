/*
 * A JPEG graphic kept in two forms: a 24-bit bitmap that is drawn and copied, and the JPEG file
 * bytes in data_. Loading decodes into a new bitmap and keeps the file's own bytes. Assigning any
 * other graphic clears data_ and sets fromPixels_. SaveToStream then encodes the bitmap at
 * quality_ only when data_ is empty, so a loaded file is written back byte for byte.
 */
#include "classlib/graphics/JpegImage.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "classlib/graphics/JpegCodec.h"

namespace classlib {

TJPEGImage::TJPEGImage() : bitmap_(std::make_unique<TBitmap>()) { bitmap_->SetPixelFormat(pf24bit); }

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::SetCompressionQuality(int quality) {
  // Out-of-range values clamp, e.g. 0 becomes 1 and 150 becomes 100.
  quality = std::clamp(quality, 1, 100);
  if (quality == quality_) return;
  quality_ = quality;
  // Bytes loaded from a file are kept whatever the quality, because they are the file itself.
  if (fromPixels_) data_.clear();  // encode again at the new quality
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) { bitmap_->Draw(canvas, rect); }

void TJPEGImage::LoadFromStream(TStream& stream) {
  std::vector<uint8_t> data = stream.ReadRemaining();
  // Decoded straight into a new bitmap, kept only when the whole file decodes.
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  // The callback runs only after the header passes its checks, so the bitmap is sized once, and
  // the decoder writes straight into its scanlines; if decoding raises, bitmap_ and data_ stay as
  // they were.
  DecodeJpegInto(std::span<const uint8_t>(data), JpegPixelFormat::Bgr24, [&](const JpegImageInfo& info) {
    bitmap->SetSize(info.width, info.height);
    std::vector<uint8_t*> rows(static_cast<size_t>(info.height));
    for (int y = 0; y < info.height; ++y) rows[static_cast<size_t>(y)] = bitmap->ScanLine(y);
    return rows;
  });
  bitmap_ = std::move(bitmap);
  data_ = std::move(data);
  fromPixels_ = false;
  Changed();
}

void TJPEGImage::Encode() {
  const int w = bitmap_->Width();
  const int h = bitmap_->Height();
  // Rows are packed at width x 3 bytes with no padding, so the stride given to EncodeJpeg is
  // rowBytes; width 5 gives 15-byte rows.
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  std::vector<uint8_t> rows(rowBytes * h);
  for (int y = 0; y < h; ++y) std::memcpy(rows.data() + rowBytes * y, bitmap_->ScanLine(y), rowBytes);
  JpegPixels pixels{w, h, JpegPixelFormat::Bgr24, rowBytes, rows};
  data_ = EncodeJpeg(pixels, quality_);
}

void TJPEGImage::SaveToStream(TStream& stream) {
  if (Empty()) return;
  if (data_.empty()) Encode();
  stream.WriteBuffer(data_.data(), static_cast<int64_t>(data_.size()));
}

void TJPEGImage::Assign(const TPersistent* source) {
  if (source == this) return;
  if (!source) {
    bitmap_ = std::make_unique<TBitmap>();
    bitmap_->SetPixelFormat(pf24bit);
    data_.clear();
    fromPixels_ = false;
    Changed();
    return;
  }
  // Another JPEG is copied with its file bytes and quality, so the copy saves exactly what its
  // source would.
  if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(source)) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(jpeg->bitmap_.get());
    bitmap_ = std::move(bitmap);
    data_ = jpeg->data_;
    fromPixels_ = jpeg->fromPixels_;
    quality_ = jpeg->quality_;
    Changed();
    return;
  }
  // Any other graphic becomes 24-bit pixels, and its JPEG bytes are made at the first save.
  if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(graphic);
    bitmap->SetPixelFormat(pf24bit);
    bitmap_ = std::move(bitmap);
    data_.clear();
    fromPixels_ = true;
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

void TJPEGImage::AssignTo(TPersistent* dest) const {
  if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) {
    bitmap->Assign(bitmap_.get());
    return;
  }
  TGraphic::AssignTo(dest);
}

}  // namespace classlib
