// skingen FOLDER [PREVIEW.BMP]: writes the program's internal skin into
// FOLDER and, when asked, a picture of the skin at work.
// skingen --marker FOLDER: writes the tests' marker skin into FOLDER.
// skingen --marker-gradient FOLDER: the same skin with a gradient dialog.
// skingen --marker-colours FOLDER: the same skin with distinct global, text
//   and selection colours.
// skingen --marker-without ITEM[,ITEM...] FOLDER: the marker skin without
//   the named sections ("TRACKBAR") or masks ("TRACKBAR/TICKHORZ").
// skingen --exborder FOLDER: writes the tests' extended-border skin into FOLDER.
// skingen --exborder-plain FOLDER: the same skin in its other border mode.
// skingen --caption FOLDER: writes the tests' caption skin into FOLDER.
// skingen --translucent FOLDER: writes the tests' translucent skin into FOLDER.
// skingen --textured FOLDER: writes the tests' textured skin into FOLDER.
// skingen --checkstrip FOLDER: writes the tests' check-strip skin into FOLDER.
#include <cstdio>
#include <cstring>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "tools/skingen/CaptionSkin.h"
#include "tools/skingen/CheckStripSkin.h"
#include "tools/skingen/ExBorderSkin.h"
#include "tools/skingen/MarkerSkin.h"
#include "tools/skingen/SkinGenerator.h"
#include "tools/skingen/TexturedSkin.h"
#include "tools/skingen/TranslucentSkin.h"

namespace {

std::vector<std::string> CommaList(const char* text) {
  std::vector<std::string> items;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) items.push_back(item);
  return items;
}

// Writes the skin the arguments ask for; false for arguments it does not know.
bool Generate(int argc, char** argv) {
  const auto option = [&](const char* name, int count) { return argc == count && std::strcmp(argv[1], name) == 0; };
  if (option("--marker", 3)) skingen::marker::GenerateMarkerSkin(argv[2]);
  else if (option("--marker-gradient", 3)) skingen::marker::GenerateMarkerSkin(argv[2], {.gradientDialog = true});
  else if (option("--marker-colours", 3)) skingen::marker::GenerateMarkerSkin(argv[2], {.distinctColours = true});
  else if (option("--marker-without", 4)) skingen::marker::GenerateMarkerSkin(argv[3], {.without = CommaList(argv[2])});
  else if (option("--caption", 3)) skingen::caption::GenerateCaptionSkin(argv[2]);
  else if (option("--translucent", 3)) skingen::translucent::GenerateTranslucentSkin(argv[2]);
  else if (option("--textured", 3)) skingen::textured::GenerateTexturedSkin(argv[2]);
  else if (option("--checkstrip", 3)) skingen::checkstrip::GenerateCheckStripSkin(argv[2]);
  else if (option("--exborder", 3))
    skingen::exborder::GenerateExBorderSkin(argv[2], skingen::exborder::TBorderMode::Framed);
  else if (option("--exborder-plain", 3))
    skingen::exborder::GenerateExBorderSkin(argv[2], skingen::exborder::TBorderMode::Plain);
  else if ((argc == 2 || argc == 3) && argv[1][0] != '-') {
    skingen::GenerateSkin(argv[1]);
    if (argc == 3) skingen::WriteSkinPreview(argv[2]);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (Generate(argc, argv)) return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skingen: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: skingen FOLDER [PREVIEW.BMP] | skingen --marker|--marker-gradient|--marker-colours|--exborder|--exborder-plain|--caption|"
               "--translucent|--textured|--checkstrip FOLDER | skingen --marker-without ITEM[,ITEM...] FOLDER\n");
  return 2;
}
