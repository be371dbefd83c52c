// The buttons of MDI children under a skin whose caption glyphs are plates
// of one colour each: those the frame's menu line shows for its maximized
// child, and those of a minimized child's reduced caption in the client.
#include <windows.h>

#include "tests/skin/adapters/MDIFrameFixture.h"
#include "tests/skin/controls/SkinnedControlColours.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

// The test skin's glyph plates (tools/skingen/TestSkinBase.cpp); frame f
// adds 0x10 * f to the blue byte. The restore glyph is the maximize one.
constexpr unsigned kCloseGlyph = 0xE02020, kMaxGlyph = 0x20A020, kMinGlyph = 0x2020A0;
constexpr unsigned kHotFrame = 0x10;

class MDIChildButtonsTest : public MDIFrameFixture {
 protected:
  const char* SkinFile() const override { return testfiles::TexturedSkinFile(); }

  POINT LineButtonCentre(int code) const { return Centre(provider_->SystemButton(code).Rect); }
  // The colour of the menu line's clean background at a window point of the frame.
  unsigned LineColourAt(POINT p) const {
    const POINT origin = provider_->MenuLineOrigin();
    const auto* row = reinterpret_cast<const std::uint32_t*>(provider_->MenuLineImage()->ScanLine(p.y - origin.y));
    return row[p.x - origin.x] & 0xFFFFFF;
  }
  // The screen point of a point of a form's picture (its window's top-left).
  static POINT OnForm(TForm* form, POINT p) {
    RECT r{};
    GetWindowRect(form->Handle(), &r);
    return POINT{r.left + p.x, r.top + p.y};
  }
};

}  // namespace

// A maximized child without biMinimize and biMaximize can be neither
// minimized nor restored: the line leaves out the minimize button (its
// place shows the clean line) and dims the restore button (the frame being
// active, its close button is not), and a click on them presses nothing.
// Another child that allows both gets them back at the same places.
TEST_F(MDIChildButtonsTest, TheLinesButtonsOfWhatTheChildDoesNotAllowAreLeftOutOrDimmedAndRefuseAPress) {
  MakeFrame();
  TForm* free = AddChild(L"Karta", {});
  TForm* fixed = AddChild(L"Zegarek", {});
  fixed->SetBorderIcons(TBorderIcons{biSystemMenu});
  Activate(fixed);
  Maximize(fixed);
  ASSERT_TRUE(IsZoomed(fixed->Handle()));
  ASSERT_TRUE(provider_->MdiButtonsVisible());
  ASSERT_NE(provider_->MenuLineImage(), nullptr);

  struct TLook {
    int code;
    unsigned glyph;
  };
  const TLook looks[] = {{htMdiMinimize, kMinGlyph}, {htMdiRestore, kMaxGlyph}, {htMdiClose, kCloseGlyph}};
  for (const TLook& look : looks) {
    SCOPED_TRACE(look.code);
    const POINT c = LineButtonCentre(look.code);
    const COLORREF shown = WindowPixel(Frame(), c.x, c.y);
    const auto wanted = static_cast<COLORREF>(look.code == htMdiClose      ? PaletteColour(look.glyph)
                                              : look.code == htMdiMinimize ? PaletteColour(LineColourAt(c))
                                                                           : DimmedGlyphColour(look.glyph, LineColourAt(c)));
    EXPECT_EQ(shown, wanted) << ColourText(shown);
  }
  // The minimize button's whole place is the line's, also once the mouse
  // has been over it (the button alone painted again).
  const RECT minimize = provider_->SystemButton(htMdiMinimize).Rect;
  const POINT over = LineButtonCentre(htMdiMinimize);
  SendMessageW(Frame(), WM_NCMOUSEMOVE, htMdiMinimize, MAKELPARAM(OnScreen(over.x, over.y).x, OnScreen(over.x, over.y).y));
  EXPECT_EQ(UnlikeTheLine(minimize), 0);
  for (const int code : {htMdiMinimize, htMdiRestore}) {
    SCOPED_TRACE(code);
    const POINT c = LineButtonCentre(code);
    ClickAt(OnScreen(c.x, c.y));
    EXPECT_TRUE(IsZoomed(fixed->Handle()));
    EXPECT_FALSE(IsIconic(fixed->Handle()));
    EXPECT_NE(provider_->SystemButton(code).State, 2);
    EXPECT_FALSE(TitleButtonPressedLock());
  }

  // The child that allows both, maximized in its turn: both full, and its
  // restore button answers at the same place.
  Activate(free);
  ASSERT_TRUE(IsZoomed(free->Handle()));
  // The mouse off the buttons, on the frame's caption; long enough for the
  // next click there not to be the second of a double click.
  RECT window{};
  GetWindowRect(Frame(), &window);
  SetCursorPos((window.left + window.right) / 2, window.top + 10);
  PumpFor(static_cast<int>(GetDoubleClickTime()) + 50);
  for (const TLook& look : looks) {
    const POINT c = LineButtonCentre(look.code);
    EXPECT_EQ(WindowPixel(Frame(), c.x, c.y), static_cast<COLORREF>(PaletteColour(look.glyph))) << look.code;
  }
  const POINT restore = LineButtonCentre(htMdiRestore);
  ClickAt(OnScreen(restore.x, restore.y));
  EXPECT_FALSE(IsZoomed(free->Handle()));
}

// A minimized child shows its own caption, reduced, inside the frame's
// client: its first button restores it, its second maximizes it. The mouse
// over a button lights it; a click where it is drawn does its work.
TEST_F(MDIChildButtonsTest, AMinimizedChildsOwnButtonsLightUpAndAnswerWhereTheyAreDrawn) {
  MakeFrame();
  AddChild(L"Karta", {});
  TForm* child = AddChild(L"Zegarek", {});
  TsSkinProvider* own = ProviderOf(child);
  ASSERT_NE(own, nullptr);
  struct TCase {
    int code;
    unsigned glyph;
    bool maximizes;
  };
  for (const TCase& c : {TCase{HTMINBUTTON, kMaxGlyph, false}, TCase{HTMAXBUTTON, kMaxGlyph, true}}) {
    SCOPED_TRACE(c.code);
    SendMessageW(child->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    ASSERT_TRUE(IsIconic(child->Handle()));
    const RECT r = own->SystemButton(c.code).Rect;
    ASSERT_GT(r.right, r.left);
    const POINT centre = Centre(r);
    const POINT at = OnForm(child, centre);
    ASSERT_EQ(WindowFromPoint(at), child->Handle());
    SetCursorPos(at.x, at.y);
    PumpFor(60);
    EXPECT_EQ(own->SystemButton(c.code).State, 1);
    const COLORREF shown = WindowPixel(child->Handle(), centre.x, centre.y);
    EXPECT_EQ(shown, static_cast<COLORREF>(PaletteColour(c.glyph + kHotFrame))) << ColourText(shown);
    ClickAt(at);
    EXPECT_FALSE(IsIconic(child->Handle()));
    EXPECT_EQ(IsZoomed(child->Handle()) != 0, c.maximizes);
    if (c.maximizes) SendMessageW(child->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    test_support::ParkCursor();
    Pump();
  }
}

}  // namespace skin_test
