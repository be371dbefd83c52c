#pragma once
// The program's own icon: the watch face drawn for each size Windows asks an
// icon file for (title bars 16, Alt+Tab and the taskbar 32 and 48, Explorer's
// large views 256), 32-bit with alpha, and the ICO file that carries them.
#include <array>
#include <vector>

#include "tools/glyphgen/FormComposer.h"
#include "tools/skingen/Layer.h"

namespace glyphgen {

inline constexpr std::array<int, 4> kAppIconSizes = {16, 32, 48, 256};

skingen::TLayer AppIconPicture(int size);
// An ICO file with one image per layer (square, 1 to 256 pixels): 32-bit
// DIBs with their AND mask, the 256-pixel one as PNG, as Windows stores it.
TBytes EncodeIco(const std::vector<skingen::TLayer>& images);
// All sizes of the program's icon in one file.
TBytes AppIconFile();

}  // namespace glyphgen
