#pragma once
// The form's own scroll bars drawn by the skin: an auto-scrolling form gets
// a scroll-bar adapter over its window, made by the adapters' layer through
// the services filled at start-up.
#include <windows.h>

#include <functional>
#include <memory>

#include "skin/forms/CtrlAdapter.h"

namespace skin {

class TacFormScrollBars : public TacAdaptedWindow {
 public:
  // The bar's thickness while it shows, else 0.
  virtual int HorzBarSize() const = 0;
  virtual int VertBarSize() const = 0;
  // Reads the window's scroll information again, painting the bars with Repaint.
  virtual void Refresh(bool repaint) = 0;
  // Paints the bars into a DC laid out as the window (a print of the form).
  virtual void PaintTo(HDC dc) = 0;
};

struct TacFormScrollServices {
  std::function<std::unique_ptr<TacFormScrollBars>(HWND form, TsSkinManager* manager, TsCommonData* skinData)> Make;
  // The system's flat scroll bars of the window: off while the skin draws
  // the bars (Skinned), back on when it stops.
  std::function<void(HWND form, bool skinned)> FlatScrollBars;
};
TacFormScrollServices& FormScrollServices();

}  // namespace skin
