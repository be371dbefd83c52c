// The background image of a skinned pop-up: the extra line's glyph and its
// caption written upwards from the strip's foot, the whole image mirrored
// for a right-to-left menu, and a region for a border without key pixels.
#include <algorithm>
#include <memory>

#include "classlib/controls/Forms.h"
#include "skin/forms/MenuInfo.h"
#include "skin/forms/SkinMenusLayout.h"
#include "tests/skin/forms/SkinMenusFixture.h"
#include "tests/skin/paint/DcPixels.h"

namespace skin_test {
namespace {

using namespace classlib;

inline constexpr std::uint32_t kExtraLine = 0x2040A0, kExtraFont = 0xFFFF00, kExtraGlyph = 0x10E010;

class MenuBackgroundTest : public SkinMenusFixture {
 protected:
  void SetUp() override {
    SkinMenusFixture::SetUp();
    auto n = [](std::uint32_t pixel) { return std::to_string(static_cast<unsigned>(Ref(pixel))); };
    WriteFile(Skins() / "Extra" / "Options.dat",
              MenuSkinDescription() + "[EXTRALINE]\r\nCOLOR=" + n(kExtraLine) + "\r\nFONTCOLOR=" + n(kExtraFont) +
                  "\r\nSTATES=1\r\n");
    WriteFile(Skins() / "Extra" / "MASTER.BMP", MenuSkinMaster());
    manager_->SetSkinName(L"Extra");
    ASSERT_GE(manager_->GetSkinIndex(L"EXTRALINE"), 0);
  }
  void TearDown() override {
    menus_->MenuSupport().UseExtraLine = false;
    menus_->OnGetMenuExtraLineData = nullptr;
    SkinMenusFixture::TearDown();
  }
  // The extra line asked for with a caption and, when glyphHeight is not
  // 0, a glyph of that height.
  void UseExtraLine(int glyphHeight) {
    menus_->MenuSupport().UseExtraLine = true;
    menus_->MenuSupport().ExtraLineFont()->SetName(L"Tahoma");
    menus_->MenuSupport().ExtraLineFont()->SetSize(14);
    menus_->OnGetMenuExtraLineData = [glyphHeight](TMenuItem*, std::wstring&, std::wstring& caption,
                                                   std::unique_ptr<TBitmap>& glyph, bool& visible) {
      caption = L"Tessarilo";
      visible = true;
      if (!glyphHeight) return;
      glyph = std::make_unique<TBitmap>();
      glyph->SetPixelFormat(pf24bit);
      glyph->SetSize(10, glyphHeight);
      glyph->Canvas()->Brush()->SetColor(static_cast<TColor>(Ref(kExtraGlyph)));
      glyph->Canvas()->FillRect(Rect(0, 0, 10, glyphHeight));
    };
  }
  static std::uint32_t PixelOf(TBitmap* bmp, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(bmp->ScanLine(y))[x] & 0xFFFFFF;
  }
  // The box of the pixels of a colour.
  static RECT BoxOf(TBitmap* bmp, std::uint32_t colour) {
    return skin::paint::testing::ColourBox(bmp->Canvas()->Handle(), RECT{0, 0, bmp->Width(), bmp->Height()},
                                           Ref(colour));
  }
};

}  // namespace

TEST_F(MenuBackgroundTest, TheExtraLinesCaptionRunsUpFromAboveItsGlyphAtTheStripsFoot) {
  constexpr int kWidth = 140, kHeight = 220, kGlyph = 14;
  const int border = menus_->SkinBorderWidth();
  ASSERT_GT(border, 0);
  struct Case {
    int glyph;
    int captionFoot;  // rows between the caption's start and the strip's foot
  };
  for (const Case c : {Case{0, 12}, Case{kGlyph, 12 + kGlyph + 8}}) {
    SCOPED_TRACE(c.glyph);
    skin::ClearMenuCache();
    UseExtraLine(c.glyph);
    TPopupMenu* menu = MakeMenu();
    TMenuItem* item = Add(menu->Items(), L"Pozycja");
    skin::TacMenuInfo* info = menus_->GetMenuInfo(item, kWidth, kHeight);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->HasExtraLine);
    TBitmap* bmp = info->Bmp.get();
    const int stripWidth = menus_->MenuSupport().ExtraLineWidth, stripFoot = kHeight - border;
    EXPECT_EQ(PixelOf(bmp, border + 1, kHeight / 2), kExtraLine);
    const RECT text = BoxOf(bmp, kExtraFont);
    ASSERT_GT(text.right, text.left);
    // Written upwards: taller than wide, in the strip, its foot where the
    // rule puts the text's start (a letter's side bearing above it).
    EXPECT_GT(text.bottom - text.top, 2 * (text.right - text.left));
    EXPECT_GE(text.left, border);
    EXPECT_LE(text.right, border + stripWidth);
    EXPECT_NEAR((text.left + text.right) / 2, border + stripWidth / 2, 3);
    EXPECT_LE(text.bottom, stripFoot - c.captionFoot);
    EXPECT_GE(text.bottom, stripFoot - c.captionFoot - 3);
    if (c.glyph) {
      // The glyph centred on the strip, its foot 12 rows above the strip's.
      const RECT glyph = BoxOf(bmp, kExtraGlyph);
      EXPECT_EQ(glyph.bottom, stripFoot - 12);
      EXPECT_EQ(glyph.bottom - glyph.top, kGlyph);
      EXPECT_EQ(glyph.left - border, (stripWidth - 10) / 2);
    } else {
      EXPECT_EQ(BoxOf(bmp, kExtraGlyph).right, -1);
    }
  }
}

TEST_F(MenuBackgroundTest, ARightToLeftPopupIsTheLeftToRightOneMirrored) {
  constexpr int kWidth = 140, kHeight = 120;
  UseExtraLine(14);
  std::unique_ptr<TForm> owner(New<TForm>(Application));
  auto* menu = New<TPopupMenu>(owner.get());
  auto* item = New<TMenuItem>(owner.get());
  item->SetCaption(L"Pozycja");
  menu->Items()->Add(item);
  const auto previous = skin::SetMiddleEastLocaleSource([] { return true; });
  skin::TacMenuInfo* info = menus_->GetMenuInfo(item, kWidth, kHeight);
  ASSERT_NE(info, nullptr);
  std::unique_ptr<TBitmap> leftToRight(new TBitmap);
  leftToRight->Assign(info->Bmp.get());
  skin::ClearMenuCache();
  owner->SetBiDiMode(bdRightToLeft);
  info = menus_->GetMenuInfo(item, kWidth, kHeight);
  skin::SetMiddleEastLocaleSource(previous);
  ASSERT_NE(info, nullptr);
  TBitmap* rightToLeft = info->Bmp.get();
  // The icon column, the extra line and its glyph stand at the right.
  EXPECT_EQ(PixelOf(rightToLeft, kWidth - 1 - (menus_->SkinBorderWidth() + 1), kHeight / 2), kExtraLine);
  int differ = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) differ += PixelOf(rightToLeft, x, y) != PixelOf(leftToRight.get(), kWidth - 1 - x, y);
  EXPECT_EQ(differ, 0);
}

TEST_F(MenuBackgroundTest, ABorderWithoutKeyPixelsGivesTheWindowTheRectangleLessItsFirstPixel) {
  // The same frame, its corners painted over.
  WriteFile(Skins() / "Square" / "Options.dat", MenuSkinDescription());
  WriteFile(Skins() / "Square" / "MASTER.BMP", skin::testing::Bmp24(48, 12, [](int x, int y) -> std::uint32_t {
              if (x < 12) {
                const int cx = x < 6 ? x : 11 - x, cy = y < 6 ? y : 11 - y;
                return cx < 3 || cy < 3 ? kMenuEdge : kMenuBg;
              }
              return kKey;
            }));
  manager_->SetSkinName(L"Square");
  HWND wnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 100, 60, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(wnd, nullptr);
  TPopupMenu* menu = MakeMenu();
  TMenuItem* item = Add(menu->Items(), L"Pozycja");
  ASSERT_NE(menus_->GetMenuInfo(item, 100, 60, wnd), nullptr);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(wnd, region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  for (const POINT p : {POINT{1, 0}, POINT{0, 1}, POINT{99, 0}, POINT{0, 59}, POINT{99, 59}})
    EXPECT_TRUE(PtInRegion(region, p.x, p.y)) << p.x << "," << p.y;
  EXPECT_FALSE(PtInRegion(region, 100, 30));
  DeleteObject(region);
  DestroyWindow(wnd);
}

}  // namespace skin_test
