#ifdef _WIN32
// The skinned title bars show the program's own icon: the watch the program
// file carries, not the system's default window icon.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "AppTestFolder.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/controls/ProgramIcons.h"
#include "skin/forms/sSkinProvider.h"

namespace app_test {

using namespace classlib;

// An icon's pixels at `side` x `side`, top row first, as DrawIconEx leaves
// them on black with the alpha channel kept apart.
struct IconPixels {
  std::vector<DWORD> Colour;
};
IconPixels PixelsOf(HICON icon, int side) {
  IconPixels pixels;
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return pixels;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = side;
  bi.bmiHeader.biHeight = -side;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  pixels.Colour.assign(static_cast<size_t>(side) * side, 0);
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, info.hbmColor, 0, side, pixels.Colour.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return pixels;
}

// The image of the program's icon group drawn for `side` pixels, as the
// resources hold it.
HICON ProgramIconImage(int side) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC group = FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
  if (!group) return nullptr;
  auto* dir = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
  const int id = LookupIconIdFromDirectoryEx(dir, TRUE, side, side, 0);
  HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3) /* RT_ICON */);
  if (!image) return nullptr;
  return CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(module, image))),
                                  SizeofResource(module, image), TRUE, 0x00030000, side, side, 0);
}

using ProgramIconTest = AppTestFolder;
using ProgramWindowIconsTest = MainAndAboutFolder;

// The width of an icon's image.
int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return 0;
  BITMAP bm{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return bm.bmWidth;
}

// True when `icon` is one of the program's icon group, drawn for its size.
::testing::AssertionResult IsProgramIcon(HICON icon) {
  if (!icon) return ::testing::AssertionFailure() << "no icon";
  const int side = IconWidth(icon);
  HICON own = ProgramIconImage(side);
  if (!own) return ::testing::AssertionFailure() << "the group has no image for " << side;
  const bool same = PixelsOf(icon, side).Colour == PixelsOf(own, side).Colour;
  DestroyIcon(own);
  if (!same) return ::testing::AssertionFailure() << "the " << side << "-pixel icon is not the program's";
  return ::testing::AssertionSuccess();
}

// The taskbar, Alt+Tab and other programs read a window's icon from the
// window (WM_GETICON) or its class, not from what the skin draws.
TEST_F(ProgramWindowIconsTest, TheMainAndAboutWindowsAndTheApplicationsWindowCarryTheProgramsIcon) {
  const HWND windows[] = {MainWindow().Handle(), About().Handle(), Application->Handle()};
  for (HWND window : windows) {
    SCOPED_TRACE(static_cast<int>(reinterpret_cast<INT_PTR>(window)));
    for (WPARAM kind : {ICON_BIG, ICON_SMALL, ICON_SMALL2}) {
      SCOPED_TRACE(kind);
      EXPECT_TRUE(IsProgramIcon(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0))));
    }
  }
  EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageW(windows[0], WM_GETICON, ICON_BIG, 0))),
            GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageW(windows[0], WM_GETICON, ICON_SMALL, 0))),
            GetSystemMetrics(SM_CXSMICON));
  for (HWND form : {windows[0], windows[1]})
    EXPECT_TRUE(IsProgramIcon(reinterpret_cast<HICON>(GetClassLongPtrW(form, GCLP_HICON))));
}

TEST_F(ProgramIconTest, TheMainWindowsSkinnedTitleShowsTheProgramsWatchIcon) {
  const int side = GetSystemMetrics(SM_CXSMICON);
  // The program file's own small icon, not a stand-in for files without one.
  ASSERT_NE(classlib::ProgramSmallIcon(), nullptr);
  ASSERT_NE(classlib::ProgramLargeIcon(), nullptr);
  HICON own = ProgramIconImage(side);
  ASSERT_NE(own, nullptr);
  const IconPixels expected = PixelsOf(own, side);
  DestroyIcon(own);
  EXPECT_EQ(PixelsOf(classlib::ProgramSmallIcon()->Handle(), side).Colour, expected.Colour);

  app::TForm1& form = Form();
  form.Show();
  SendMessageW(form.Handle(), WM_NCACTIVATE, TRUE, 0);
  SendMessageW(form.Handle(), WM_NCPAINT, 1, 0);
  TBitmap* cache = form.sSkinProvider1->SkinData()->CacheBmp();
  ASSERT_FALSE(cache->Empty());
  const RECT icon = form.sSkinProvider1->IconRect();
  ASSERT_EQ(icon.right - icon.left, side);
  ASSERT_EQ(icon.bottom - icon.top, side);
  if (const char* folder = std::getenv("TESSARILO_PICTURES_DIR")) {
    const std::wstring dir(folder, folder + std::strlen(folder));
    cache->SaveToFile(dir + L"\\main-title-icon.bmp");
  }
  // Every opaque pixel of the watch lands unchanged in the title's icon
  // area; the see-through ones keep the title behind.
  int opaque = 0, mismatched = 0;
  for (int y = 0; y < side; ++y) {
    const auto* row = reinterpret_cast<const DWORD*>(cache->ScanLine(icon.top + y));
    for (int x = 0; x < side; ++x) {
      const DWORD want = expected.Colour[static_cast<size_t>(y) * side + x];
      if (want >> 24 != 255) continue;
      ++opaque;
      if ((row[icon.left + x] & 0xFFFFFF) != (want & 0xFFFFFF)) ++mismatched;
    }
  }
  EXPECT_GT(opaque, side * side / 3);
  EXPECT_EQ(mismatched, 0);
}

// Without an icon of the form's or the application window's, a caption icon
// taller than the small size is the program's large icon drawn smaller.
TEST_F(ProgramIconTest, ATallCaptionIconIsTheProgramsLargeIconDrawnSmaller) {
  constexpr int kSide = 18;  // taller than the small size, inside the caption
  const HWND app = Application->Handle();
  // The application window without icons, for this test only.
  struct TakenIcons {
    HWND app;
    LRESULT small, big;
    LONG_PTR classIcon, classSmall;
    ~TakenIcons() {
      SetClassLongPtrW(app, GCLP_HICON, classIcon);
      SetClassLongPtrW(app, GCLP_HICONSM, classSmall);
      SendMessageW(app, WM_SETICON, ICON_SMALL, small);
      SendMessageW(app, WM_SETICON, ICON_BIG, big);
    }
  } taken{app, SendMessageW(app, WM_SETICON, ICON_SMALL, 0), SendMessageW(app, WM_SETICON, ICON_BIG, 0),
          SetClassLongPtrW(app, GCLP_HICON, 0), SetClassLongPtrW(app, GCLP_HICONSM, 0)};
  ASSERT_EQ(SendMessageW(app, WM_GETICON, ICON_SMALL2, 0), 0);
  app::TForm1& form = Form();
  form.sSkinProvider1->TitleIcon()->SetWidth(kSide);
  form.sSkinProvider1->TitleIcon()->SetHeight(kSide);
  form.Show();
  form.sSkinProvider1->SkinData()->BGChanged = true;
  form.sSkinProvider1->PaintNonClientArea();
  const RECT icon = form.sSkinProvider1->IconRect();
  ASSERT_EQ(icon.bottom - icon.top, kSide);
  ASSERT_GE(icon.top, 0);
  TBitmap* cache = form.sSkinProvider1->SkinData()->CacheBmp();
  // The large and the small image each drawn at that size on black.
  const auto drawn = [](TIcon* source) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf32bit);
    bmp.SetSize(kSide, kSide);
    DrawIconEx(bmp.Canvas()->Handle(), 0, 0, source->Handle(), kSide, kSide, 0, nullptr, DI_NORMAL);
    GdiFlush();
    std::vector<DWORD> pixels;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) pixels.push_back(reinterpret_cast<const DWORD*>(bmp.ScanLine(y))[x] & 0xFFFFFF);
    return pixels;
  };
  const std::vector<DWORD> large = drawn(classlib::ProgramLargeIcon()), small = drawn(classlib::ProgramSmallIcon());
  int likeLarge = 0, likeSmall = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const DWORD shown = reinterpret_cast<const DWORD*>(cache->ScanLine(icon.top + y))[icon.left + x] & 0xFFFFFF;
      likeLarge += shown == large[static_cast<size_t>(y) * kSide + x];
      likeSmall += shown == small[static_cast<size_t>(y) * kSide + x];
    }
  EXPECT_GT(likeLarge, likeSmall + 20);
}

}  // namespace app_test
#endif
