#ifdef _WIN32
// The program's pop-up menus drawn in its internal skin: shown for real,
// read back from their windows, and written as pictures on request.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "AppTestFolder.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/menus/Clipboard.h"
#include "classlib/menus/MenusFont.h"
#include "skin/forms/MenuInfo.h"
#include "skin/forms/MenuScrollStrips.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/support/Contrast.h"
#include "tests/support/Pictures.h"

namespace app_test {

using namespace classlib;

// Runs `open` (which shows a menu) and hands the open menu's window to
// `look`, then to `hot` after the keyboard selected the first item.
struct TMenuLook {
  std::function<void(HWND)> look, hot;
  int downs = 1;  // keys down before `hot` looks
  int limit = 40;  // ticks before the menu is closed in any case
  int ticks = 0;
  bool seen = false;
};
TMenuLook* g_look = nullptr;

void CALLBACK LookAtMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  TMenuLook& l = *g_look;
  ++l.ticks;
  const HWND wnd = FindWindowW(L"#32768", nullptr);
  if (l.ticks > l.limit) {
    KillTimer(nullptr, timer);
    EndMenu();
    return;
  }
  if (!wnd || !IsWindowVisible(wnd)) return;
  UpdateWindow(wnd);
  if (!l.seen) {
    l.seen = true;
    if (l.look) l.look(wnd);
    PostMessageW(wnd, WM_KEYDOWN, l.hot ? VK_DOWN : VK_ESCAPE, 0);
  } else if (l.hot && --l.downs > 0) {
    PostMessageW(wnd, WM_KEYDOWN, VK_DOWN, 0);
  } else if (l.hot) {
    l.hot(wnd);
    l.hot = nullptr;
    PostMessageW(wnd, WM_KEYDOWN, VK_ESCAPE, 0);
  }
}

bool ShowAndLook(const std::function<void()>& open, TMenuLook& look) {
  g_look = &look;
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, LookAtMenu);
  open();
  KillTimer(nullptr, timer);
  g_look = nullptr;
  return look.seen;
}

// The open menu's window as a 32-bit image.
std::unique_ptr<TBitmap> Capture(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(r.right - r.left, r.bottom - r.top);
  HDC dc = GetWindowDC(wnd);
  BitBlt(bmp->Canvas()->Handle(), 0, 0, bmp->Width(), bmp->Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(wnd, dc);
  return bmp;
}

void SavePicture(HWND wnd, const wchar_t* name) {
  const std::wstring dir = test_support::PicturesDir();
  if (dir.empty()) return;
  test_support::SavePng(Capture(wnd).get(), dir + L"\\" + name);
}

std::uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class SkinnedMenusTest : public AppTestFolder {
 protected:
  void SetUp() override {
    AppTestFolder::SetUp();
    Clipboard().Clear();
    skin::ClearMenuCache();
  }
  // The main window at the screen's corner, its skinned menus active.
  app::TForm1& Window() {
    app::TForm1& f = Form();
    f.SetBounds(0, 0, f.Width(), f.Height());
    menus_ = skin::SkinableMenusOf(f.sSkinManager1);
    EXPECT_TRUE(menus_ && menus_->Active());
    return f;
  }
  void TearDown() override {
    skin::ClearMenuCache();
    Clipboard().Clear();
    AppTestFolder::TearDown();
  }
  skin::TsSkinableMenus* menus_ = nullptr;
};

TEST_F(SkinnedMenusTest, CalibreMenuShowsSixColumnsWithTheGapsFilled) {
  app::TForm1& f = Window();
  f.zdefiniuj21Click(nullptr);  // the default list file
  int mismatches = -1, checked = 0, columns = 0;
  TMenuLook look;
  look.look = [&](HWND wnd) {
    const skin::TacMenuInfo* info = skin::FindMenuInfo(wnd);
    if (!info || !info->Bmp) return;
    auto shot = Capture(wnd);
    SavePicture(wnd, L"menu-calibre.png");
    const POINT offset = [&] {
      POINT o{0, 0};
      RECT w{};
      ClientToScreen(wnd, &o);
      GetWindowRect(wnd, &w);
      return POINT{o.x - w.left, o.y - w.top};
    }();
    RECT w{};
    GetWindowRect(wnd, &w);
    mismatches = 0;
    TMenuItem* items = f.PopupMenu14->Items();
    // Below the last item of every short column and in the gap left of
    // every column break, the window shows the pop-up's background.
    for (int i = 0; i < items->Count(); ++i) {
      RECT r{};
      GetMenuItemRect(nullptr, f.PopupMenu14->Handle(), static_cast<UINT>(i), &r);
      OffsetRect(&r, -w.left, -w.top);
      std::vector<POINT> points;
      if (items->Items(i)->Break() != mbNone) {
        ++columns;
        points.push_back(POINT{r.left - 2, (r.top + r.bottom) / 2});
      }
      if (i + 1 < items->Count() && items->Items(i + 1)->Break() != mbNone)
        points.push_back(POINT{(r.left + r.right) / 2, r.bottom + 6});
      for (const POINT& p : points) {
        ++checked;
        const COLORREF want = static_cast<COLORREF>(info->Bmp->Canvas()->Pixels(p.x, p.y));
        const COLORREF got = static_cast<COLORREF>(shot->Canvas()->Pixels(p.x, p.y));
        if (Rgb(want) != Rgb(got)) ++mismatches;
      }
    }
    (void)offset;
  };
  bool handled = false;
  ASSERT_TRUE(ShowAndLook([&] { f.sEdit12ContextPopup(f.sEdit12, TPoint{0, 0}, handled); }, look));
  EXPECT_EQ(columns, 5);  // five breaks: six columns
  EXPECT_EQ(checked, 10);
  EXPECT_EQ(mismatches, 0);
}

// The calibre menu's column titles (the makers) read as well as any text
// of the skin: the strongest pixel of each title stands at least 4.5 to 1
// from the title's own background.
TEST_F(SkinnedMenusTest, CalibreMenuTitlesAreReadable) {
  app::TForm1& f = Window();
  f.zdefiniuj21Click(nullptr);
  std::vector<double> contrasts;
  TMenuLook look;
  look.look = [&](HWND wnd) {
    auto shot = Capture(wnd);
    RECT w{};
    GetWindowRect(wnd, &w);
    TMenuItem* items = f.PopupMenu14->Items();
    for (int i = 0; i < items->Count(); ++i) {
      TMenuItem* item = items->Items(i);
      if (item->Enabled() || item->Caption() == L"-") continue;  // a title cannot be chosen
      RECT r{};
      GetMenuItemRect(nullptr, f.PopupMenu14->Handle(), static_cast<UINT>(i), &r);
      OffsetRect(&r, -w.left, -w.top);
      auto at = [&](int x, int y) { return static_cast<std::uint32_t>(shot->Canvas()->Pixels(x, y)) & 0xFFFFFF; };
      const std::uint32_t background = at(r.right - 3, r.top + 3);
      double strongest = 1;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
          strongest = std::max(strongest, test_support::ContrastRatio(at(x, y), background));
        }
      contrasts.push_back(strongest);
    }
  };
  bool handled = false;
  ASSERT_TRUE(ShowAndLook([&] { f.sEdit12ContextPopup(f.sEdit12, TPoint{0, 0}, handled); }, look));
  ASSERT_EQ(contrasts.size(), 6u);
  for (double c : contrasts) EXPECT_GE(c, 4.5);
}

// A pop-up shown builds its one record, which its menu window finds while
// open; the window's end empties the records, so a menu the program builds
// anew at every pop-up never meets an old one.
TEST_F(SkinnedMenusTest, EachPopupShownBuildsItsRecordAndItsWindowsEndFreesIt) {
  app::TForm1& f = Window();
  f.zdefiniuj21Click(nullptr);
  bool handled = false;
  const int builds = skin::MenuInfoBuilds();
  bool found = false;
  auto recordOfWindow = [&](HWND wnd) { found = skin::FindMenuInfo(wnd) != nullptr; };
  TMenuLook calibre;
  calibre.look = recordOfWindow;
  ASSERT_TRUE(ShowAndLook([&] { f.sEdit12ContextPopup(f.sEdit12, TPoint{0, 0}, handled); }, calibre));
  EXPECT_TRUE(found);
  EXPECT_EQ(skin::MenuInfoBuilds(), builds + 1);
  EXPECT_TRUE(skin::MenuInfos().empty());
  menus_->HookPopupMenu(f.PopupMenu10, true);
  for (int shown = 1; shown <= 2; ++shown) {
    found = false;
    TMenuLook reminder;
    reminder.look = recordOfWindow;
    ASSERT_TRUE(ShowAndLook([&] { f.PopupMenu10->Popup(100, 100); }, reminder));
    EXPECT_TRUE(found);
    EXPECT_EQ(skin::MenuInfoBuilds(), builds + 1 + shown);
    EXPECT_TRUE(skin::MenuInfos().empty());
  }
}

TEST_F(SkinnedMenusTest, TheSubmenuArrowIsTheSkinsNotTheSystemsWhiteBox) {
  app::TForm1& f = Window();
  f.Memo1->SetText(L"Serwis: https://tessarilo.example/serwis");
  TMenuItem* items = f.PopupMenu18->Items();
  ASSERT_EQ(items->Items(items->Count() - 1), f.Adresyinternetowe1);
  int whites = -1, marks = 0;
  TMenuLook look;
  look.look = [&](HWND wnd) {
    ASSERT_TRUE(f.Adresyinternetowe1->Visible());
    ASSERT_GT(f.Adresyinternetowe1->Count(), 0);
    auto shot = Capture(wnd);
    SavePicture(wnd, L"menu-submenu-arrow.png");
    RECT w{}, r{};
    GetWindowRect(wnd, &w);
    GetMenuItemRect(nullptr, f.PopupMenu18->Handle(), static_cast<UINT>(items->Count() - 1), &r);
    OffsetRect(&r, -w.left, -w.top);
    whites = 0;
    const auto pixel = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(shot->ScanLine(y))[x] & 0xFFFFFF; };
    const std::uint32_t ground = pixel(r.right - 30, (r.top + r.bottom) / 2);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.right - 24; x < r.right; ++x) {
        const std::uint32_t p = pixel(x, y);
        whites += (p & 0xF0F0F0) == 0xF0F0F0;
        marks += p != ground;
      }
  };
  ASSERT_TRUE(ShowAndLook([&] { f.PopupMenu18->Popup(100, 100); }, look));
  EXPECT_EQ(whites, 0);
  EXPECT_GT(marks, 0) << "no arrow at all";
}

// A pop-up taller than the screen scrolls: the system keeps a strip for
// its arrows above and below the items, which shows the skin (the pop-up's
// background and the skin's arrows), never the system's white; scrolled
// to its end, the last item stands whole above the lower strip.
TEST_F(SkinnedMenusTest, ALongMenusScrollStripsAreTheSkins) {
  app::TForm1& f = Window();
  auto* menu = new TPopupMenu(&f);
  constexpr int kItems = 90;
  for (int i = 0; i < kItems; ++i) {
    auto* item = new TMenuItem(menu);
    item->SetCaption(L"Pozycja " + std::to_wstring(i + 1));
    menu->Items()->Add(item);
  }
  menus_->HookPopupMenu(menu, true);
  struct TStrips {
    int height = 0, whites = -1, arrowPixels = 0, groundMismatches = -1;
    bool moreAbove = false, moreBelow = false, lastWhole = false;
  };
  auto strips = [](HWND wnd, const wchar_t* picture) {
    TStrips s;
    const skin::TacMenuInfo* info = skin::FindMenuInfo(wnd);
    if (!info || !info->Bmp) return s;
    auto shot = Capture(wnd);
    SavePicture(wnd, picture);
    s.height = info->ScrollStrip;
    s.moreAbove = info->MoreAbove;
    s.moreBelow = info->MoreBelow;
    s.whites = s.groundMismatches = 0;
    const auto pixel = [&](TBitmap* b, int x, int y) {
      return reinterpret_cast<const std::uint32_t*>(b->ScanLine(y))[x] & 0xFFFFFF;
    };
    for (const bool top : {true, false}) {
      const TRect r = skin::MenuScrollStrip(wnd, *info, top);
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
          const std::uint32_t p = pixel(shot.get(), x, y);
          s.whites += (p & 0xF0F0F0) == 0xF0F0F0;
          if (p != pixel(info->Bmp.get(), x, y)) {
            // Only the arrow, in the strip's middle, differs from the background.
            if (std::abs(x - (r.Left + r.Right) / 2) < 10) ++s.arrowPixels;
            else ++s.groundMismatches;
          }
        }
      // Just above the lower strip: the selected (last) item's brass.
      if (!top) {
        const int x = (r.Left + r.Right) / 2 + 20;
        s.lastWhole = pixel(shot.get(), x, r.Top - 2) != pixel(info->Bmp.get(), x, r.Top - 2) &&
                      pixel(shot.get(), x, r.Top - 18) != pixel(info->Bmp.get(), x, r.Top - 18);
      }
    }
    return s;
  };
  TStrips opened, atEnd;
  TMenuLook look;
  look.downs = kItems;
  look.limit = 40 + kItems;
  look.look = [&](HWND wnd) { opened = strips(wnd, L"menu-long-opened.png"); };
  look.hot = [&](HWND wnd) { atEnd = strips(wnd, L"menu-long-at-end.png"); };
  ASSERT_TRUE(ShowAndLook([&] { menu->Popup(100, 10); }, look));
  delete menu;
  ASSERT_GT(opened.height, 0) << "the menu does not scroll";
  EXPECT_EQ(opened.whites, 0);
  EXPECT_EQ(opened.groundMismatches, 0);
  EXPECT_GT(opened.arrowPixels, 0);
  EXPECT_FALSE(opened.moreAbove);
  EXPECT_TRUE(opened.moreBelow);
  ASSERT_GT(atEnd.height, 0);
  EXPECT_EQ(atEnd.whites, 0);
  EXPECT_EQ(atEnd.groundMismatches, 0);
  EXPECT_TRUE(atEnd.moreAbove);
  EXPECT_FALSE(atEnd.moreBelow);
  EXPECT_TRUE(atEnd.lastWhole);
}

// Steps run one per timer tick while a menu is open, each given the top
// open menu window; the menu closes after the last.
std::vector<std::function<void(HWND)>>* g_steps = nullptr;
size_t g_step = 0;

void CALLBACK RunMenuStep(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND wnd = FindWindowW(L"#32768", nullptr);
  if (g_steps && g_step >= g_steps->size()) {
    KillTimer(nullptr, timer);
    EndMenu();
    return;
  }
  if (!g_steps || !wnd || !IsWindowVisible(wnd)) return;
  UpdateWindow(wnd);
  (*g_steps)[g_step++](wnd);
}

size_t RunMenuSteps(const std::function<void()>& open, std::vector<std::function<void(HWND)>> steps) {
  g_steps = &steps;
  g_step = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 60, RunMenuStep);
  open();
  KillTimer(nullptr, timer);
  g_steps = nullptr;
  return g_step;
}

std::function<void(HWND)> Key(WPARAM key) {
  return [key](HWND wnd) { PostMessageW(wnd, WM_KEYDOWN, key, 0); };
}

// The addresses' submenu, opened from the item that drew its arrow in the
// glyph font, writes its captions in the menu font: as wide as that font
// makes them, not a row of missing-glyph boxes.
TEST_F(SkinnedMenusTest, ASubmenuOpenedAfterItsArrowKeepsTheMenuFont) {
  app::TForm1& f = Window();
  f.Memo1->SetText(L"Serwis: https://tessarilo.example/serwis");
  int drawn = -1, want = -2;
  auto measure = [&](HWND wnd) {
    const skin::TacMenuInfo* info = skin::FindMenuInfo(wnd);
    if (!info || f.Adresyinternetowe1->Count() == 0) return;
    auto shot = Capture(wnd);
    SavePicture(wnd, L"menu-addresses-submenu.png");
    TMenuItem* first = f.Adresyinternetowe1->Items(0);
    TBitmap font;
    font.SetSize(1, 1);
    SelectMenuFont(*font.Canvas(), false);
    want = font.Canvas()->TextWidth(first->Caption());
    RECT w{}, r{};
    GetWindowRect(wnd, &w);
    GetMenuItemRect(nullptr, f.Adresyinternetowe1->Handle(), 0, &r);
    OffsetRect(&r, -w.left, -w.top);
    const auto pixel = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(shot->ScanLine(y))[x] & 0xFFFFFF; };
    // Inside the item's face (plain or selected), clear of its rounded ends.
    const std::uint32_t ground = pixel(r.left + info->TextIndent - 2, (r.top + r.bottom) / 2);
    int left = r.right, right = -1;
    for (int y = r.top + 3; y < r.bottom - 3; ++y)
      for (int x = r.left + info->TextIndent; x < r.right - 8; ++x)
        if (pixel(x, y) != ground) left = std::min(left, x), right = std::max(right, x);
    drawn = right >= left ? right - left + 1 : 0;
  };
  // Up selects the last item (the addresses), Right opens its submenu.
  std::vector<std::function<void(HWND)>> steps = {Key(VK_UP), Key(VK_RIGHT), measure};
  EXPECT_EQ(RunMenuSteps([&] { f.PopupMenu18->Popup(100, 100); }, steps), steps.size());
  // The inked width stays within the text's advance (its last letter's
  // side bearing aside); boxes run wider.
  EXPECT_LE(drawn, want);
  EXPECT_GE(drawn, want - 12);
}

TESSARILO_PICTURE_F(SkinnedMenusTest, PicturesOfTheProgramsMenus) {
  app::TForm1& f = Window();
  f.Show();
  Clipboard().SetAsText(L"1250");
  // A fill-in menu with its first item hot.
  menus_->HookPopupMenu(f.PopupMenu3, true);
  TMenuLook fillIn;
  fillIn.hot = [](HWND wnd) { SavePicture(wnd, L"menu-fillin-hot.png"); };
  ASSERT_TRUE(ShowAndLook([&] { f.PopupMenu3->Popup(100, 100); }, fillIn));
  // The reminder menu with its check and radio glyphs.
  f.Przypominajoserwisie1->SetChecked(true);
  f.po5latach1->SetChecked(true);
  menus_->HookPopupMenu(f.PopupMenu10, true);
  TMenuLook reminder;
  reminder.look = [](HWND wnd) { SavePicture(wnd, L"menu-reminder.png"); };
  ASSERT_TRUE(ShowAndLook([&] { f.PopupMenu10->Popup(100, 100); }, reminder));
  // The skinned system menu, dropped from the caption icon.
  skin::TsSkinProvider* provider = nullptr;
  for (int i = 0; i < f.ComponentCount(); ++i)
    if (auto* p = dynamic_cast<skin::TsSkinProvider*>(f.Components(i))) provider = p;
  ASSERT_NE(provider, nullptr);
  ASSERT_NE(provider->SystemMenu(), nullptr);
  provider->SystemMenu()->UpdateItems(true);
  menus_->HookPopupMenu(provider->SystemMenu(), true);
  RECT w{};
  GetWindowRect(f.Handle(), &w);
  TMenuLook system;
  system.downs = 2;  // past the disabled first item
  system.hot = [](HWND wnd) { SavePicture(wnd, L"menu-system.png"); };
  ASSERT_TRUE(ShowAndLook([&] { provider->SystemMenu()->Popup(w.left + 4, w.top + 24); }, system));
}

}  // namespace app_test
#endif
