// Skinned menus under the test skins the generator makes, none of which has
// a section for menus: a pop-up shows the skin's own colour and writes in
// its font colour, a selected item shows the selection colours, and the
// items of a form's bar let the form show through them.
#include <fstream>
#include <iterator>
#include <vector>

#include "classlib/core/Utf8.h"
#include "classlib/menus/Menus.h"
#include "tests/skin/forms/SkinMenusFixture.h"
#include "tests/skin/forms/SkinnedFormFixture.h"
#include "tests/skin/paint/GlyphInk.h"
#include "tools/skingen/CaptionSkin.h"
#include "tools/skingen/TexturedSkin.h"
#include "tools/skingen/TranslucentSkin.h"

namespace skin_test {
namespace {

using namespace classlib;

std::uint32_t Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

constexpr std::uint32_t kSystem = 0xFFFFFFFF;  // the system's selection colours

struct TFixtureSkin {
  const wchar_t* name;
  const char* (*file)();
  std::uint32_t colour, fontColour;        // GLOBALINFO's, as pixels
  std::uint32_t selection, selectionFont;  // "SELECTION"'s hot state, else kSystem
  std::uint32_t boxChecked;                // GLOBALINFO's check glyph, 0 for none
};

const TFixtureSkin kSkins[] = {
    {L"Caption", testfiles::CaptionSkinFile, skingen::caption::kFormColour, 0, kSystem, kSystem, 0},
    {L"Translucent", testfiles::TranslucentSkinFile, skingen::translucent::kFormColour,
     skingen::translucent::kFontColour, 0x2020A0 + 0x101010, skingen::translucent::kFontColour,
     skingen::translucent::kBoxChecked},
    {L"Textured", testfiles::TexturedSkinFile, skingen::textured::kFormColour, 0, kSystem, kSystem, 0},
};

void StorePackedSkin(const fs::path& skins, const TFixtureSkin& skin) {
  std::ifstream in(skin.file(), std::ios::binary);
  std::ofstream out(skins / (std::wstring(skin.name) + L".asz"), std::ios::binary);
  out << in.rdbuf();
}

// How many pixels of the window's rectangle have exactly that colour.
int CountInWindow(HWND wnd, const RECT& r, std::uint32_t colour) {
  int count = 0;
  HDC dc = GetWindowDC(wnd);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) count += Pixel(GetPixel(dc, x, y)) == colour;
  ReleaseDC(wnd, dc);
  return count;
}

class MenusWithoutMenuSections : public SkinMenusFixture {};

TEST_F(MenusWithoutMenuSections, APopupTakesTheSkinsColoursAndTheSelectionColours) {
  for (const TFixtureSkin& skin : kSkins) {
    SCOPED_TRACE(WideToUtf8(skin.name));
    const bool system = skin.selection == kSystem;
    const std::uint32_t highlight = system ? Pixel(GetSysColor(COLOR_HIGHLIGHT)) : skin.selection;
    const std::uint32_t highlightText = system ? Pixel(GetSysColor(COLOR_HIGHLIGHTTEXT)) : skin.selectionFont;
    StorePackedSkin(Skins(), skin);
    manager_->SetSkinName(skin.name);
    ASSERT_EQ(manager_->SkinName(), skin.name);
    for (const wchar_t* section : {L"MAINMENU", L"MENUITEM"})
      ASSERT_LT(manager_->GetSkinIndex(section), 0) << WideToUtf8(section);
    ASSERT_EQ(manager_->GetSkinIndex(L"SELECTION") < 0, system);
    TPopupMenu* menu = MakeMenu();
    Add(menu->Items(), L"Wklej");
    Add(menu->Items(), L"-");
    Add(menu->Items(), L"Zdefiniuj");
    Add(menu->Items(), L"Zaznaczona")->SetChecked(true);
    TMenuItem* radio = Add(menu->Items(), L"Po 5 latach");
    radio->SetRadioItem(true);
    radio->SetChecked(true);
    menus_->HookPopupMenu(menu, true);
    struct Seen {
      std::uint32_t frame = 0, background = 0, lastBackground = 0, hotBackground = 0, otherBackground = 0;
      int ink = 0, hotInk = 0, uncheckedMark = 0, checkMark = 0, radioMark = 0;
      bool region = true;
    } seen;
    // The text of the first item: right of the glyph column.
    auto textOf = [&](HWND wnd) {
      RECT r = ItemRect(wnd, menu_.get(), 0);
      r.left += 2 + 16 + 2 * 2 + 8;
      return r;
    };
    TOpenMenuScript script;
    script.open = [&](HWND wnd) {
      const RECT first = ItemRect(wnd, menu_.get(), 0), last = ItemRect(wnd, menu_.get(), 2);
      const int midY = (first.top + first.bottom) / 2;
      seen.frame = MenuPixel(wnd, 1, midY);
      seen.background = MenuPixel(wnd, first.right - 3, midY);
      seen.lastBackground = MenuPixel(wnd, last.right - 3, (last.top + last.bottom) / 2);
      seen.ink = CountInWindow(wnd, textOf(wnd), skin.fontColour);
      // The glyph column of an unchecked, a checked and a checked radio item:
      // the skin's check glyph, else a mark in the text's colour.
      const std::uint32_t mark = skin.boxChecked ? skin.boxChecked : skin.fontColour;
      auto column = [&](int position) {
        RECT r = ItemRect(wnd, menu_.get(), position);
        r.right = r.left + 2 + 16;
        return CountInWindow(wnd, r, mark);
      };
      seen.uncheckedMark = column(2);
      seen.checkMark = column(3);
      seen.radioMark = column(4);
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      seen.region = GetWindowRgn(wnd, region) != ERROR;
      DeleteObject(region);
    };
    script.hot = [&](HWND wnd) {
      const RECT first = ItemRect(wnd, menu_.get(), 0), last = ItemRect(wnd, menu_.get(), 2);
      seen.hotBackground = MenuPixel(wnd, first.right - 3, (first.top + first.bottom) / 2);
      seen.otherBackground = MenuPixel(wnd, last.right - 3, (last.top + last.bottom) / 2);
      seen.hotInk = CountInWindow(wnd, textOf(wnd), highlightText);
    };
    ASSERT_TRUE(ShowMenu(menu_.get(), script));
    EXPECT_EQ(seen.frame, skin.colour);
    EXPECT_EQ(seen.background, skin.colour);
    EXPECT_EQ(seen.lastBackground, skin.colour);
    EXPECT_GT(seen.ink, 5);
    EXPECT_EQ(seen.uncheckedMark, 0);
    EXPECT_GT(seen.checkMark, 5);
    EXPECT_GT(seen.radioMark, 5);
    EXPECT_EQ(seen.hotBackground, highlight);
    EXPECT_EQ(seen.otherBackground, skin.colour);
    EXPECT_GT(seen.hotInk, 5);
    EXPECT_FALSE(seen.region);  // no menu section, no shape of its own
    skin::ClearMenuCache();
  }
}

// A skin without check glyphs marks a checked item with a tick and a radio
// item with a dot, also where the system has no symbol face to draw them.
TEST_F(MenusWithoutMenuSections, ChecksShowATickAndADotWithoutTheSymbolFaces) {
  const TFixtureSkin& skin = kSkins[0];
  ASSERT_EQ(skin.boxChecked, 0u);
  StorePackedSkin(Skins(), skin);
  manager_->SetSkinName(skin.name);
  ASSERT_EQ(manager_->SkinName(), skin.name);
  const TMissingSymbolFaces without;
  TPopupMenu* menu = MakeMenu();
  Add(menu->Items(), L"Zaznaczona")->SetChecked(true);
  TMenuItem* radio = Add(menu->Items(), L"Po 5 latach");
  radio->SetRadioItem(true);
  radio->SetChecked(true);
  menus_->HookPopupMenu(menu, true);
  std::vector<TInk> marks;
  TOpenMenuScript script;
  script.open = [&](HWND wnd) {
    HDC dc = GetWindowDC(wnd);
    for (int i = 0; i < 2; ++i) {
      const RECT r = ItemRect(wnd, menu, i);
      // The glyph column, left of the caption; the mark in the text's colour.
      marks.push_back(InkOf(
          2 + 16 + 2, r.bottom - r.top,
          [&](int x, int y) { return Pixel(GetPixel(dc, r.left + x, r.top + y)) == skin.fontColour ? 0 : 0xFFFFFF; },
          3 * 255 / 2));
    }
    ReleaseDC(wnd, dc);
  };
  ASSERT_TRUE(ShowMenu(menu, script));
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_TRUE(IsTick(marks[0])) << Picture(marks[0]);
  EXPECT_TRUE(IsDot(marks[1])) << Picture(marks[1]);
}

// A form's bar under a skin without "MENUITEM" or "MENULINE": each item
// shows the form under it (a texture here) and writes in the form's font
// colour; a selected one shows the selection colours.
class BarWithoutMenuSections : public SkinnedFormFixture {};

TEST_F(BarWithoutMenuSections, ItemsShowTheFormUnderThemAndASelectedOneTheSelection) {
  StorePackedSkin(Skins(), kSkins[2]);
  manager_->SetSkinName(kSkins[2].name);
  manager_->SetSkinnedPopups(true);
  Pump();
  ASSERT_LT(manager_->GetSkinIndex(L"MENUITEM"), 0);
  ASSERT_LT(manager_->GetSkinIndex(L"MENULINE"), 0);
  MakeForm(bsSizeable, false);
  auto* bar = New<TMainMenu>(form_.get());
  auto* file = New<TMenuItem>(form_.get());
  file->SetCaption(L"Plik");
  file->Add(New<TMenuItem>(form_.get()));
  bar->Items()->Add(file);
  form_->SetMenu(bar);
  Show();
  provider_->SkinData()->BGChanged = true;
  provider_->PaintNonClientArea();
  ASSERT_TRUE(provider_->MenuLineVisible());
  RECT r{}, window{};
  ASSERT_TRUE(GetMenuItemRect(Wnd(), GetMenu(Wnd()), 0, &r));
  GetWindowRect(Wnd(), &window);
  OffsetRect(&r, -window.left, -window.top);
  const TBitmap* line = provider_->MenuLineImage();
  ASSERT_NE(line, nullptr);
  const POINT lineOrigin = provider_->MenuLineOrigin(), origin = provider_->ImageOrigin();
  auto linePixel = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(const_cast<TBitmap*>(line)->ScanLine(y - lineOrigin.y))[x - lineOrigin.x] &
           0xFFFFFFu;
  };
  auto imagePixel = [&](int x, int y) { return Pixel(ImagePixel(x + origin.x, y + origin.y)); };
  auto look = [&](int& same, int& ink, std::uint32_t inkColour) {
    same = ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        same += imagePixel(x, y) == linePixel(x, y);
        ink += imagePixel(x, y) == inkColour;
      }
  };
  const int area = (r.right - r.left) * (r.bottom - r.top);
  int same = 0, ink = 0;
  look(same, ink, skingen::textured::kFormFont);
  EXPECT_GT(same, area * 3 / 4);  // all but the text
  EXPECT_GT(ink, 5);
  provider_->RepaintMenuItem(file, r, TOwnerDrawState{odSelected});
  const std::uint32_t highlight = Pixel(GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(imagePixel(r.left, r.top), highlight);
  EXPECT_EQ(imagePixel(r.right - 1, r.bottom - 1), highlight);
  look(same, ink, Pixel(GetSysColor(COLOR_HIGHLIGHTTEXT)));
  EXPECT_GT(ink, 5);
}

}  // namespace
}  // namespace skin_test
