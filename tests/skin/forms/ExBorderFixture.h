#pragma once
// Forms under the generated extended-border skins (a title taller than the
// system caption, a frame narrower than the system's, in either border
// mode), with what the border window shows recorded, and the real mouse to
// click where things are drawn.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "classlib/menus/Menus.h"
#include "skin/forms/BorderForm.h"
#include "tests/skin/forms/ExBorderSkinFiles.h"
#include "tests/skin/forms/LayeredPushRecorder.h"
#include "tests/skin/forms/MoveLoopWatch.h"
#include "tests/skin/forms/SkinnedFormFixture.h"
#include "tests/support/BuiltFiles.h"
#include "tests/support/RealInput.h"
#include "tools/skingen/ExBorderSkin.h"

namespace skin_test {

// Real input, routed by the system by the cursor's place.
using test_support::ClickAt;
using test_support::PumpFor;

class ExBorderFixture : public SkinnedFormFixture {
 protected:
  // The skin, MAXHEIGHT set to maxHeight (0: the skin's own).
  void UseExBorderSkin(bool plain, int maxHeight = 0) {
    std::wstring name = plain ? L"ExBorderPlain" : L"ExBorder";
    if (maxHeight) name += std::to_wstring(maxHeight);
    UseEditedExBorderSkin(name, plain, [maxHeight](std::string& options) {
      if (!maxHeight) return;
      const std::string key = "MAXHEIGHT=" + std::to_string(exb::kMaxHeight);
      ASSERT_NE(options.find(key), std::string::npos);
      options.replace(options.find(key), key.size(), "MAXHEIGHT=" + std::to_string(maxHeight));
    });
  }
  // The skin with its description changed by EDIT, loaded as NAME.
  void UseEditedExBorderSkin(const std::wstring& name, bool plain, const std::function<void(std::string&)>& edit) {
    CopyExBorderSkin(Skins() / name, plain);
    const std::filesystem::path file = Skins() / name / "Options.dat";
    std::string options;
    {
      std::ifstream in(file, std::ios::binary);
      options.assign(std::istreambuf_iterator<char>(in), {});
    }
    edit(options);
    std::ofstream(file, std::ios::binary) << options;
    manager_->SetExtendedBorders(true);
    manager_->SetSkinName(name);
    Pump();
  }
  skin::TacBorderForm* Border() const { return provider_->BorderForm(); }
  // A menu bar of one item ("Plik", with a sub-item) on the form.
  void AddBar() {
    auto* menu = classlib::New<classlib::TMainMenu>(form_.get());
    auto* item = classlib::New<classlib::TMenuItem>(form_.get());
    item->SetCaption(L"Plik");
    item->Add(classlib::New<classlib::TMenuItem>(form_.get()));
    menu->Items()->Add(item);
    form_->SetMenu(menu);
    Pump();
  }
  HWND BorderWnd() const { return Border() ? Border()->BorderWindow() : nullptr; }
  static RECT RectOf(HWND wnd) {
    RECT r{};
    GetWindowRect(wnd, &r);
    return r;
  }
  // The client's rectangle on the screen, as the system has it.
  RECT ScreenClient() const {
    RECT c{};
    GetClientRect(Wnd(), &c);
    MapWindowPoints(Wnd(), HWND_DESKTOP, reinterpret_cast<POINT*>(&c), 2);
    return c;
  }
  void Activate() {
    SetForegroundWindow(Wnd());
    SetActiveWindow(Wnd());
    Pump();
  }
  // The border window's last picture, pushed anew (an empty one when none was).
  const TPushedFrame* BorderPicture() {
    static const TPushedFrame none;
    if (!Border()) return &none;
    Border()->UpdateExBorders(true, 255);
    for (auto it = recorder_.Frames.rbegin(); it != recorder_.Frames.rend(); ++it)
      if (it->Wnd == BorderWnd()) return &*it;
    return &none;
  }
  // The bounding box (screen) of the picture's pixels that match.
  static RECT Find(const TPushedFrame& f, const std::function<bool(std::uint32_t)>& match, RECT within = {0, 0, -1, -1}) {
    return ScreenBoxOf(f, match, within);
  }
  // The centre of a box found; far off the screen for none, where a click reaches nothing.
  static POINT Centre(const RECT& r) {
    if (r.right <= r.left) return POINT{-10000, -10000};
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The picture's pixel under a screen point.
  static std::uint32_t PixelAt(const TPushedFrame& f, int x, int y) { return f.At(x - f.Rect.left, y - f.Rect.top); }

  // The skin's title (of the colour Title) ends on the row above the client
  // the system gives the form; its text lies on the title's line, CENTEROFFSET
  // below its middle, its big glyphs on the BITOP line.
  void ExpectTheTitleAboveTheClient(std::uint32_t title) {
    ASSERT_NE(BorderWnd(), nullptr);
    const TPushedFrame* f = BorderPicture();
    const RECT client = ScreenClient();
    const int x = client.left + (client.right - client.left) * 3 / 5;
    // The title's column: title colour for exactly the skin's title height.
    for (int y = client.top - exb::kTitleHeight; y < client.top; ++y)
      ASSERT_EQ(PixelAt(*f, x, y) & 0xFFFFFF, title) << "row " << y - client.top;
    EXPECT_NE(PixelAt(*f, x, client.top - exb::kTitleHeight - 1) & 0xFFFFFF, title);
    const int captionTop = client.top - exb::kTitleHeight;
    // (The text right of the icon, which has white pixels too.)
    const RECT text = Find(*f, [](std::uint32_t p) { return p == 0xFFFFFF; },
                           RECT{client.left + 24 - f->Rect.left, 0, f->Width, f->Height});
    ASSERT_GT(text.bottom, text.top);
    EXPECT_NEAR((text.top + text.bottom) / 2, captionTop + exb::kTitleHeight / 2 + exb::kCenterOffset, 2);
    // (The glyphs' pictures have a transparent first row.)
    const RECT close = Find(*f, CloseGlyph);
    ASSERT_GT(close.bottom, close.top);
    EXPECT_EQ(close.top, captionTop + exb::kBiTop + 1);
    EXPECT_LE(close.right, RectOf(Wnd()).right);
  }

  // The client's edges show the form's face, not the title or the frame
  // beside them in the picture.
  void ExpectTheFaceToTheClientsEdges() {
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    Pump();
    RECT c{};
    GetClientRect(Wnd(), &c);
    HDC dc = GetDC(Wnd());
    const COLORREF face = RGB(exb::kFormColour >> 16, (exb::kFormColour >> 8) & 0xFF, exb::kFormColour & 0xFF);
    const POINT edges[] = {{c.right / 2, 0}, {0, c.bottom / 2}, {c.right - 1, c.bottom / 2}, {c.right / 2, c.bottom - 1}};
    for (const POINT& p : edges) EXPECT_EQ(GetPixel(dc, p.x, p.y), face) << p.x << "," << p.y;
    ReleaseDC(Wnd(), dc);
    // And the window's region shows them.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(Wnd(), region) != ERROR) {
      const RECT window = RectOf(Wnd());
      for (POINT p : edges) {
        ClientToScreen(Wnd(), &p);
        EXPECT_TRUE(PtInRegion(region, p.x - window.left, p.y - window.top)) << p.x << "," << p.y;
      }
    }
    DeleteObject(region);
  }

  // A real press on a transparent pixel of the caption band (over the
  // title) goes to the window below, and drags nothing.
  void ExpectAClearPixelToLetThePressThrough() {
    const TPushedFrame* f = BorderPicture();
    const RECT client = ScreenClient();
    const RECT before = RectOf(Wnd());
    POINT clear{-1, -1};
    const RECT m = Border()->Margins();
    for (int y = 0; y < client.top - exb::kTitleHeight - f->Rect.top && clear.x < 0; ++y)
      for (int x = m.left - exb::kAlignOffset; x < f->Width - m.right + exb::kAlignOffset; ++x)
        if ((f->At(x, y) >> 24) == 0) {
          clear = POINT{f->Rect.left + x, f->Rect.top + y};
          break;
        }
    ASSERT_GE(clear.x, 0);
    EXPECT_EQ(Border()->HitTest(clear), -1);
    HWND below = MakeWindowBelow();
    TMoveLoopWatch watch;
    ClickAt(clear);
    EXPECT_EQ(watch.Loops(), 0);
    const RECT after = RectOf(Wnd());
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(PressesBelow(), 1);
    DestroyWindow(below);
  }

  // A window under everything, over the whole screen, counting its presses.
  static int& PressesBelow() {
    static int presses = 0;
    return presses;
  }
  static HWND MakeWindowBelow() {
    WNDCLASSW cls{};
    cls.lpfnWndProc = [](HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (msg == WM_LBUTTONDOWN || msg == WM_NCLBUTTONDOWN) ++PressesBelow();
      return DefWindowProcW(wnd, msg, wParam, lParam);
    };
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"TessariloTestBelow";
    RegisterClassW(&cls);
    PressesBelow() = 0;
    HWND below = CreateWindowExW(WS_EX_NOACTIVATE, cls.lpszClassName, L"", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                 GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, cls.hInstance, nullptr);
    SetWindowPos(below, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return below;
  }

  TLayeredPushRecorder recorder_;
};

}  // namespace skin_test

namespace skin_test {

// What the screen shows of a form with a border window, as a picture: the
// border window's last picture blended over a checkerboard, and inside it
// what the form's own window shows (its region: the client, the menu line).
inline void SaveBorderedForm(const TPushedFrame& frame, HWND form, const std::wstring& file) {
  const int w = frame.Width, h = frame.Height;
  std::unique_ptr<classlib::TBitmap> out(skin::paint::NewBitmap32(w, h));
  RECT window{};
  GetWindowRect(form, &window);
  const int ww = window.right - window.left, wh = window.bottom - window.top;
  std::unique_ptr<classlib::TBitmap> own(skin::paint::NewBitmap32(ww, wh));
  HDC dc = GetWindowDC(form);
  BitBlt(own->Canvas()->Handle(), 0, 0, ww, wh, dc, 0, 0, SRCCOPY);
  ReleaseDC(form, dc);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const bool hasRegion = GetWindowRgn(form, region) != ERROR;
  // What the border window's region leaves of its picture.
  HRGN shown = CreateRectRgn(0, 0, 0, 0);
  const bool cut = frame.Wnd && GetWindowRgn(frame.Wnd, shown) != ERROR;
  GdiFlush();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(out->ScanLine(y));
    for (int x = 0; x < w; ++x) {
      const int fx = x + frame.Rect.left - window.left, fy = y + frame.Rect.top - window.top;
      if (fx >= 0 && fy >= 0 && fx < ww && fy < wh && (!hasRegion || PtInRegion(region, fx, fy))) {
        row[x] = 0xFF000000u | (reinterpret_cast<const std::uint32_t*>(own->ScanLine(fy))[fx] & 0xFFFFFF);
        continue;
      }
      const std::uint32_t checker = ((x / 8 + y / 8) % 2) ? 0xC8C8C8u : 0xFFFFFFu;
      const std::uint32_t p = cut && !PtInRegion(shown, x, y) ? 0u : frame.At(x, y);
      const int a = static_cast<int>(p >> 24) * frame.Alpha / 255;
      std::uint32_t mixed = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const int s = static_cast<int>((p >> shift) & 0xFF) * frame.Alpha / 255;
        const int b = static_cast<int>((checker >> shift) & 0xFF);
        mixed |= static_cast<std::uint32_t>(std::min(255, s + b * (255 - a) / 255)) << shift;
      }
      row[x] = mixed;
    }
  }
  DeleteObject(region);
  DeleteObject(shown);
  test_support::SavePng(out.get(), file);
}

}  // namespace skin_test
