/*
 * Implements the behaviour shared by every graphic: the size limit for untrusted pixel data,
 * change and progress notification, conversion to a bitmap by drawing, and file loading and saving
 * through streams. Changed sets the modified flag before calling OnChange, and both clipboard
 * defaults raise. ReadData and WriteData frame LoadFromStream and SaveToStream with a 4-byte
 * little-endian count, the block a stored picture uses.
 */
#include "classlib/graphics/Graphic.h"

#include <string>

#include "classlib/core/FileStream.h"
#include "classlib/core/Filer.h"
#include "classlib/graphics/Bitmap.h"

namespace classlib {

void CheckImageSize(int64_t width, int64_t height, int bitsPerPixel) {
  if (width < 0 || height < 0) throw EInvalidGraphic(L"Invalid image size");
  // Computed in 64 bits so huge sides cannot wrap: 10000 x 10000 at 32 bits is 400,000,000 bytes,
  // over the 268,435,456-byte limit, and raises EGraphicTooLarge.
  const uint64_t stride = ((static_cast<uint64_t>(width) * static_cast<uint64_t>(bitsPerPixel) + 31) / 32) * 4;
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF || stride * static_cast<uint64_t>(height) > kMaxGraphicPixelBytes)
    throw EGraphicTooLarge(L"Image of " + std::to_wstring(width) + L" x " + std::to_wstring(height) +
                          L" pixels is too large (more than 256 MiB of pixels)");
}

void TGraphic::SetSize(int, int) {}

void TGraphic::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Changed();
}

void TGraphic::SetModified(bool value) {
  // Setting true goes through Changed, so OnChange fires; clearing does not notify.
  if (value) Changed();
  else modified_ = false;
}

void TGraphic::Changed() {
  modified_ = true;
  if (onChange_) onChange_(this);
}

void TGraphic::Progress(TProgressStage stage, uint8_t percentDone, bool redrawNow, const TRect& r,
                        const std::wstring& msg) {
  if (onProgress_) onProgress_(this, stage, percentDone, redrawNow, r, msg);
}

void TGraphic::AssignTo(TPersistent* dest) const {
  auto* bitmap = dynamic_cast<TBitmap*>(dest);
  if (!bitmap) {
    TPersistent::AssignTo(dest);
    return;
  }
  TBitmap result;
  // The white fill shows through wherever the graphic draws nothing, such as its transparent
  // parts.
  result.SetPixelFormat(pf24bit);
  result.SetSize(Width(), Height());
  if (!Empty()) {
    TCanvas* canvas = result.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(Rect(0, 0, Width(), Height()));
    canvas->Draw(0, 0, const_cast<TGraphic*>(this));  // drawing changes nothing of the graphic
  }
  // The picture is built in a local bitmap and then assigned, so the destination receives it
  // through its own Assign.
  bitmap->Assign(&result);
}

void TGraphic::LoadFromFile(const std::wstring& fileName) {
  TFileStream stream(fileName, fmOpenRead);
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::wstring& fileName) {
  TFileStream stream(fileName, fmCreate);
  SaveToStream(stream);
}

void TGraphic::SaveToClipboardFormat(UINT&, HANDLE&, HPALETTE&) {
  throw EInvalidGraphic(L"This picture has no clipboard format");
}

void TGraphic::LoadFromClipboardFormat(UINT, HANDLE, HPALETTE) {
  throw EInvalidGraphic(L"Unsupported clipboard format");
}

namespace {

uint32_t ReadBlockSize(TStream& stream) {
  uint8_t prefix[4];
  stream.ReadBuffer(prefix, 4);
  const uint32_t size = prefix[0] | (prefix[1] << 8) | (prefix[2] << 16) | (static_cast<uint32_t>(prefix[3]) << 24);
  // Checked before allocating, so a forged count cannot make the block larger than the data that
  // remains.
  if (size > stream.Size() - stream.Position()) throw EInvalidGraphic(L"Picture data is truncated");
  return size;
}

void ReadSizedBlock(TStream& stream, TMemoryStream& block) {
  const uint32_t size = ReadBlockSize(stream);
  block.SetSize(size);
  stream.ReadBuffer(block.Memory(), size);
  // Rewound so the loader reads the block from its start.
  block.SetPosition(0);
}

}  // namespace

std::unique_ptr<TStream> OpenSizedBlock(TStream& stream) {
  // A read-only memory view is sliced rather than copied; the seek moves the outer stream past the
  // block, just as ReadSizedBlock's read does.
  if (auto* view = dynamic_cast<TReadOnlyMemoryStream*>(&stream)) {
    const uint32_t size = ReadBlockSize(stream);
    const auto at = static_cast<size_t>(stream.Position());
    stream.Seek(size, TSeekOrigin::soCurrent);
    return std::make_unique<TReadOnlyMemoryStream>(view->Bytes().substr(at, size));
  }
  auto block = std::make_unique<TMemoryStream>();
  ReadSizedBlock(stream, *block);
  return block;
}

void WriteSizedBlock(TStream& stream, const TMemoryStream& block) {
  const auto size = static_cast<uint32_t>(block.Bytes().size());
  const uint8_t prefix[4] = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                             static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)};
  stream.WriteBuffer(prefix, 4);
  stream.WriteBuffer(block.Bytes().data(), size);
}

void TGraphic::ReadData(TStream& stream) { LoadFromStream(*OpenSizedBlock(stream)); }

void TGraphic::WriteData(TStream& stream) {
  TMemoryStream block;
  SaveToStream(block);
  WriteSizedBlock(stream, block);
}

void TGraphic::DefineProperties(TFiler& filer) {
  filer.DefineBinaryProperty(
      L"Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, !Empty());
}

}  // namespace classlib
