#pragma once
// A windowed control whose client area scrolls over its children: with
// AutoScroll the range of each direction follows the children's extent, the
// window's own scroll bars show where the children reach beyond the client
// area, and moving a bar moves the children.
#include "classlib/controls/ScrollBar.h"
#include "classlib/controls/WinControl.h"

namespace classlib {

class TScrollingWinControl;

// One direction of a scrolling control: a range in pixels (the children's
// extent) and the position the client area is scrolled to.
class TControlScrollBar {
 public:
  TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind) : control_(control), kind_(kind) {}

  TScrollBarKind Kind() const { return kind_; }
  int Range() const { return range_; }
  int Position() const { return position_; }
  // Scrolls the client area; kept within 0 .. range - client extent.
  void SetPosition(int value);
  // Pixels of one line step.
  int Increment() const { return increment_; }
  void SetIncrement(int value) { increment_ = value; }
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // The bar shows now: its range is longer than the client extent.
  bool IsScrollBarVisible() const { return shown_; }

 private:
  friend class TScrollingWinControl;
  TScrollingWinControl* control_;
  TScrollBarKind kind_;
  int range_ = 0;
  int position_ = 0;
  int increment_ = 8;
  bool visible_ = true;
  bool shown_ = false;
};

class TScrollingWinControl : public TWinControl {
 public:
  explicit TScrollingWinControl(TComponent* owner);

  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value);
  TControlScrollBar* HorzScrollBar() { return &horz_; }
  TControlScrollBar* VertScrollBar() { return &vert_; }
  // Moves the non-aligned children by (dx, dy) and repaints the client area.
  void ScrollBy(int dx, int dy);
  // Recomputes the ranges from the children and shows or hides the bars.
  void UpdateScrollBars();

 protected:
  void WndProc(TMessage& message) override;
  void AlignControls(TControl* control, TRect& rect) override;
  void Resize() override;

 private:
  friend class TControlScrollBar;
  void ScrollTo(TControlScrollBar& bar, int position);
  void ApplyBar(TControlScrollBar& bar, int clientExtent);
  void Scroll(TControlScrollBar& bar, WPARAM wParam);
  int ChildExtent(TScrollBarKind kind) const;

  TControlScrollBar horz_{this, sbHorizontal};
  TControlScrollBar vert_{this, sbVertical};
  bool autoScroll_ = false;
  bool updating_ = false;
};

}  // namespace classlib
