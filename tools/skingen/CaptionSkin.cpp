/*
 * Builds the caption test skin by setting the global and section options and painting each border
 * and title-bar mask into one atlas. The atlas is then packed, each entry's packed place is stored
 * as the option under its own section and key, and the folder is written. The order is Pack, then
 * Entries, then WriteSkinFolder, so the stored mask values describe the packed atlas.
 */
#include "tools/skingen/CaptionSkin.h"

#include "tools/skingen/MaskAtlas.h"
#include "tools/skingen/OptionsFile.h"
#include "tools/skingen/SkinGenerator.h"
#include "tools/skingen/SkinSections.h"
#include "tools/skingen/TestSkinBase.h"

namespace skingen::caption {

namespace {

TFramePainter Flat(unsigned colour, int width, int height) {
  // Frame f is filled solid with colour + f, e.g. the title bar's frame 1 is 0xC000C1, so a test
  // can tell the frames apart by colour.
  return [=](TLayer& layer, int frame) {
    layer.Fill(RoundRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0),
               Rgb(colour + static_cast<unsigned>(frame)));
  };
}

}  // namespace

void GenerateCaptionSkin(const std::filesystem::path& folder) {
  TOptionsFile options;
  TMaskAtlas atlas(128);
  SetTestSkinGlobals(options, "Caption skin for tests", kFormColour, kFrameWidth);
  AddTestTitleButtons(atlas, 0xE02020);
  const TBorderWidths frame{kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth};
  // Both sections get the same two-frame border mask and colours, so forms and dialogs show the
  // same frame.
  for (const char* name : {"FORM", "DIALOG"}) {
    SetTestSection(options, name, 2, kFormColour, kFormColour, 0, 0);
    atlas.AddBorder(name, "BORDERSMASK", 12, 12, 2, frame, 0, Flat(kFrameColour, 12, 12));
  }
  const TBorderWidths bar{kTitleBarBorder, kTitleBarBorder, kTitleBarBorder, kTitleBarBorder};
  atlas.AddBorder("FORM", "TITLEBAR", kTitleBarWidth, kTitleBarHeight, 2, bar, 0,
                  Flat(kTitleBarColour, kTitleBarWidth, kTitleBarHeight));
  SetTestSection(options, "FORMTITLE", 2, kTitleColour, kTitleHotColour, kTitleFont, kTitleHotFont);
  options.Set("FORMTITLE", "HGSIZE", kHotGlowSize);
  options.Set("FORMTITLE", "HGCOL", SkinColour(kHotGlowColour));
  options.Set("FORMTITLE", "GSIZE", kGlowSize);
  options.Set("FORMTITLE", "GCOL", SkinColour(kGlowColour));
  SetTestSection(options, "CAPTION", 2, kCaptionColour, kCaptionHotColour, kTitleFont, kTitleHotFont);
  atlas.Pack();
  // Each packed mask is written back under the section and key it was added with.
  for (const TMaskEntry& e : atlas.Entries()) options.Set(e.section, e.key, MaskValue(e));
  WriteSkinFolder(folder, options, atlas);
}

}  // namespace skingen::caption
