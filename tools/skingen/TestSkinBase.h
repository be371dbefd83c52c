#pragma once
// What the small skins of the tests share: the GLOBALINFO keys they start
// with and their caption buttons (close, also alone; maximize, also
// restore; minimize), 16 x 14 in three frames.
#include "tools/skingen/MaskAtlas.h"
#include "tools/skingen/OptionsFile.h"

namespace skingen {

void SetTestSkinGlobals(TOptionsFile& options, const char* description, unsigned colour, int borderWidth);
void AddTestTitleButtons(TMaskAtlas& atlas, unsigned closeColour);
// An opaque section of flat colours, normal and hot.
void SetTestSection(TOptionsFile& options, const char* name, int states, unsigned colour, unsigned hotColour,
                    unsigned font, unsigned hotFont);

}  // namespace skingen
