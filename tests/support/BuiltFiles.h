#pragma once
// Files the build makes for the tests (packed skins, generated skin folders)
// and the source folder. Their absolute paths are compiled into one small
// file only: a path on every test file's command line would keep the
// compiler cache of one clone from serving another.
namespace testfiles {

const char* InternalSkinFile();  // the program's own packed skin
const char* InternalSkinDir();   // the same skin's folder
const char* MarkerSkinFile();    // one flat colour per section
const char* MarkerGradientSkinFile();  // the same, its dialog a gradient across its width
const char* MarkerPlainTicksSkinFile();  // the same, its track bar without tick masks
const char* MarkerNoTrackBarSkinFile();  // the same without the track bar's section
const char* MarkerColoursSkinFile();  // the same, its global, text and selection colours all distinct
const char* CaptionSkinFile();   // caption glow, "CAPTION" and "TITLEBAR"
const char* TranslucentSkinFile();  // half-transparent controls, a gradient panel
const char* TexturedSkinFile();  // masked textures, a translucent form that gives its font
const char* CheckStripSkinFile();  // check glyphs that leave ImageCount at 0
const char* ExborderSkinDir();   // the extended-border skin's folder
const char* ExborderPlainSkinDir();  // the same skin in its other border mode
const char* SourceDir();         // the repository's root

}  // namespace testfiles
