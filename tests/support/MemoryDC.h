#pragma once
// A memory DC over a screen-compatible bitmap, for printing windows into.
#include <windows.h>

namespace test_support {

class MemoryDC {
 public:
  MemoryDC(int width, int height) : width_(width), height_(height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bmp_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bmp_);
  }
  ~MemoryDC() {
    SelectObject(dc_, old_);
    DeleteObject(bmp_);
    DeleteDC(dc_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  HDC Handle() const { return dc_; }
  // Every pixel in one colour.
  void Fill(COLORREF colour) {
    RECT all{0, 0, width_, height_};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bmp_;
  HGDIOBJ old_;
};

// A screen-compatible bitmap of one colour; the caller deletes it.
inline HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
  MemoryDC dc(width, height);
  HBITMAP bmp = CreateCompatibleBitmap(dc.Handle(), width, height);
  HGDIOBJ old = SelectObject(dc.Handle(), bmp);
  RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc.Handle(), &all, brush);
  DeleteObject(brush);
  SelectObject(dc.Handle(), old);
  return bmp;
}

}  // namespace test_support
