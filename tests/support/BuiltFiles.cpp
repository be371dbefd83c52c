/*
 * Hands each test the absolute path of a file or folder the build produces, or the source root, by
 * returning a macro defined outside this file, so only this file is compiled with those paths.
 * Each function takes no input and has no state.
 */
#include "tests/support/BuiltFiles.h"

namespace testfiles {

const char* InternalSkinFile() { return TESSARILO_INTERNAL_SKIN_FILE; }
const char* InternalSkinDir() { return TESSARILO_INTERNAL_SKIN_DIR; }
const char* MarkerSkinFile() { return TESSARILO_MARKER_SKIN_FILE; }
const char* MarkerGradientSkinFile() { return TESSARILO_MARKER_GRADIENT_SKIN_FILE; }
const char* MarkerPlainTicksSkinFile() { return TESSARILO_MARKER_PLAIN_TICKS_SKIN_FILE; }
const char* MarkerNoTrackBarSkinFile() { return TESSARILO_MARKER_NO_TRACKBAR_SKIN_FILE; }
const char* MarkerColoursSkinFile() { return TESSARILO_MARKER_COLOURS_SKIN_FILE; }
const char* CaptionSkinFile() { return TESSARILO_CAPTION_SKIN_FILE; }
const char* TranslucentSkinFile() { return TESSARILO_TRANSLUCENT_SKIN_FILE; }
// TexturedSectionsTest's fixture loads its skin from this path through SkinFile.
const char* TexturedSkinFile() { return TESSARILO_TEXTURED_SKIN_FILE; }
const char* CheckStripSkinFile() { return TESSARILO_CHECKSTRIP_SKIN_FILE; }
const char* ExborderSkinDir() { return TESSARILO_EXBORDER_SKIN_DIR; }
const char* ExborderPlainSkinDir() { return TESSARILO_EXBORDER_PLAIN_SKIN_DIR; }
const char* SourceDir() { return TESSARILO_SOURCE_DIR; }

}  // namespace testfiles
