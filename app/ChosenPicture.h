#pragma once
// A picture file the user chose, read straight into its fit to the picture
// box. The common kinds go a row at a time from their reader into the fit:
// JPEG and BMP hold no whole picture at all, PNG only the reader's own
// decoded form of it; any other kind the picture class knows takes the
// general road through a whole 32-bit copy.
#include <cstdint>
#include <string>

#include "app/picture/CardPictureFit.h"

namespace app {

// A file that starts as a BMP does is read as one whatever its name; others
// by their extension. Raises the reader's error or EPictureFit.
TFittedPicture ReadFittedPicture(const std::wstring& fileName, std::int32_t box = kPictureBoxSize);

}  // namespace app
