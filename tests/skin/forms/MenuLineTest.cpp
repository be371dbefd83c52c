// The menu line of a skinned form with a main menu: its section under the
// bar's items, the section named by MenuLineSkin, and on an MDI frame the
// area around the client and the buttons of a maximized child.
#include <algorithm>
#include <functional>
#include <vector>

#include "classlib/menus/Menus.h"
#include "skin/forms/MenuInfo.h"
#include "skin/forms/SkinMenusLayout.h"
#include "skin/forms/SkinMenusLink.h"
#include "tests/skin/forms/SkinnedFormFixture.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

inline constexpr COLORREF kLineColor = RGB(0x30, 0x90, 0xC0), kOtherLineColor = RGB(0xC0, 0x30, 0x90);
inline constexpr COLORREF kAreaColor = RGB(0x70, 0xA0, 0x20), kItemFont = RGB(0xFF, 0xFF, 0x00);

std::string MenuedSkinDescription() {
  auto n = [](COLORREF c) { return std::to_string(static_cast<unsigned>(c)); };
  std::string options = RoundedSkinDescription();
  // Small glyphs for the MDI child's buttons.
  options.insert(options.find("BICONCLOSE="), "SICONCLOSE=@0016,0000,0040,0010,3,0\r\nSICONMIN=@0016,0010,0040,0020,3,0\r\n"
                                              "SICONMAX=@0016,0020,0040,0030,3,0\r\n");
  auto flat = [&](const char* name, COLORREF color) {
    return std::string("[") + name + "]\r\nCOLOR=" + n(color) + "\r\nHOTCOLOR=" + n(color) + "\r\nSTATES=2\r\nFONTCOLOR=" +
           n(kItemFont) + "\r\nHOTFONTCOLOR=" + n(kItemFont) + "\r\n";
  };
  return options + flat("MENULINE", kLineColor) + flat("OTHERLINE", kOtherLineColor) + flat("MDIAREA", kAreaColor) +
         "[MENUITEM]\r\nCOLOR=0\r\nSTATES=2\r\nTRANSPARENCY=100\r\n";
}

}  // namespace

class MenuLineTest : public SkinnedFormFixture {
 protected:
  void SetUp() override {
    SkinnedFormFixture::SetUp();
    WriteFile(Skins() / "Menued" / "Options.dat", MenuedSkinDescription());
    WriteFile(Skins() / "Menued" / "MASTER.BMP", FramedSkinMaster());
    manager_->SetSkinName(L"Menued");
    manager_->SetSkinnedPopups(true);
    Pump();
    ASSERT_GE(manager_->GetSkinIndex(L"MENULINE"), 0);
  }
  void TearDown() override {
    child_.reset();
    SkinnedFormFixture::TearDown();
  }
  // A bar of three items on the form.
  void AddMenu(TCustomForm* form) {
    auto* menu = New<TMainMenu>(form);
    for (const wchar_t* caption : {L"Plik", L"Widok", L"Okno"}) {
      auto* item = New<TMenuItem>(form);
      item->SetCaption(caption);
      item->Add(New<TMenuItem>(form));
      menu->Items()->Add(item);
    }
    form->SetMenu(menu);
  }
  // An opaque red 8 x 8 bitmap glyph for the item.
  static void GiveRedGlyph(TMenuItem* item) {
    item->Bitmap()->SetPixelFormat(pf24bit);
    item->Bitmap()->SetSize(8, 8);
    item->Bitmap()->Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(0xFF, 0, 0)));
    item->Bitmap()->Canvas()->FillRect(Rect(0, 0, 8, 8));
  }
  void Rebuild() {
    provider_->SkinData()->BGChanged = true;
    provider_->PaintNonClientArea();
  }
  // The caption bottom: where the line starts in the image.
  int LineTop() const {
    return InnerFrameWidth(Wnd(), nullptr, true) + provider_->ProviderCaptionHeight(true);
  }
  // A bar item's rectangle in window coordinates.
  RECT ItemRect(int position) const {
    RECT r{}, window{};
    GetMenuItemRect(Wnd(), GetMenu(Wnd()), static_cast<UINT>(position), &r);
    GetWindowRect(Wnd(), &window);
    OffsetRect(&r, -window.left, -window.top);
    return r;
  }
  int PixelsUnlike(const RECT& r, COLORREF color) const {
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) count += ImagePixel(x, y) != color;
    return count;
  }
  // An MDI frame (the application's main form) with a bar, a provider and
  // a maximized child.
  void MakeMdiFrame() {
    MakeMainMdiFrame();
    form_->SetCaption(L"Kolekcja");
    AddMenu(form_.get());
    provider_ = New<TsSkinProvider>(form_.get());
    form_->Show();
    Pump();
    child_.reset(New<TForm>(Application));
    child_->SetFormStyle(fsMDIChild);
    child_->SetBounds(10, 10, 220, 160);
    child_->SetCaption(L"Karta");
    child_->Show();
    Pump();
    SendMessageW(form_->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child_->Handle()), 0);
    Pump();
    ASSERT_TRUE(IsZoomed(child_->Handle()));
    ASSERT_TRUE(provider_->MdiButtonsVisible());
    Rebuild();
  }

  std::unique_ptr<TForm> child_;
};

TEST_F(MenuLineTest, TheBarsItemsAreDrawnOverTheMenuLineSection) {
  MakeForm(bsSizeable, false);
  AddMenu(form_.get());
  Show();
  Rebuild();
  ASSERT_TRUE(provider_->MenuLineVisible());
  EXPECT_EQ(provider_->MenuRows(), 1);
  const int rowHeight = provider_->MenuLineHeight();
  ASSERT_EQ(rowHeight, GetSystemMetrics(SM_CYMENU) - 1);
  const int top = LineTop();
  const int width = provider_->SkinData()->CacheBmp()->Width();
  const int f = FrameWidthOf(Wnd(), nullptr, true);
  // Right of the last item the line shows its section on all its rows,
  // and the title above and the client below are not touched.
  const RECT last = ItemRect(2);
  ASSERT_GT(last.right, last.left);
  const int x = (last.right + width - f) / 2;
  for (int y = top; y <= top + rowHeight; ++y) EXPECT_EQ(ImagePixel(x, y), kLineColor) << y;
  EXPECT_NE(ImagePixel(x, top - 1), kLineColor);
  EXPECT_NE(ImagePixel(x, top + rowHeight + 2), kLineColor);
  // Each item lies on the line and shows its caption over the section.
  for (int position = 0; position < 3; ++position) {
    const RECT item = ItemRect(position);
    EXPECT_GE(item.top, top) << position;
    EXPECT_LE(item.bottom, top + rowHeight + 1) << position;
    EXPECT_GT(PixelsUnlike(item, kLineColor), 5) << position;
    // A see-through item shows the line behind it, not another part of the image.
    EXPECT_EQ(ImagePixel(item.left, item.top), kLineColor) << position;
  }
  // The clean line is kept for repainting single items.
  ASSERT_NE(provider_->MenuLineImage(), nullptr);
  EXPECT_EQ(provider_->MenuLineImage()->Height(), rowHeight + 1);
  EXPECT_EQ(provider_->MenuLineOrigin().y, top);
}

// The share of an item's ink (its font's colour) that lies in the item's
// right half, counted on the rows above the text's baseline where only
// tall letters reach.
double InkRightShare(const std::function<COLORREF(int, int)>& pixel, const RECT& r, COLORREF ink) {
  int left = 0, right = 0;
  for (int y = r.top; y < (r.top + r.bottom) / 2 + 1; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (pixel(x, y) == ink) (x < (r.left + r.right) / 2 ? left : right)++;
  return left + right == 0 ? -1 : static_cast<double>(right) / (left + right);
}

TEST_F(MenuLineTest, ARightToLeftFormsBarPutsGlyphsRightReadsRightToLeftInTheFormsCharset) {
  const auto previous = skin::SetMiddleEastLocaleSource([] { return true; });
  MakeForm(bsSizeable, false);
  AddMenu(form_.get());
  GiveRedGlyph(form_->Menu()->Items()->Items(0));
  TMenuItem* worded = form_->Menu()->Items()->Items(1);
  worded->SetCaption(L"W..........");
  form_->Font()->SetCharset(RUSSIAN_CHARSET);  // not the system menu font's own here
  skin::TsSkinableMenus* menus = skin::SkinableMenusOf(manager_.get());
  std::vector<int> charsets;
  menus->OnDrawItem = [&](TObject*, TCanvas* canvas, const TRect&, TOwnerDrawState, skin::TsMenuItemType) {
    charsets.push_back(canvas->Font()->Charset());
  };
  Show();
  const auto image = [this](int x, int y) { return ImagePixel(x, y); };
  double share[2] = {};
  int glyphLeft[2] = {}, glyphRight[2] = {};
  for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    form_->SetBiDiMode(mode);
    Rebuild();
    const int i = mode == bdRightToLeft;
    share[i] = InkRightShare(image, ItemRect(1), kItemFont);
    const RECT g = ItemRect(0);
    for (int y = g.top; y < g.bottom; ++y)
      for (int x = g.left; x < g.right; ++x)
        if (ImagePixel(x, y) == RGB(0xFF, 0, 0)) (x < (g.left + g.right) / 2 ? glyphLeft[i] : glyphRight[i])++;
  }
  menus->OnDrawItem = nullptr;
  skin::SetMiddleEastLocaleSource(previous);
  EXPECT_GT(glyphLeft[0], 0);
  EXPECT_EQ(glyphRight[0], 0);
  EXPECT_EQ(glyphLeft[1], 0);  // right to left: the glyph at the right end
  EXPECT_GT(glyphRight[1], 0);
  EXPECT_LT(share[0], 0.5);  // the tall letter first, the dots after it
  EXPECT_GT(share[1], 0.5);  // read right to left: the letter last
  ASSERT_FALSE(charsets.empty());
  for (int charset : charsets) EXPECT_EQ(charset, RUSSIAN_CHARSET);
}

// A disabled bar item shows its bitmap glyph at (3, 1), and keeps 102 of 256
// of its pixels over the line: the red glyph over the line (0x30, 0x90,
// 0xC0) becomes line + (red - line) x 102 shr 8 per channel: 130, 86, 115.
TEST_F(MenuLineTest, ADisabledBarItemShowsItsGlyphAtThreeOneMixedIntoTheLine) {
  MakeForm(bsSizeable, false);
  AddMenu(form_.get());
  TMenuItem* item = form_->Menu()->Items()->Items(0);
  GiveRedGlyph(item);
  Show();
  struct Case {
    bool enabled;
    int glyphTop;
    COLORREF glyph;
  };
  const RECT r0 = ItemRect(0);
  const int centred = (r0.bottom - r0.top - 8) / 2;
  ASSERT_GT(centred, 1);
  for (const Case c : {Case{true, centred, RGB(0xFF, 0, 0)}, Case{false, 1, RGB(130, 86, 115)}}) {
    SCOPED_TRACE(c.enabled ? "enabled" : "disabled");
    item->SetEnabled(c.enabled);
    Rebuild();
    const RECT r = ItemRect(0);
    EXPECT_EQ(ImagePixel(r.left + 3, r.top + c.glyphTop), c.glyph);
    EXPECT_EQ(ImagePixel(r.left + 10, r.top + c.glyphTop + 7), c.glyph);
    EXPECT_EQ(ImagePixel(r.left + 3, r.top + c.glyphTop - 1), kLineColor);
    EXPECT_EQ(ImagePixel(r.left + 2, r.top + c.glyphTop), kLineColor);
    EXPECT_EQ(ImagePixel(r.left + 3, r.top + c.glyphTop + 8), kLineColor);
  }
}

TEST_F(MenuLineTest, ABarOfAFormWithoutAProviderTakesTheMdiFramesLine) {
  MakeMdiFrame();
  std::unique_ptr<TForm> plain(New<TForm>(Application));
  plain->SetBounds(10, 10, 200, 100);
  plain->HandleNeeded();
  std::unique_ptr<TMainMenu> bar(New<TMainMenu>(nullptr));
  auto* item = New<TMenuItem>(bar.get());
  item->SetCaption(L"Okno");
  bar->Items()->Add(item);
  bar->SetWindowHandle(plain->Handle());
  // Drawn into the frame's image, on its menu line.
  TBitmap* image = provider_->SkinData()->CacheBmp();
  const POINT origin = provider_->MenuLineOrigin();
  const int x = provider_->MenuLineImage()->Width() - 70;
  const TRect r = Rect(origin.x + x, origin.y + 1, origin.x + x + 60, origin.y + provider_->MenuLineHeight());
  image->Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(0xFF, 0xFF, 0xFF)));
  image->Canvas()->FillRect(r);
  skin::SkinableMenusOf(manager_.get())->DrawMainMenuItem(item, image->Canvas(), r, TOwnerDrawState{});
  EXPECT_EQ(ImagePixel(r.Left + 1, r.Top + 1), kLineColor);
  EXPECT_GT(PixelsUnlike(RECT{r.Left, r.Top, r.Right, r.Bottom}, kLineColor), 5);  // the caption
  bar->SetWindowHandle(nullptr);
}

TEST_F(MenuLineTest, ANewSkinDropsThePopupsBackgrounds) {
  MakeForm();
  std::unique_ptr<TPopupMenu> popup(New<TPopupMenu>(nullptr));
  auto* item = New<TMenuItem>(popup.get());
  item->SetCaption(L"Wklej");
  popup->Items()->Add(item);
  ASSERT_NE(skin::SkinableMenusOf(manager_.get())->GetMenuInfo(item, 120, 40), nullptr);
  ASSERT_NE(skin::FindMenuInfo(item), nullptr);
  manager_->SetSkinName(manager_->SkinName());
  EXPECT_EQ(skin::FindMenuInfo(item), nullptr);
}

TEST_F(MenuLineTest, ABarItsOwnerDrawsKeepsItsOwnersDrawing) {
  form_.reset(New<TForm>(Application));
  form_->SetBounds(100, 100, 400, 300);
  auto* menu = New<TMainMenu>(form_.get());
  auto* item = New<TMenuItem>(form_.get());
  item->SetCaption(L"Plik");
  item->Add(New<TMenuItem>(form_.get()));
  menu->Items()->Add(item);
  int drawn = 0;
  item->SetOnAdvancedDrawItem([&](TObject*, TCanvas* canvas, const TRect& r, TOwnerDrawState) {
    ++drawn;
    canvas->Brush()->SetColor(static_cast<TColor>(RGB(0xFF, 0, 0)));
    canvas->FillRect(r);
  });
  menu->SetOwnerDraw(true);
  form_->SetMenu(menu);
  provider_ = New<TsSkinProvider>(form_.get());  // the form comes with its bar
  Show();
  manager_->SetSkinName(manager_->SkinName());  // nor does a new skin take it
  Pump();
  Rebuild();
  EXPECT_GT(drawn, 0);
  const RECT r = ItemRect(0);
  EXPECT_EQ(ImagePixel((r.left + r.right) / 2, (r.top + r.bottom) / 2), RGB(0xFF, 0, 0));
}

TEST_F(MenuLineTest, AHotBarItemGoesBackToNormalWhenACaptionButtonTurnsHot) {
  MakeForm(bsSizeable, false);
  AddMenu(form_.get());
  Show();
  TMenuItem* item = form_->Menu()->Items()->Items(1);
  std::vector<TOwnerDrawState> states;
  skin::TsSkinableMenus* menus = skin::SkinableMenusOf(manager_.get());
  menus->OnDrawItem = [&](TObject* sender, TCanvas*, const TRect&, TOwnerDrawState state, skin::TsMenuItemType) {
    if (sender == item) states.push_back(state);
  };
  provider_->RepaintMenuItem(item, ItemRect(1), TOwnerDrawState{odHotLight});
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(skin::HotBarItem().Item, item);
  const RECT close = provider_->SystemButton(HTCLOSE).Rect;
  const POINT at = Screen((close.left + close.right) / 2, (close.top + close.bottom) / 2);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTCLOSE, MAKELPARAM(at.x, at.y));
  menus->OnDrawItem = nullptr;
  ASSERT_EQ(states.size(), 2u);
  EXPECT_FALSE(states[1].Contains(odHotLight));
  EXPECT_FALSE(states[1].Contains(odSelected));
  EXPECT_EQ(skin::HotBarItem().Item, nullptr);
}

TEST_F(MenuLineTest, MenuLineSkinNamesTheSectionOrFallsBackToMenuLine) {
  MakeForm(bsSizeable, false);
  AddMenu(form_.get());
  Show();
  const struct {
    const wchar_t* name;
    COLORREF expected;
  } cases[] = {{L"", kLineColor}, {L"OTHERLINE", kOtherLineColor}, {L"NOSUCHLINE", kLineColor}};
  for (const auto& c : cases) {
    provider_->SetMenuLineSkin(c.name);
    Rebuild();
    const RECT last = ItemRect(2);
    const int x = (last.right + provider_->SkinData()->CacheBmp()->Width()) / 2;
    EXPECT_EQ(ImagePixel(x, LineTop() + 2), c.expected) << std::string(c.name, c.name + wcslen(c.name));
  }
}

TEST_F(MenuLineTest, ABarThatWrapsMakesATwoRowLine) {
  MakeForm(bsSizeable, false);
  AddMenu(form_.get());
  for (const wchar_t* caption : {L"Kolekcja", L"Zegarki", L"Serwis", L"Pomoc"}) {
    auto* item = New<TMenuItem>(form_.get());
    item->SetCaption(caption);
    item->Add(New<TMenuItem>(form_.get()));
    form_->Menu()->Items()->Add(item);
  }
  form_->SetBounds(100, 100, 220, 300);
  Show();
  Rebuild();
  const RECT first = ItemRect(0), last = ItemRect(6);
  ASSERT_GT(last.top, first.top) << "the bar did not wrap";
  EXPECT_EQ(provider_->MenuRows(), 2);
  const int rowHeight = provider_->MenuLineHeight();
  EXPECT_EQ(provider_->MenuLineImage()->Height(), 2 * rowHeight + 1);
  // The second row's items are drawn too, over the line.
  EXPECT_GT(PixelsUnlike(last, kLineColor), 5);
  const int x = (last.right + provider_->SkinData()->CacheBmp()->Width()) / 2;
  EXPECT_EQ(ImagePixel(x, LineTop() + rowHeight + rowHeight / 2), kLineColor);
}

TEST_F(MenuLineTest, AFormWithoutABarHasNoLine) {
  MakeForm();
  Rebuild();
  EXPECT_FALSE(provider_->MenuLineVisible());
  EXPECT_EQ(provider_->MenuLineHeight(), 0);
  EXPECT_NE(ImagePixel(200, LineTop() + 2), kLineColor);
}

TEST_F(MenuLineTest, AMaximizedChildsButtonsSitAtTheRightEndAndAnswerTheirCodes) {
  MakeMdiFrame();
  const int width = provider_->SkinData()->CacheBmp()->Width();
  const int f = FrameWidthOf(Wnd(), nullptr, true);
  const int w = provider_->MdiButtonWidth();
  EXPECT_EQ(w, 8);  // the small close glyph's frame
  const struct {
    int code, fromRight;
  } buttons[] = {{htMdiClose, 1}, {htMdiRestore, 2}, {htMdiMinimize, 3}};
  for (const auto& b : buttons) {
    const RECT r = provider_->SystemButton(b.code).Rect;
    EXPECT_EQ(r.left, width - f - b.fromRight * (w + 1)) << b.code;
    EXPECT_EQ(r.right - r.left, w) << b.code;
    EXPECT_GE(r.top, LineTop()) << b.code;
    EXPECT_EQ(HitAt((r.left + r.right) / 2, (r.top + r.bottom) / 2), b.code);
    // Drawn: the glyph, not the line.
    EXPECT_GT(PixelsUnlike(r, kLineColor), 0) << b.code;
  }
  // Hovered, the close button shows its hot frame at once (no fade for these).
  const RECT close = provider_->SystemButton(htMdiClose).Rect;
  const POINT over = Screen((close.left + close.right) / 2, (close.top + close.bottom) / 2);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, htMdiClose, MAKELPARAM(over.x, over.y));
  EXPECT_EQ(provider_->SystemButton(htMdiClose).State, 1);
  const std::uint32_t hot = kCloseFrames[1];
  EXPECT_EQ(ImagePixel((close.left + close.right) / 2, (close.top + close.bottom) / 2),
            RGB((hot >> 16) & 0xFF, (hot >> 8) & 0xFF, hot & 0xFF));
  // Elsewhere on the line: the menu.
  const RECT minimize = provider_->SystemButton(htMdiMinimize).Rect;
  EXPECT_EQ(HitAt(minimize.left - 20, LineTop() + 3), HTMENU);
  // The area around the client has its own section.
  RECT client{};
  GetClientRect(Wnd(), &client);
  EXPECT_EQ(ImagePixel(provider_->ClientOffsetX() + client.right / 2, provider_->ClientOffsetY() + client.bottom / 2),
            kAreaColor);
}

TEST_F(MenuLineTest, TheRestoreButtonRestoresTheChild) {
  MakeMdiFrame();
  const RECT r = provider_->SystemButton(htMdiRestore).Rect;
  const POINT p = Screen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(Wnd(), WM_NCLBUTTONDOWN, htMdiRestore, MAKELPARAM(p.x, p.y));
  EXPECT_EQ(provider_->SystemButton(htMdiRestore).State, 2);
  SendMessageW(Wnd(), WM_NCLBUTTONUP, htMdiRestore, MAKELPARAM(p.x, p.y));
  Pump();
  EXPECT_FALSE(IsZoomed(child_->Handle()));
  EXPECT_FALSE(provider_->MdiButtonsVisible());
  EXPECT_EQ(provider_->SystemButton(htMdiRestore).State, 0);
}

}  // namespace skin_test
