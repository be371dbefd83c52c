/*
 * Wraps an enhanced metafile handle as a graphic. Loading checks the header record before handing
 * the bytes to GDI, saving asks GDI for them back, and drawing plays the records stretched to the
 * given rectangle. The size starts as the recorded frame in reference-device pixels, and SetSize
 * may replace it. Clear releases the handle and zeroes the size; SetHandle and Assign go through
 * it, so the old handle is deleted before a new one is held.
 */
#include "classlib/graphics/Metafile.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "classlib/graphics/Canvas.h"

namespace classlib {

namespace {

[[noreturn]] void Invalid(const wchar_t* why) { throw EInvalidGraphic(std::wstring(L"Invalid metafile: ") + why); }

// The recorded frame (hundredths of a millimetre) in the reference device's pixels.
void FrameSize(HENHMETAFILE metafile, int& width, int& height) {
  ENHMETAHEADER header{};
  width = height = 0;
  // An unreadable header, or one with a zero or negative physical size, leaves the size 0 x 0 and
  // avoids dividing by zero.
  if (!GetEnhMetaFileHeader(metafile, sizeof header, &header) || header.szlMillimeters.cx <= 0 ||
      header.szlMillimeters.cy <= 0)
    return;
  const auto pixels = [](LONG hundredths, LONG devicePixels, LONG deviceMillimetres) {
    // Example: a frame 2540 hundredths (25.4 mm) wide on a device 1920 pixels across 508 mm gives
    // 2540 x 1920 / 50800 = 96 pixels.
    return static_cast<int>(std::lround(static_cast<double>(hundredths) * devicePixels / (deviceMillimetres * 100.0)));
  };
  width = pixels(header.rclFrame.right - header.rclFrame.left, header.szlDevice.cx, header.szlMillimeters.cx);
  height = pixels(header.rclFrame.bottom - header.rclFrame.top, header.szlDevice.cy, header.szlMillimeters.cy);
}

}  // namespace

TMetafile::~TMetafile() { Clear(); }

void TMetafile::Clear() {
  if (handle_) DeleteEnhMetaFile(handle_);
  handle_ = nullptr;
  width_ = height_ = 0;
}

void TMetafile::SetSize(int width, int height) {
  // Only the reported size changes; Draw still stretches to whatever rectangle it is given.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Changed();
}

void TMetafile::SetHandle(HENHMETAFILE metafile) {
  if (metafile == handle_) return;
  Clear();
  handle_ = metafile;
  if (handle_) FrameSize(handle_, width_, height_);
  Changed();
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) {
  if (!handle_) return;
  const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  PlayEnhMetaFile(canvas.Handle(), handle_, &r);
}

void TMetafile::LoadFromStream(TStream& stream) {
  // The header's record: type 1, size, bounds, frame, signature, version, file size.
  constexpr size_t kHeaderBytes = 52;
  std::vector<uint8_t> data(kHeaderBytes);
  if (stream.Read(data.data(), kHeaderBytes) != static_cast<int64_t>(kHeaderBytes)) Invalid(L"the data is truncated");
  uint32_t type = 0, signature = 0, bytes = 0;
  // The type is at offset 0, the signature at 40 and the total byte count at 48, copied out with
  // memcpy rather than read through a cast pointer.
  std::memcpy(&type, data.data(), 4);
  std::memcpy(&signature, data.data() + 40, 4);
  std::memcpy(&bytes, data.data() + 48, 4);
  if (type != EMR_HEADER || signature != ENHMETA_SIGNATURE || bytes < kHeaderBytes) Invalid(L"no metafile header");
  // The declared size is bounded before the buffer grows to it, so a forged header cannot ask for
  // a huge allocation.
  if (bytes > kMaxGraphicPixelBytes) Invalid(L"the file is too large");
  data.resize(bytes);
  // bytes is at least kHeaderBytes here, so the remainder is never negative.
  const auto rest = static_cast<int64_t>(bytes - kHeaderBytes);
  if (stream.Read(data.data() + kHeaderBytes, rest) != rest) Invalid(L"the data is truncated");
  // Nothing of the graphic changes until GDI accepts the bytes, so each failure above leaves the
  // old handle and size in place.
  HENHMETAFILE metafile = SetEnhMetaFileBits(bytes, data.data());
  if (!metafile) Invalid(L"the records cannot be read");
  SetHandle(metafile);
}

void TMetafile::SaveToStream(TStream& stream) {
  if (!handle_) return;
  // The first call asks for the size and the second copies; a zero size or a short copy writes
  // nothing.
  const UINT bytes = GetEnhMetaFileBits(handle_, 0, nullptr);
  std::vector<uint8_t> data(bytes);
  if (bytes && GetEnhMetaFileBits(handle_, bytes, data.data()) == bytes)
    stream.WriteBuffer(data.data(), static_cast<int64_t>(bytes));
}

void TMetafile::Assign(const TPersistent* source) {
  if (source == this) return;
  if (!source) {
    SetHandle(nullptr);
    return;
  }
  if (const auto* metafile = dynamic_cast<const TMetafile*>(source)) {
    // The copy is made before Clear, and the source's size, including one set by SetSize, is taken
    // as it is instead of being worked out again from the frame.
    HENHMETAFILE copy = metafile->handle_ ? CopyEnhMetaFileW(metafile->handle_, nullptr) : nullptr;
    Clear();
    handle_ = copy;
    width_ = metafile->width_;
    height_ = metafile->height_;
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

}  // namespace classlib
