// The program file carries its own icon, the way Explorer and the taskbar
// look for it: one icon group whose images are the four sizes of the watch,
// 32-bit with alpha.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <set>
#include <vector>

#include "tests/e2e/ProgramProcess.h"

namespace {

#pragma pack(push, 2)
struct GroupIconEntry {
  BYTE Width, Height, ColorCount, Reserved;
  WORD Planes, BitCount;
  DWORD BytesInRes;
  WORD Id;
};
struct GroupIconDir {
  WORD Reserved, Type, Count;
  GroupIconEntry Entries[1];
};
#pragma pack(pop)

BOOL CALLBACK CountName(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Width, bits per pixel and whether any pixel's alpha byte is neither 0 nor
// 255 (soft edges) of an icon's colour bitmap.
struct IconFacts {
  int Width = 0, Bits = 0;
  bool SoftAlpha = false;
};
IconFacts FactsOf(HICON icon) {
  IconFacts facts;
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return facts;
  BITMAP bm{};
  if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bm, &bm)) {
    facts.Width = bm.bmWidth;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, info.hbmColor, 0, bm.bmHeight, pixels.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    facts.Bits = bm.bmBitsPixel;
    for (DWORD p : pixels) facts.SoftAlpha = facts.SoftAlpha || (p >> 24 != 0 && p >> 24 != 255);
  }
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return facts;
}

TEST(ProgramIcon, TheProgramFileHasOneIconWithFourSizesOfThirtyTwoBitsWithAlpha) {
  e2e::ProgramFolder folder;
  const std::wstring exe = folder.ExePath();
  // What Explorer asks first: how many icons the file has.
  EXPECT_EQ(ExtractIconExW(exe.c_str(), -1, nullptr, nullptr, 0), 1u);
  HICON large = nullptr, small = nullptr;
  ASSERT_EQ(ExtractIconExW(exe.c_str(), 0, &large, &small, 1), 2u);
  EXPECT_EQ(FactsOf(large).Width, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(FactsOf(small).Width, GetSystemMetrics(SM_CXSMICON));
  DestroyIcon(large);
  DestroyIcon(small);

  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  int groups = 0;
  EnumResourceNamesW(module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, CountName, reinterpret_cast<LONG_PTR>(&groups));
  EXPECT_EQ(groups, 1);
  HRSRC found = FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14));
  ASSERT_NE(found, nullptr);
  auto* dir = static_cast<const GroupIconDir*>(LockResource(LoadResource(module, found)));
  ASSERT_NE(dir, nullptr);
  ASSERT_EQ(dir->Count, 4);
  std::set<int> sizes;
  for (int i = 0; i < dir->Count; ++i) {
    const GroupIconEntry& e = dir->Entries[i];
    const int side = e.Width == 0 ? 256 : e.Width;
    SCOPED_TRACE(side);
    sizes.insert(side);
    EXPECT_EQ(e.BitCount, 32);
    // Each image loads as an icon of its size with a real alpha channel.
    HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(e.Id), MAKEINTRESOURCEW(3) /* RT_ICON */);
    ASSERT_NE(image, nullptr);
    auto* bits = static_cast<BYTE*>(LockResource(LoadResource(module, image)));
    HICON icon = CreateIconFromResourceEx(bits, SizeofResource(module, image), TRUE, 0x00030000, side, side, 0);
    ASSERT_NE(icon, nullptr);
    const IconFacts facts = FactsOf(icon);
    EXPECT_EQ(facts.Width, side);
    EXPECT_EQ(facts.Bits, 32);
    EXPECT_TRUE(facts.SoftAlpha);
    DestroyIcon(icon);
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 256}));
  FreeLibrary(module);
}

}  // namespace
