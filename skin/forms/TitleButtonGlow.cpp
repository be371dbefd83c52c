/*
 * Opens a glow around a hot minimize, maximize or close button when the skin gives that button a
 * glow size, and otherwise closes it, keeping the glow's id in the caller's variable between
 * calls.
 */
#include "skin/forms/TitleButtonGlow.h"

#include "skin/forms/ProviderDC.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/GlowWindows_Gdi.h"

namespace skin {

void UpdateTitleButtonGlow(TsSkinManager* manager, int& glowId, int hitCode, int maskIndex, const RECT& screen,
                           HWND owner, bool wanted) {
  // Any other hit code, or no manager, leaves the size at 0, so no glow opens and any held one is
  // closed.
  int size = 0, margin = 0;
  if (manager) {
    const TsSkinData& data = manager->SkinData();
    switch (hitCode) {
      case HTCLOSE: size = data.BICloseGlow, margin = data.BICloseGlowMargin; break;
      case HTMAXBUTTON: size = data.BIMaxGlow, margin = data.BIMaxGlowMargin; break;
      case HTMINBUTTON: size = data.BIMinGlow, margin = data.BIMinGlowMargin; break;
      default: break;
    }
  }
  const TsMaskData* mask = MaskAt(manager, maskIndex);
  if (wanted && size >= 1 && mask) {
    // A glow the id still names stays as it is instead of opening a second one.
    if (glowId >= 0 && paint::GlowWindow(glowId)) return;
    glowId = paint::OpenGlow(TRect{screen.left, screen.top, screen.right, screen.bottom},
                             TRect{0, 0, screen.right - screen.left, screen.bottom - screen.top}, L"GLOBALINFO", manager,
                             owner, 255, margin, mask->PropertyName + L"GLOW");
    return;
  }
  if (glowId >= 0) paint::CloseGlow(glowId);
  glowId = -1;
}

}  // namespace skin
