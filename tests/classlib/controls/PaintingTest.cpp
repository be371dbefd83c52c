/*
 * Checks how controls paint by having windows draw into an off-screen 32-bit bitmap and then
 * reading single pixels back. DibCanvas owns a memory DC with a top-down DIB selected into it, so
 * Pixel can index the bits row by row. The tests send WM_ERASEBKGND and then WM_PRINTCLIENT to
 * that DC, or call PaintTo on it. TGreedyControl records the viewport origin it was painted with
 * and fills far past its bounds, so one test checks both the origin offset and the clipping.
 * Another test reads the real screen instead, to see a hidden windowless child disappear.
 */
#ifdef _WIN32
#include <gtest/gtest.h>

#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/Shape.h"
#include "ControlsTestSupport.h"

namespace classlib_test {

using namespace classlib;

// A 32-bit memory DC to print windows into.
class DibCanvas {
 public:
  DibCanvas(int width, int height) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is the top line and Pixel can use y *
    // width + x directly.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    // bits_ receives a pointer to the pixel memory, which stays usable as long as bitmap_ exists.
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    // The previous object is kept so the destructor can select it back first, because a bitmap
    // still selected into a DC can't be deleted.
    old_ = SelectObject(dc_, bitmap_);
  }
  ~DibCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  // 0x00RRGGBB of a pixel.
  uint32_t Pixel(int x, int y) const {
    // GDI may batch drawing calls, so flushing makes sure earlier drawing has reached the bits
    // before they are read.
    GdiFlush();
    // Each pixel reads as a 32-bit 0xXXRRGGBB value, and masking drops the top byte; x and y must
    // lie inside the canvas, since nothing checks them.
    return bits_[y * width_ + x] & 0xFFFFFF;
  }

 private:
  int width_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  uint32_t* bits_ = nullptr;
};

// Fills far beyond its own bounds: what lands outside must be clipped.
class TGreedyControl : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  TPoint originSeen{-1, -1};

 protected:
  void Paint() override {
    POINT p;
    // The viewport origin shows where the parent has moved the DC's (0, 0) for this control.
    GetViewportOrgEx(Canvas()->Handle(), &p);
    originSeen = Point(p.x, p.y);
    Canvas()->Brush()->SetColor(clBlue);
    // The rectangle reaches well past the 10x10 bounds, so only clipping keeps the rest of the
    // panel unpainted.
    Canvas()->FillRect(Rect(-100, -100, 1000, 1000));
  }
};

// A white 120x100 panel on the form holding a red 20x20 square at (10, 10).
static std::pair<TPanel*, TShape*> WhitePanelWithRedSquare(TForm* form) {
  auto* panel = new TPanel(form);
  panel->SetBounds(0, 0, 120, 100);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clWhite);
  panel->SetParent(form);
  auto* shape = new TShape(form);
  shape->SetBounds(10, 10, 20, 20);
  shape->Brush()->SetColor(clRed);
  shape->Pen()->SetColor(clRed);
  shape->SetParent(panel);
  return {panel, shape};
}

TEST(Painting, WindowlessChildrenPaintAtTheirOriginAndClipped) {
  FormPtr form = MakeShownForm();
  auto [panel, shape] = WhitePanelWithRedSquare(form.get());
  auto* greedy = new TGreedyControl(form.get());
  greedy->SetBounds(60, 50, 10, 10);
  greedy->SetParent(panel);

  DibCanvas canvas(120, 100);
  // The panel's background is erased first, then its client area is printed, which draws the
  // windowless children into the same DC.
  SendMessageW(panel->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
  SendMessageW(panel->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
  EXPECT_EQ(canvas.Pixel(15, 15), 0xFF0000u);  // the shape, red
  EXPECT_EQ(canvas.Pixel(5, 5), 0xFFFFFFu);    // the panel, white
  EXPECT_EQ(canvas.Pixel(65, 55), 0x0000FFu);  // inside the greedy control
  EXPECT_EQ(canvas.Pixel(59, 55), 0xFFFFFFu);  // just outside it
  // (70, 60) is one past the bottom-right corner, because the 10x10 control at (60, 50) covers
  // columns 60..69 and rows 50..59.
  EXPECT_EQ(canvas.Pixel(70, 60), 0xFFFFFFu);
  // The control was painted with the origin moved to its own top-left corner within the panel.
  EXPECT_EQ(greedy->originSeen, Point(60, 50));
  // The DC comes back as it was given.
  POINT origin;
  GetViewportOrgEx(canvas.Dc(), &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
}

// A windowless control hidden leaves its parent's face on the screen.
TEST(Painting, AHiddenWindowlessControlLeavesItsParentsFace) {
  FormPtr form = MakeShownForm();
  auto [panel, shape] = WhitePanelWithRedSquare(form.get());
  // UpdateWindow carries out any pending paint now, so the screen pixel read afterwards shows the
  // current state.
  UpdateWindow(panel->Handle());
  const auto screenPixel = [&] {
    HDC dc = GetDC(panel->Handle());
    const COLORREF pixel = GetPixel(dc, 15, 15);
    ReleaseDC(panel->Handle(), dc);
    return pixel;
  };
  ASSERT_EQ(screenPixel(), RGB(0xFF, 0, 0));
  // Hiding must invalidate the area the shape covered, so the next UpdateWindow repaints it in the
  // panel's white.
  shape->SetVisible(false);
  UpdateWindow(panel->Handle());
  EXPECT_EQ(screenPixel(), RGB(0xFF, 0xFF, 0xFF));
}

TEST(Painting, PaintToDrawsWindowedChildrenToo) {
  FormPtr form = MakeShownForm();
  auto* outer = new TPanel(form.get());
  outer->SetBounds(0, 0, 100, 80);
  outer->SetBevelOuter(bvNone);
  outer->SetColor(clWhite);
  outer->SetParent(form.get());
  auto* inner = new TPanel(form.get());
  inner->SetBounds(50, 40, 30, 20);
  inner->SetBevelOuter(bvNone);
  inner->SetColor(clLime);
  inner->SetParent(outer);

  DibCanvas canvas(100, 80);
  outer->PaintTo(canvas.Dc(), 0, 0);
  EXPECT_EQ(canvas.Pixel(10, 10), 0xFFFFFFu);
  // The inner panel covers 50..79 by 40..59, so (60, 50) shows lime only if PaintTo also draws
  // windowed children.
  EXPECT_EQ(canvas.Pixel(60, 50), 0x00FF00u);
}

TEST(Painting, PanelCaptionKeepsLineBreaks) {
  FormPtr form = MakeShownForm();
  auto* panel = new TPanel(form.get());
  panel->SetBounds(0, 0, 160, 120);
  panel->SetParent(form.get());
  panel->SetColor(clWhite);
  panel->SetBevelOuter(bvNone);
  panel->Font()->SetColor(clBlack);
  DibCanvas one(160, 120), two(160, 120);
  panel->SetCaption(L"Kliknij");
  panel->PaintTo(one.Dc(), 0, 0);
  // A lone \r separates the two lines here.
  panel->SetCaption(L"Kliknij\robraz");
  panel->PaintTo(two.Dc(), 0, 0);
  // Finds the first and last rows that hold any non-white pixel, leaving a row's scan at its first
  // such pixel; with no text, -1 minus -1 gives 0.
  auto textRows = [](const DibCanvas& c) {
    int first = -1, last = -1;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 160; ++x)
        if (c.Pixel(x, y) != 0xFFFFFFu) {
          if (first < 0) first = y;
          last = y;
          break;
        }
    return last - first;
  };
  // Two lines of text are about twice as tall as one.
  EXPECT_GT(textRows(two), textRows(one) * 3 / 2);
}

}  // namespace classlib_test
#endif
