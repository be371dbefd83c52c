#pragma once
// The caption text of a skinned title, as forms and dialogs draw it: the
// "CAPTION" item behind the text's box, the title's glow, then the text in
// the colours of its section.
#include <windows.h>

#include <string>

#include "skin/paint/TextGlow_Gdi.h"

namespace classlib {
class TBitmap;
}

namespace skin {

class TsSkinManager;

struct TCaptionTextParams {
  std::wstring Text;
  RECT R{};       // where DrawText places the text
  UINT Flags = 0;  // DrawText flags
  bool Active = false;
  int CaptionIndex = -1;  // the "CAPTION" section; -1 none
  int TitleIndex = -1;    // the title section: its glow
  int TextIndex = -1;     // the section whose font colours the text takes
  bool Glow = true;       // false where the process draws no glow
  TsSkinManager* Manager = nullptr;
};

// Captions are written in the default character set, not their form's
// font's (off unless a program switches it on, for forms whose font names
// a character set the caption font lacks).
bool CaptionsInDefaultCharset();
void SetCaptionsInDefaultCharset(bool value);

// Draws into the pf32bit image in its canvas's font (the caption font).
void PaintCaptionText(classlib::TBitmap* image, paint::TGlowMask& glow, const TCaptionTextParams& p);

}  // namespace skin
