// skingen FOLDER [PREVIEW.BMP]: writes the program's internal skin into
// FOLDER and, when asked, a picture of the skin at work.
// skingen --marker FOLDER: writes the tests' marker skin into FOLDER.
// skingen --exborder FOLDER: writes the tests' extended-border skin into FOLDER.
// skingen --exborder-plain FOLDER: the same skin in its other border mode.
// skingen --caption FOLDER: writes the tests' caption skin into FOLDER.
// skingen --translucent FOLDER: writes the tests' translucent skin into FOLDER.
// skingen --textured FOLDER: writes the tests' textured skin into FOLDER.
// skingen --checkstrip FOLDER: writes the tests' check-strip skin into FOLDER.
#include <cstdio>
#include <cstring>
#include <exception>

#include "tools/skingen/CaptionSkin.h"
#include "tools/skingen/CheckStripSkin.h"
#include "tools/skingen/ExBorderSkin.h"
#include "tools/skingen/MarkerSkin.h"
#include "tools/skingen/SkinGenerator.h"
#include "tools/skingen/TexturedSkin.h"
#include "tools/skingen/TranslucentSkin.h"

int main(int argc, char** argv) {
  const bool marker = argc == 3 && std::strcmp(argv[1], "--marker") == 0;
  const bool caption = argc == 3 && std::strcmp(argv[1], "--caption") == 0;
  const bool translucent = argc == 3 && std::strcmp(argv[1], "--translucent") == 0;
  const bool textured = argc == 3 && std::strcmp(argv[1], "--textured") == 0;
  const bool checkStrip = argc == 3 && std::strcmp(argv[1], "--checkstrip") == 0;
  const bool plain = argc == 3 && std::strcmp(argv[1], "--exborder-plain") == 0;
  if (marker || caption || translucent || textured || checkStrip || plain || (argc == 3 && std::strcmp(argv[1], "--exborder") == 0)) {
    try {
      if (marker) skingen::marker::GenerateMarkerSkin(argv[2]);
      else if (caption) skingen::caption::GenerateCaptionSkin(argv[2]);
      else if (translucent) skingen::translucent::GenerateTranslucentSkin(argv[2]);
      else if (textured) skingen::textured::GenerateTexturedSkin(argv[2]);
      else if (checkStrip) skingen::checkstrip::GenerateCheckStripSkin(argv[2]);
      else
        skingen::exborder::GenerateExBorderSkin(
            argv[2], plain ? skingen::exborder::TBorderMode::Plain : skingen::exborder::TBorderMode::Framed);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "skingen: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: skingen FOLDER [PREVIEW.BMP] | skingen --marker|--exborder|--exborder-plain|--caption|--translucent|--textured|--checkstrip FOLDER\n");
    return 2;
  }
  try {
    skingen::GenerateSkin(argv[1]);
    if (argc == 3) skingen::WriteSkinPreview(argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skingen: %s\n", e.what());
    return 1;
  }
  return 0;
}
