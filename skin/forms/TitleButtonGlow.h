#pragma once
// The glow around a hot caption button that is painted at once (not faded).
#include <windows.h>

namespace skin {

class TsSkinManager;

// Opens the glow of a minimize, maximize or close button (HITCODE 8, 9, 20)
// when WANTED and the skin's BICONMINGLOW, BICONMAXGLOW or BICONCLOSEGLOW
// is at least 1: the mask MASKINDEX's name + "GLOW" of GLOBALINFO, with that
// button's glow margin, around SCREEN (the button on the screen), above
// OWNER; a glow GLOWID holds already stays. Otherwise closes the glow GLOWID
// holds (back to -1).
void UpdateTitleButtonGlow(TsSkinManager* manager, int& glowId, int hitCode, int maskIndex, const RECT& screen,
                           HWND owner, bool wanted);

}  // namespace skin
