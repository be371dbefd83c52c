#ifdef _WIN32
// The skinned check box over the program's skin: one toggle per click and
// per space bar, read-only, its check image from the skin's masks, a list
// or its own glyphs (also masks a skin gives no frame count), and its
// automatic size.
#include <string_view>
#include <utility>

#include "SkinnedControlFixture.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/menus/ImageList.h"
#include "skin/controls/sAlphaImageList.h"
#include "skin/controls/sCheckBox.h"
#include "skin/paint/TextHelpers_Gdi.h"
#include "tests/skin/controls/AlphaPngFiles.h"
#include "tools/skingen/CheckStripSkin.h"

namespace skin_test {

using namespace classlib;
using skin::TsCheckBox;

class CheckBoxTest : public SkinnedControlFixture {
 protected:
  TsCheckBox* AddBox(const wchar_t* caption = L"Limitacja") {
    auto* box = Add<TsCheckBox>(nullptr, 10, 10, 160, 26);
    box->SetCaption(caption);
    box->HandleNeeded();
    return box;
  }
  // The box's cache painted now.
  TColor BoxPixel(TsCheckBox* box, TPoint inBox) {
    box->PrepareCache();
    const TRect r = box->CheckRect();
    return CachePixel(box->SkinData(), TPoint{r.Left + inBox.X, r.Top + inBox.Y});
  }
  static void Key(TsCheckBox* box, UINT msg) { SendMessageW(box->Handle(), msg, VK_SPACE, msg == WM_KEYUP ? 0xC0390001 : 0x00390001); }
  static void Click(TsCheckBox* box, bool dbl = false) {
    Mouse(box, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, TPoint{5, 5}, MK_LBUTTON);
    Mouse(box, WM_LBUTTONUP, TPoint{5, 5});
  }
};

TEST(FrameStrip, SquareFramesSideBySideAndTheZeroHeightGlyph) {
  struct Case {
    int w, h, frameWidth, frames;
  } cases[] = {{48, 16, 16, 3}, {40, 16, 40, 1}, {16, 16, 16, 1}, {8, 16, 8, 1}, {48, 0, 0, 0}, {0, 16, 0, 0}};
  for (const Case& c : cases) {
    const skin::TFrameStrip strip = skin::FrameStripOf(c.w, c.h);
    EXPECT_EQ(strip.FrameWidth, c.frameWidth) << c.w << "x" << c.h;
    EXPECT_EQ(strip.Frames, c.frames) << c.w << "x" << c.h;
  }
}

TEST_F(CheckBoxTest, OneToggleForEachClickAndEachSpacePress) {
  TsCheckBox* box = AddBox();
  ShowForm();
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  Click(box);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 1);
  // The system window never saw the press, so it adds no click of its own.
  Key(box, WM_KEYDOWN);
  EXPECT_TRUE(box->Pressed());
  Key(box, WM_KEYUP);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks, 2);
  Click(box);
  Key(box, WM_KEYDOWN);
  Key(box, WM_KEYUP);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // A picture of the box (the card's screenshot) shows the skinned box.
  box->SetChecked(true);
  const TRect check = box->CheckRect();
  const TPoint fill{check.Left + 12, check.Top + 13};
  EXPECT_EQ(PaintedToPixel(box, fill), CachePixel(box->SkinData(), fill));
  // The focused box is hot: the skin's lighter brass, not the system's box.
  EXPECT_COLOUR_NEAR(PaintedToPixel(box, fill), PaletteColour(palette::kBrassLight), 2);
}

// Screen readers and UI automation read the state from the window: it
// follows every change (click, space bar, the program, grayed), and a state
// set from outside becomes the box's own. The system never paints its own
// box over the skinned one meanwhile.
TEST_F(CheckBoxTest, TheWindowTellsTheStateBothWaysAndLeavesTheSkinDrawn) {
  TsCheckBox* box = AddBox();
  box->SetAllowGrayed(true);
  ShowForm();
  const TRect check = box->CheckRect();
  const TPoint fill{check.Left + 12, check.Top + 13};
  auto shownPixel = [&] {
    HDC dc = GetDC(box->Handle());
    const TColor shown = static_cast<TColor>(GetPixel(dc, fill.X, fill.Y));
    ReleaseDC(box->Handle(), dc);
    return shown;
  };
  auto pump = [] {
    for (int i = 0; i < 50; ++i) {
      Sleep(10);
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
  };
  // A paint that is due when the window takes a state still comes: here
  // the window shows something else until it does.
  pump();
  HDC dc = GetDC(box->Handle());
  const RECT all{0, 0, box->Width(), box->Height()};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(box->Handle(), dc);
  InvalidateRect(box->Handle(), nullptr, FALSE);
  SendMessageW(box->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
  pump();
  EXPECT_COLOUR_NEAR(shownPixel(), PaletteColour(palette::kField), 2);
  auto windowState = [&] { return SendMessageW(box->Handle(), BM_GETCHECK, 0, 0); };
  Click(box);
  EXPECT_EQ(windowState(), BST_CHECKED);
  Key(box, WM_KEYDOWN);
  Key(box, WM_KEYUP);
  EXPECT_EQ(box->State(), cbGrayed);
  EXPECT_EQ(windowState(), BST_INDETERMINATE);
  Click(box);
  EXPECT_EQ(windowState(), BST_UNCHECKED);
  box->SetChecked(true);
  EXPECT_EQ(windowState(), BST_CHECKED);
  box->SetState(cbGrayed);
  EXPECT_EQ(windowState(), BST_INDETERMINATE);

  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  SendMessageW(box->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_EQ(box->State(), cbUnchecked);
  EXPECT_EQ(clicks, 1);
  SendMessageW(box->Handle(), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(windowState(), BST_CHECKED);

  // Settled on the skinned image, then changed: until the skin repaints, the
  // window keeps showing the skinned box, never the system's.
  box->Perform(CM_MOUSELEAVE, 0, 0);
  pump();
  EXPECT_EQ(WindowPixel(box, fill), CachePixel(box->SkinData(), fill));
  // Any mix of the skin's box colours (a fade may be under way).
  auto skinColour = [](TColor c) {
    return ChannelsBetween(c, PaletteColour(palette::kField), PaletteColour(palette::kBrassLight), 6);
  };
  for (const bool value : {false, true, false}) {
    box->SetChecked(value);
    const TColor shown = shownPixel();
    EXPECT_TRUE(skinColour(shown)) << value << " " << ColourText(shown);
  }
}

TEST_F(CheckBoxTest, ReadOnlyIgnoresClicksAndSpaceButStillShowsHot) {
  TsCheckBox* box = AddBox();
  ShowForm();
  box->SetReadOnly(true);
  Click(box);
  Click(box, true);
  Key(box, WM_KEYDOWN);
  Key(box, WM_KEYUP);
  EXPECT_FALSE(box->Checked());
  EXPECT_FALSE(box->Pressed());
  box->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(box->SkinData()->FMouseAbove);
  box->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(box->SkinData()->FMouseAbove);
}

TEST_F(CheckBoxTest, SkinMasksGiveTheCheckImageOfEachState) {
  TsCheckBox* box = AddBox();
  const TPoint fill{12, 13};  // inside the rounded box, clear of the tick
  EXPECT_EQ(box->CheckSize().cx, 18);
  EXPECT_EQ(box->CheckSize().cy, 18);
  EXPECT_COLOUR_NEAR(BoxPixel(box, fill), PaletteColour(palette::kField), 2);
  box->SetChecked(true);
  EXPECT_COLOUR_NEAR(BoxPixel(box, fill), PaletteColour(palette::kBrass), 2);
  box->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_COLOUR_NEAR(BoxPixel(box, fill), PaletteColour(palette::kBrassLight), 2);
  box->Perform(CM_MOUSELEAVE, 0, 0);
  box->SetAllowGrayed(true);
  box->SetState(cbGrayed);
  const TColor grayed = BoxPixel(box, TPoint{9, 9});
  EXPECT_TRUE(StrictlyBetween(grayed, PaletteColour(palette::kField), PaletteColour(palette::kBrass), 4))
      << ColourText(grayed);
}

TEST_F(CheckBoxTest, CheckImageStandsLeftOfTheTextOrRightOfIt) {
  TsCheckBox* box = AddBox();
  EXPECT_EQ(box->CheckRect().Left, box->Margin());
  EXPECT_EQ(box->CheckRect().Top, (box->Height() - 18) / 2);
  box->SetAlignment(taLeftJustify);
  EXPECT_EQ(box->CheckRect().Right, box->Width() - box->Margin());
}

TEST_F(CheckBoxTest, WithoutCheckMasksTheBoxAreaStaysEmpty) {
  auto& boxes = manager_->Skin()->ConstData.CheckBox;
  const auto saved = boxes;
  boxes = {-1, -1, -1};
  TsCheckBox* box = AddBox();
  box->SetChecked(true);
  EXPECT_EQ(box->CheckRect(), (TRect{0, 0, 16, 16}));
  box->PrepareCache();
  // The check box section is see-through: the form shows at the box.
  const TColor form = CachePixel(box->SkinData(), TPoint{20, 4});
  for (const TPoint p : {TPoint{2, 2}, TPoint{8, 8}, TPoint{13, 13}})
    EXPECT_COLOUR_NEAR(CachePixel(box->SkinData(), p), form, 2);
  boxes = saved;
}

TEST_F(CheckBoxTest, AutoSizeFollowsCheckSizeMarginsTextAndIndent) {
  TsCheckBox* box = AddBox(L"Zakręcana koronka");
  const TSize text = skin::paint::GetTextSize(box->Font()->Handle(), box->Caption());
  EXPECT_EQ(box->Width(), 18 + 2 * 2 + text.cx + 0 + 8);
  EXPECT_EQ(box->Height(), std::max(18, text.cy + 4) + 2);
  box->SetMargin(6);
  box->SetTextIndent(5);
  EXPECT_EQ(box->Width(), 18 + 2 * 6 + text.cx + 5 + 8);
  EXPECT_EQ(box->Height(), std::max(18, text.cy + 12) + 2);
  box->SetCaption(L"");
  EXPECT_EQ(box->Width(), 18 + 2 * 6);
}

// The dotted frame comes with the focus, not with the mouse; it lies one
// pixel around the caption's rectangle: close to the letters, never on an
// accent above them or a descender below.
TEST_F(CheckBoxTest, TheDottedFocusFrameComesWithTheFocusNotTheMouseAndHugsTheCaptionClear) {
  TsCheckBox* box = AddBox(L"Żółw gęś");
  TsCheckBox* other = AddBox(L"Inny");
  other->SetTop(60);
  ShowForm();
  const auto cache = [box] {
    box->PrepareCache();
    std::vector<std::vector<TColor>> pixels(static_cast<size_t>(box->Height()));
    for (int y = 0; y < box->Height(); ++y)
      for (int x = 0; x < box->Width(); ++x) pixels[static_cast<size_t>(y)].push_back(CachePixel(box->SkinData(), TPoint{x, y}));
    return pixels;
  };
  other->SetFocus();
  const auto plain = cache();
  // The mouse alone: the hot caption, no focus frame.
  box->Perform(CM_MOUSEENTER, 0, 0);
  const auto hovered = cache();
  box->Perform(CM_MOUSELEAVE, 0, 0);
  box->SetFocus();
  ASSERT_TRUE(box->Focused());
  const auto focused = cache();
  const int from = box->CheckRect().Right + 1;
  TRect frame{box->Width(), box->Height(), -1, -1}, ink = frame;
  int hoverLeft = box->Width(), onInk = 0;
  const auto grow = [](TRect& r, int x, int y) {
    r = TRect{std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x), std::max(r.Bottom, y)};
  };
  for (int y = 0; y < box->Height(); ++y)
    for (int x = from; x < box->Width(); ++x) {
      const size_t row = static_cast<size_t>(y), column = static_cast<size_t>(x);
      // Ink of the caption: unlike the ground at the row's right end.
      const bool isInk = ChannelDistance(plain[row][column], plain[row][plain[row].size() - 2]) > 60;
      if (isInk) grow(ink, x, y);
      if (focused[row][column] != plain[row][column]) {
        grow(frame, x, y);
        onInk += isInk;
      }
      if (hovered[row][column] != plain[row][column]) hoverLeft = std::min(hoverLeft, x);
    }
  ASSERT_GE(frame.Right, 0) << "no focus frame";
  ASSERT_GE(ink.Right, 0) << "no caption";
  EXPECT_EQ(onInk, 0);
  EXPECT_LT(frame.Left, ink.Left);
  EXPECT_GT(frame.Right, ink.Right);
  EXPECT_LT(frame.Top, ink.Top);
  EXPECT_GT(frame.Bottom, ink.Bottom);
  EXPECT_LE(ink.Left - frame.Left, 2) << "frame at " << frame.Left << ", caption at " << ink.Left;
  EXPECT_GE(hoverLeft, ink.Left) << "the mouse over the box draws a frame at " << hoverLeft;
}

TEST_F(CheckBoxTest, ImageListOfWideImagesGivesThreeFramesByState) {
  TCustomImageList* list = New<TCustomImageList>(form_.get());
  list->SetMasked(false);
  list->SetSize(48, 16);
  const unsigned frames[3] = {0x0000FF, 0x00FF00, 0xFF0000};  // normal, hot, pressed (0xBBGGRR)
  for (int image = 0; image < 2; ++image) {
    TBitmap strip;
    strip.SetPixelFormat(pf24bit);
    strip.SetSize(48, 16);
    for (int f = 0; f < 3; ++f) {
      strip.Canvas()->Brush()->SetColor(static_cast<TColor>(frames[f]));
      strip.Canvas()->FillRect(TRect{f * 16, 0, f * 16 + 16, 16});
    }
    list->Add(&strip, nullptr);
  }
  TsCheckBox* box = AddBox();
  box->SetImages(list);
  box->SetImgChecked(1);
  EXPECT_EQ(box->CheckSize().cx, 16);
  EXPECT_EQ(box->CheckSize().cy, 16);
  EXPECT_COLOUR_NEAR(BoxPixel(box, TPoint{8, 8}), frames[0], 2);
  box->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_COLOUR_NEAR(BoxPixel(box, TPoint{8, 8}), frames[1], 2);
  Mouse(box, WM_LBUTTONDOWN, TPoint{5, 5}, MK_LBUTTON);
  EXPECT_COLOUR_NEAR(BoxPixel(box, TPoint{8, 8}), frames[2], 2);
  Mouse(box, WM_LBUTTONUP, TPoint{5, 5});
  // The list going first leaves no dangling reference.
  delete list;
  EXPECT_EQ(box->Images(), nullptr);
  box->PrepareCache();
}

// The frames of an alpha list's image keep their alpha: a half-clear pixel
// of the hot frame shows half the box under it, not a darkened colour.
TEST_F(CheckBoxTest, AnAlphaListsFramesAreLaidOnByTheirOwnAlpha) {
  auto* list = New<skin::TsAlphaImageList>(form_.get());
  list->SetSize(48, 16);
  TMemoryStream file;
  // Frame 1 (the hot one): columns 0-6 opaque red, 7 half, 8-15 clear.
  FillStream(file, HalfPng(48, 16, 0xFF0000));
  list->AddImageFile(file, skin::ifPNG);
  TsCheckBox* box = AddBox();
  box->SetImages(list);
  box->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_COLOUR_NEAR(BoxPixel(box, TPoint{3, 8}), 0x0000FF, 2);
  const TColor under = BoxPixel(box, TPoint{9, 8});
  const TColor half = BoxPixel(box, TPoint{7, 8});
  EXPECT_NEAR(GetRValue(half), (255 + GetRValue(under)) / 2, 3);
  EXPECT_NEAR(GetGValue(half), GetGValue(under) / 2, 3);
  EXPECT_NEAR(GetBValue(half), GetBValue(under) / 2, 3);
}

TEST_F(CheckBoxTest, OwnGlyphsAreUsedAndAZeroHeightGlyphIsNone) {
  TsCheckBox* box = AddBox();
  TBitmap glyph;
  glyph.SetPixelFormat(pf24bit);
  glyph.SetSize(12, 12);
  glyph.Canvas()->Brush()->SetColor(static_cast<TColor>(0x00FFFF));
  glyph.Canvas()->FillRect(TRect{0, 0, 12, 12});
  box->SetGlyphChecked(&glyph);
  box->SetGlyphUnChecked(&glyph);
  EXPECT_EQ(box->CheckSize().cx, 12);
  EXPECT_COLOUR_NEAR(BoxPixel(box, TPoint{6, 6}), 0x00FFFF, 2);
  glyph.SetSize(12, 0);
  box->SetGlyphChecked(&glyph);
  box->SetGlyphUnChecked(&glyph);
  EXPECT_EQ(box->CheckSize().cx, 18);  // the skin's box again
  box->PrepareCache();
}

// Under the check-strip skin, whose box glyphs leave ImageCount at 0: the
// glyph is one frame of its whole strip, both of its colours drawn from its
// first row to its last, and the caption's ink starts after it.
class CheckStripCheckBoxTest : public CheckBoxTest {
 protected:
  const char* SkinFile() const override { return testfiles::CheckStripSkinFile(); }
};

TEST_F(CheckStripCheckBoxTest, AGlyphWithoutAFrameCountIsItsWholeStrip) {
  namespace strip = skingen::checkstrip;
  TsCheckBox* box = AddBox();
  ShowForm();
  const auto glyphColours = [](const char* name) {
    for (const auto& g : strip::kGlyphs)
      if (std::string_view(g.name) == name) return std::pair{PaletteColour(g.left), PaletteColour(g.right)};
    ADD_FAILURE() << name;
    return std::pair<TColor, TColor>{};
  };
  for (const bool checked : {false, true}) {
    SCOPED_TRACE(checked ? "checked" : "unchecked");
    box->SetChecked(checked);
    const auto [left, right] = glyphColours(checked ? "BOXCHECKED" : "BOXUNCHECKED");
    RECT client{};
    GetClientRect(box->Handle(), &client);
    const int x0 = box->Margin(), top = (client.bottom - strip::kGlyphHeight) / 2;
    const int lastRow = top + strip::kGlyphHeight - 1, lastColumn = x0 + strip::kGlyphWidth - 1;
    const Shown shown(*this, box);
    EXPECT_COLOUR_NEAR(shown.At(x0, top), left, 2);
    EXPECT_COLOUR_NEAR(shown.At(x0 + strip::kLeftPart - 1, lastRow), left, 2);
    EXPECT_COLOUR_NEAR(shown.At(x0 + strip::kLeftPart, top), right, 2);
    EXPECT_COLOUR_NEAR(shown.At(lastColumn, lastRow), right, 2);
    // Ink of the caption: far from the ground at the row's right end and
    // from the glyph's colours.
    int inkLeft = client.right;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) {
        const TColor c = shown.At(x, y);
        if (ChannelDistance(c, shown.At(client.right - 2, y)) > 60 && ChannelDistance(c, left) > 8 &&
            ChannelDistance(c, right) > 8)
          inkLeft = std::min(inkLeft, x);
      }
    ASSERT_LT(inkLeft, client.right) << "no caption";
    EXPECT_GT(inkLeft, lastColumn + 1);
    EXPECT_LE(inkLeft, lastColumn + 1 + box->TextIndent() + 6);
  }
}

}  // namespace skin_test
#endif
