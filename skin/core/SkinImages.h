#pragma once
// Decoding the images of a skin into 32-bit bitmaps, with no platform
// graphics: BMP files (palette images of 1, 4 and 8 bits, the 4- and 8-bit
// ones also run-length encoded; 16, 24 and 32 bits, 16 and 32 also with
// their own channel masks) and JPEG textures. The data is untrusted; every
// failure raises ESkinImageError.
#include <cstdint>
#include <memory>
#include <string_view>

#include "bitmap/Bmp32.h"
#include "classlib/core/Exception.h"
#include "classlib/core/Stream.h"

namespace skin {

CLASSLIB_EXCEPTION(ESkinImageError, classlib::Exception);

// A BMP file. Pixels of files below 32 bits, and of 32-bit files whose
// channel masks are not the usual ones, get alpha 255, except those of the
// key colour, which get alpha 0 so that they still match it; any other
// 32-bit file keeps its alpha. PNG data goes through the library's PNG reader
// (DecodeSkinPng).
std::shared_ptr<bmp32::TCustomBitmap32> DecodeSkinBitmap(std::string_view bytes);
// The same, read from the stream's start; its Size must be cheap (an
// inflating entry tells the size its container declares).
std::shared_ptr<bmp32::TCustomBitmap32> DecodeSkinBitmap(classlib::TStream& stream);

// A JPEG file, every pixel with alpha 255.
std::shared_ptr<bmp32::TCustomBitmap32> DecodeSkinJpeg(std::string_view bytes);

// Sets every pixel 0x00FFFFFF (white with alpha 0) to 0: older skins drew
// their see-through pixels white, which would show as a light fringe where
// an edge is scaled or blended.
void ClearTransparentWhiteRow(std::uint32_t* row, std::int32_t count);
void ClearTransparentWhite(bmp32::TCustomBitmap32& bmp);

}  // namespace skin
