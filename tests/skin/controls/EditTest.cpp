#ifdef _WIN32
// The skinned edit over the program's skin: the interior and frame from the
// cache, the system's own painting while focused, the password mask, a
// custom font colour (the name field's error mark), the bound label and
// printing.
#include "SkinnedControlFixture.h"

#include <functional>
#include <utility>
#include <vector>

#include "skin/controls/sEdit.h"
#include "skin/paint/BitmapGlyph.h"

namespace skin_test {

using namespace classlib;
using skin::TsEdit;

class EditTest : public SkinnedControlFixture {
 protected:
  TsEdit* AddEdit(int top = 10) {
    auto* edit = Add<TsEdit>(nullptr, 20, top, 160, 28);
    edit->HandleNeeded();
    return edit;
  }
  static TColor FramePixel(TsEdit* edit, TPoint p) {
    SendMessageW(edit->Handle(), WM_NCPAINT, 1, 0);
    HDC dc = GetWindowDC(edit->Handle());
    const COLORREF c = GetPixel(dc, p.X, p.Y);
    ReleaseDC(edit->Handle(), dc);
    return static_cast<TColor>(c);
  }
  // Pixels of the cache that differ from the interior colour.
  static int TextPixels(TsEdit* edit, TColor colour, int tolerance = 40) {
    int count = 0;
    TBitmap* cache = edit->SkinData()->CacheBmp();
    for (int y = 0; y < cache->Height(); ++y)
      for (int x = 0; x < cache->Width(); ++x)
        if (ChannelDistance(CachePixel(edit->SkinData(), TPoint{x, y}), colour) <= tolerance) ++count;
    return count;
  }
};

TEST_F(EditTest, UnfocusedInteriorAndFrameComeFromTheSkin) {
  TsEdit* edit = AddEdit();
  ShowForm();
  const TColor field = PaletteColour(palette::kField);
  EXPECT_EQ(ColorToRGB(edit->Color()), field);
  EXPECT_EQ(edit->TextColor(), PaletteColour(palette::kText));
  const TPoint inside{edit->ClientWidth() / 2, edit->ClientHeight() / 2};
  EXPECT_COLOUR_NEAR(WindowPixel(edit, inside), field, 2);
  // The frame covers the whole non-client ring of a client-edge edit.
  EXPECT_EQ(edit->FrameWidth(), 2);
  for (const TPoint p : {TPoint{0, 14}, TPoint{1, 14}, TPoint{80, 1}})
    EXPECT_EQ(FramePixel(edit, p), CachePixel(edit->SkinData(), p)) << p.X << "," << p.Y;
}

TEST_F(EditTest, FocusedTheSystemPaintsInSkinColoursInsideTheCachedFrame) {
  TsEdit* edit = AddEdit();
  edit->SetText(L"Omega");
  ShowForm();
  edit->SetFocus();
  EXPECT_TRUE(edit->SkinData()->IsHot());
  const TPoint inside{edit->ClientWidth() - 4, edit->ClientHeight() / 2};
  EXPECT_COLOUR_NEAR(WindowPixel(edit, inside), ColorToRGB(edit->Color()), 2);
  EXPECT_EQ(FramePixel(edit, TPoint{1, 14}), CachePixel(edit->SkinData(), TPoint{1, 14}));
  ::SetFocus(nullptr);  // the keyboard leaves the edit for no window
  edit->Perform(CM_EXIT, 0, 0);
  EXPECT_FALSE(edit->SkinData()->IsHot());
}

TEST_F(EditTest, PasswordPaintsOneMaskCharacterPerCharacter) {
  TsEdit* secret = AddEdit(10);
  secret->SetPasswordChar(L'*');
  secret->SetText(L"abc");
  TsEdit* plain = AddEdit(50);
  plain->SetText(L"***");
  secret->PrepareCache();
  plain->PrepareCache();
  const TColor text = PaletteColour(palette::kText);
  EXPECT_GT(TextPixels(secret, text), 0);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 160; ++x)
      ASSERT_EQ(CachePixel(secret->SkinData(), TPoint{x, y}), CachePixel(plain->SkinData(), TPoint{x, y}))
          << x << "," << y;
}

// A mask set or taken away after the edit has painted shows at the next
// paint, whether the class library or a plain message sets it.
TEST_F(EditTest, ANewMaskIsDrawnAtOnce) {
  // What the edit's window shows once its pending paint is done.
  const auto drawn = [](TsEdit* edit) {
    UpdateWindow(edit->Handle());
    HDC dc = GetDC(edit->Handle());
    std::vector<COLORREF> pixels;
    for (int y = 0; y < edit->ClientHeight(); ++y)
      for (int x = 0; x < edit->ClientWidth(); ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(edit->Handle(), dc);
    return pixels;
  };
  const std::vector<std::pair<const char*, std::function<void(TsEdit*, wchar_t)>>> roads{
      {"SetPasswordChar", [](TsEdit* edit, wchar_t c) { edit->SetPasswordChar(c); }},
      {"EM_SETPASSWORDCHAR", [](TsEdit* edit, wchar_t c) { SendMessageW(edit->Handle(), EM_SETPASSWORDCHAR, c, 0); }}};
  TsEdit* clear = AddEdit(10);
  clear->SetText(L"1234");
  TsEdit* stars = AddEdit(50);
  stars->SetText(L"****");
  TsEdit* edit = AddEdit(90);
  edit->SetText(L"1234");
  ShowForm();
  ::SetFocus(nullptr);  // all three drawn from their caches
  ASSERT_FALSE(drawn(clear) == drawn(stars));
  for (const auto& [name, setMask] : roads) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(drawn(edit) == drawn(clear));
    setMask(edit, L'*');
    EXPECT_TRUE(drawn(edit) == drawn(stars)) << "the text stays in clear";
    setMask(edit, 0);
    EXPECT_TRUE(drawn(edit) == drawn(clear)) << "the text stays masked";
  }
}

TEST_F(EditTest, AMaskCharacterTheFontLacksIsDrawnWithOneItHas) {
  // Code 1 masks the purchase cost; no font has a glyph for it.
  TsEdit* secret = AddEdit(10);
  secret->SetPasswordChar(wchar_t{1});
  secret->SetText(L"1234");
  const wchar_t shown = static_cast<wchar_t>(SendMessageW(secret->Handle(), EM_GETPASSWORDCHAR, 0, 0));
  EXPECT_TRUE(FontHasGlyph(secret->Font()->Handle(), shown)) << static_cast<int>(shown);
  TsEdit* same = AddEdit(50);
  same->SetText(std::wstring(4, shown));
  TsEdit* boxes = AddEdit(90);
  boxes->SetText(std::wstring(4, wchar_t{1}));
  for (TsEdit* edit : {secret, same, boxes}) edit->PrepareCache();
  EXPECT_GT(TextPixels(secret, PaletteColour(palette::kText)), 0);
  int fromSame = 0, fromBoxes = 0;
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 160; ++x) {
      const TColor c = CachePixel(secret->SkinData(), TPoint{x, y});
      fromSame += c != CachePixel(same->SkinData(), TPoint{x, y});
      fromBoxes += c != CachePixel(boxes->SkinData(), TPoint{x, y});
    }
  EXPECT_EQ(fromSame, 0);  // the system's mask when focused, the skin's when not
  EXPECT_GT(fromBoxes, 0);
}

TEST_F(EditTest, TheTextStandsAtTheSamePlaceFocusedOrNot) {
  // Where text-coloured pixels begin inside the frame, once all is painted.
  const auto textOrigin = [](TsEdit* edit) {
    RedrawWindow(edit->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    HideCaret(edit->Handle());
    const int inset = edit->FrameWidth() + 1;
    HDC dc = GetWindowDC(edit->Handle());
    TPoint first{edit->Width(), edit->Height()};
    for (int y = inset; y < edit->Height() - inset; ++y)
      for (int x = inset; x < edit->Width() - inset; ++x)
        if (ChannelDistance(static_cast<TColor>(GetPixel(dc, x, y)), PaletteColour(palette::kText)) <= 60) {
          first.X = std::min(first.X, x);
          first.Y = std::min(first.Y, y);
        }
    ReleaseDC(edit->Handle(), dc);
    return first;
  };
  for (const TAlignment alignment : {taLeftJustify, taRightJustify}) {
    SCOPED_TRACE(alignment);
    TsEdit* edit = AddEdit(10 + 40 * alignment);
    edit->SetAlignment(alignment);
    edit->SetText(L"2026");
    TsEdit* other = AddEdit(200);
    ShowForm();
    const TPoint neverFocused = textOrigin(edit);
    ASSERT_LT(neverFocused.X, edit->Width());
    edit->SetFocus();
    SendMessageW(edit->Handle(), EM_SETSEL, 4, 4);
    const TPoint focused = textOrigin(edit);
    other->SetFocus();
    const TPoint leftBehind = textOrigin(edit);
    EXPECT_EQ(focused.X, neverFocused.X);
    EXPECT_EQ(focused.Y, neverFocused.Y);
    EXPECT_EQ(leftBehind.X, focused.X);
    EXPECT_EQ(leftBehind.Y, focused.Y);
  }
}

TEST_F(EditTest, CustomFontShowsTheOwnColourUntilItIsTurnedOff) {
  TsEdit* edit = AddEdit();
  const TColor orange = 0x0080FF;
  edit->SetText(L"!");
  edit->SkinData()->SetCustomFont(true);
  edit->Font()->SetColor(orange);
  edit->PrepareCache();
  EXPECT_GT(TextPixels(edit, orange, 30), 0);
  edit->SkinData()->SetCustomFont(false);
  EXPECT_EQ(edit->TextColor(), PaletteColour(palette::kText));
  edit->PrepareCache();
  EXPECT_EQ(TextPixels(edit, orange, 30), 0);
}

TEST_F(EditTest, DisabledBlendedEditKeepsItsLabelEnabled) {
  // Disabled before its label is made: the label takes the same rule.
  TsEdit* early = AddEdit(20);
  early->SetEnabled(false);
  early->BoundLabel()->SetActive(true);
  ASSERT_NE(early->BoundLabel()->Label(), nullptr);
  EXPECT_TRUE(early->BoundLabel()->Label()->Enabled());

  TsEdit* edit = AddEdit(60);
  edit->BoundLabel()->SetActive(true);
  ASSERT_NE(edit->BoundLabel()->Label(), nullptr);
  edit->SetEnabled(false);
  EXPECT_TRUE(edit->BoundLabel()->Label()->Enabled());
  edit->SetEnabled(true);
  edit->SetDisabledKind(skin::paint::dgGrayed);
  edit->SetEnabled(false);
  EXPECT_FALSE(edit->BoundLabel()->Label()->Enabled());
  // Disabled, the interior is mixed with what lies behind the edit.
  edit->SetDisabledKind(skin::paint::dgBlended);
  edit->PrepareCache();
  const TColor mixed = CachePixel(edit->SkinData(), TPoint{80, 14});
  EXPECT_NE(mixed, PaletteColour(palette::kField));
}

TEST_F(EditTest, PrintingLeavesTheCallersOriginAndClipAlone) {
  TsEdit* edit = AddEdit();
  edit->SetText(L"Seamaster");
  ShowForm();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 300, 100);
  HGDIOBJ old = SelectObject(dc, bmp);
  SetViewportOrgEx(dc, 7, 9, nullptr);
  IntersectClipRect(dc, 0, 0, 200, 60);
  RECT before;
  GetClipBox(dc, &before);
  SendMessageW(edit->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_NONCLIENT);
  POINT origin;
  GetViewportOrgEx(dc, &origin);
  RECT after;
  GetClipBox(dc, &after);
  EXPECT_EQ(origin.x, 7);
  EXPECT_EQ(origin.y, 9);
  EXPECT_TRUE(EqualRect(&before, &after));
  // A picture of the edit shows its skinned frame.
  EXPECT_EQ(PaintedToPixel(edit, TPoint{1, 14}), CachePixel(edit->SkinData(), TPoint{1, 14}));
  // The frame was printed at the caller's place.
  EXPECT_EQ(static_cast<TColor>(GetPixel(dc, 1, 14)), CachePixel(edit->SkinData(), TPoint{1, 14}));
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace skin_test
#endif
