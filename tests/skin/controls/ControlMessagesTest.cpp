/*
 * Checks how the skinned button, bit button, check box, edit, combo box, panel and web label react
 * to particular window and control messages. Each test builds a vector of named rows and hands it
 * to RunTable, which runs them in order under a trace naming the row. Most rows make a fresh
 * control through a make lambda that spreads controls over the form. Helpers read, overwrite and
 * compare a control's cache bitmap to tell whether it was painted again. SharedButtonRows appends
 * the rows both push-button kinds share, and SimplePanelMessagesTest runs its tests under the
 * marker skin.
 */
#ifdef _WIN32
// The messages each skinned control answers in its own way, one table per
// control: each row sends one message (or makes the change that sends it)
// and checks what the control does with it.
#include <vsstyle.h>

#include <functional>
#include <memory>
#include <vector>

#include "SkinnedControlFixture.h"
#include "classlib/controls/Actions.h"
#include "skin/common/AnimationScopes.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/controls/sAlphaImageList.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sComboBox.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sLabels.h"
#include "skin/controls/sPanel.h"
#include "skin/core/SkinCommand.h"
#include "skin/paint/GlowWindows_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin_test {
namespace {

using namespace classlib;

// One table entry: name goes to SCOPED_TRACE, and run holds the whole set-up, action and checks
// for that case.
struct Row {
  const char* name;
  std::function<void()> run;
};

// Rows run in vector order on the same form, so controls made by earlier rows stay on it. A failed
// EXPECT lets later rows run, while a failed ASSERT ends only that row's lambda.
void RunTable(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.run();
  }
}

// A 32-bit bitmap filled with one colour, to see whether something drew into it.
std::unique_ptr<TBitmap> Filled(int width, int height, TColor colour) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(width, height);
  bmp->Canvas()->Brush()->SetColor(colour);
  bmp->Canvas()->FillRect(TRect{0, 0, width, height});
  return bmp;
}

// Marks untouched pixels. Spoilt compares a cache pixel's low 24 bits with 0x010203, the same
// three values in the reverse byte order of the COLORREF that RGB builds (0x030201).
constexpr TColor kUntouched = RGB(1, 2, 3);

// An edit that counts the notifications reaching the inherited handling.
class CountingEdit : public skin::TsEdit {
 public:
  using TsEdit::TsEdit;
  // Counts the CN_DRAWITEM messages that get as far as DefaultHandler, that is, the ones the
  // edit's own handling passed on.
  int drawItems = 0;
  void DefaultHandler(TMessage& m) override {
    if (m.Msg == CN_DRAWITEM) ++drawItems;
    TsEdit::DefaultHandler(m);
  }
};

class ControlMessagesTest : public SkinnedControlFixture {
 protected:
  // Every test here starts with the form shown, so rows act on a visible form.
  void SetUp() override {
    SkinnedControlFixture::SetUp();
    ShowForm();
  }
  // The cache's whole picture, to tell a rebuilt cache from a kept one.
  static std::vector<std::uint32_t> CacheBits(skin::TsCommonData* data) {
    // The cache is read row by row, so two results compare equal only if the size and every pixel
    // match.
    std::vector<std::uint32_t> bits;
    TBitmap* cache = data->CacheBmp();
    for (int y = 0; y < cache->Height(); ++y)
      for (int x = 0; x < cache->Width(); ++x) bits.push_back(skin::paint::GetBmpPixel32(cache, x, y));
    return bits;
  }
  // The cache overwritten with one colour and marked current.
  static void SpoilCache(skin::TsCommonData* data) {
    TBitmap* cache = data->CacheBmp();
    cache->Canvas()->Brush()->SetColor(kUntouched);
    cache->Canvas()->FillRect(TRect{0, 0, cache->Width(), cache->Height()});
    // GdiFlush makes the batched fill reach the bitmap before anything reads it. Clearing
    // BGChanged then marks the spoilt picture as current, so only a repaint triggered for some
    // other reason overwrites it.
    GdiFlush();
    data->BGChanged = false;
  }
  static bool Spoilt(skin::TsCommonData* data, TPoint p) {
    // The top byte is masked off so only the colour is compared.
    return (skin::paint::GetBmpPixel32(data->CacheBmp(), p.X, p.Y) & 0xFFFFFF) == 0x010203;
  }
  // The rows both push buttons share: linked to an action (whose state stays
  // as set while the button is enabled by hand), and a right-to-left caption.
  template <class T>
  static void SharedButtonRows(std::vector<Row>& rows, std::function<T*()> make) {
  // With an action linked, the action's Enabled must win on CM_ACTIONUPDATE, even after
  // SetEnabled(true) was called by hand.
  rows.push_back({"CM_ACTIONUPDATE: Enabled follows the action", [make] {
                    T* button = make();
                    auto* action = New<TAction>(button->Owner());
                    button->SetAction(action);
                    action->SetEnabled(false);
                    EXPECT_FALSE(button->Enabled());
                    button->SetEnabled(true);
                    button->Perform(CM_ACTIONUPDATE, 0, reinterpret_cast<LPARAM>(action));
                    EXPECT_FALSE(button->Enabled());
                  }});
  rows.push_back({"a disabled action shows the disabled look", [make] {
                    T* button = make();
                    auto* action = New<TAction>(button->Owner());
                    button->SetAction(action);
                    // The sample is 4 pixels in from the left edge at half height, inside the
                    // button face.
                    const TPoint p{4, button->Height() / 2};
                    button->SkinData()->Invalidate(true);
                    const TColor enabled = CachePixel(button->SkinData(), p);
                    action->SetEnabled(false);
                    button->SetEnabled(true);
                    // The button was enabled by hand after its action was disabled, yet the look
                    // must still differ from the enabled one.
                    button->SkinData()->Invalidate(true);
                    EXPECT_NE(CachePixel(button->SkinData(), p), enabled);
                  }});
  rows.push_back({"a caption read right to left is written so", [make] {
                    T* button = make();
                    // In right-to-left reading the trailing mark moves to the other end of the
                    // caption, so the two caches differ even when the text is centred.
                    button->SetCaption(L"abc!");
                    button->SkinData()->Invalidate(true);
                    const auto leftToRight = CacheBits(button->SkinData());
                    button->SetBiDiMode(bdRightToLeftReadingOnly);
                    button->SkinData()->Invalidate(true);
                    EXPECT_NE(CacheBits(button->SkinData()), leftToRight);
                  }});
}
};

TEST_F(ControlMessagesTest, PushButton) {
  int next = 0;
  const auto make = [&] {
    // next++ % 6 cycles new buttons over six slots 40 pixels apart (y = 20, 60, ..., 220), so the
    // seventh button takes the first slot's place again.
    auto* button = Add<skin::TsButton>(nullptr, 20, 20 + 40 * (next++ % 6), 120, 32);
    button->SetCaption(L"Zapisz");
    button->SetAnimatEvents(skin::paint::TacAnimatEvents{});
    return button;
  };
  std::vector<Row> rows = {
      {"CN_MEASUREITEM answers the button's size",
       [&] {
         auto* button = make();
         // Only CtlType is set; the button must fill in width and height from its own bounds, 120
         // by 32 here.
         MEASUREITEMSTRUCT item{};
         item.CtlType = ODT_BUTTON;
         button->Perform(CN_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item));
         EXPECT_EQ(item.itemWidth, 120u);
         EXPECT_EQ(item.itemHeight, 32u);
       }},
  };
  // The shared rows are appended after the button-specific row, so they run after it.
  SharedButtonRows<skin::TsButton>(rows, make);
  RunTable(rows);
}

TEST_F(ControlMessagesTest, BitmapButton) {
  int next = 0;
  const auto make = [&] {
    auto* button = Add<skin::TsBitBtn>(nullptr, 200, 20 + 40 * (next++ % 6), 140, 32);
    button->SetCaption(L"Raport");
    button->SetAnimatEvents(skin::paint::TacAnimatEvents{});
    return button;
  };
  std::vector<Row> rows = {
      {"an action brings its list's images and its image",
       [&] {
         auto* button = make();
         auto* images = New<skin::TsAlphaImageList>(form_.get());
         auto* list = New<TActionList>(form_.get());
         list->SetImages(images);
         auto* action = New<TAction>(form_.get());
         action->SetActionList(list);
         action->SetImageIndex(1);
         button->SetAction(action);
         EXPECT_EQ(button->Images(), images);
         EXPECT_EQ(button->ImageIndex(), 1);
         action->SetImageIndex(2);
         EXPECT_EQ(button->ImageIndex(), 2);
       }},
  };
  SharedButtonRows<skin::TsBitBtn>(rows, make);
  RunTable(rows);
}

TEST_F(ControlMessagesTest, CheckBox) {
  int next = 0;
  const auto make = [&] {
    auto* box = Add<skin::TsCheckBox>(nullptr, 20, 20 + 40 * (next++ % 6), 140, 26);
    box->SetCaption(L"Limitacja");
    return box;
  };
  std::vector<Row> rows = {
      {"WM_KEYUP of the space bar stops a fade left on a cache of another width",
       [&] {
         auto* box = make();
         // Auto-size is off so SetWidth really changes the width, leaving the fade with a cache of
         // the old width.
         box->SetAutoSize(false);
         box->SkinData()->SetSkinSection(L"BUTTON");  // a section that fades
         box->Repaint();
         // Entering with the mouse starts a fade; the assert makes sure a timer exists before the
         // row goes on.
         box->Perform(CM_MOUSEENTER, 0, 0);
         ASSERT_NE(box->FadeTimer(), nullptr);
         box->SetWidth(box->Width() + 30);
         // A release whose press came before the box had the keyboard.
         SendMessageW(box->Handle(), WM_KEYUP, VK_SPACE, 0xC0390001);
         // The space-bar release must have stopped the fade and left no timer.
         EXPECT_EQ(box->FadeTimer(), nullptr);
       }},
      {"WM_PAINT paints into the DC it is given only while the skin data asks for it",
       [&] {
         auto* box = make();
         // The bitmap starts all kUntouched, so any pixel the box draws shows up as a different
         // colour.
         auto bmp = Filled(box->Width(), box->Height(), kUntouched);
         const HDC dc = bmp->Canvas()->Handle();
         const TPoint inside{box->CheckRect().Left + 2, box->CheckRect().Top + 2};
         // Without scSetPrintDC the DC in wParam is not painted into, so the sampled pixel must
         // stay untouched.
         box->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
         GdiFlush();
         EXPECT_EQ(bmp->Canvas()->Pixels(inside.X, inside.Y), kUntouched);
         // scSetPrintDC hands the skin data the DC to paint into; it is set for this one WM_PAINT
         // and set back to 0 straight after.
         skin::PerformSkinCommand(box, skin::scSetPrintDC, reinterpret_cast<LPARAM>(dc));
         box->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
         skin::PerformSkinCommand(box, skin::scSetPrintDC, 0);
         GdiFlush();
         EXPECT_NE(bmp->Canvas()->Pixels(inside.X, inside.Y), kUntouched);
       }},
  };
  RunTable(rows);
}

TEST_F(ControlMessagesTest, Edit) {
  std::vector<Row> rows = {
      {"CM_BIDIMODECHANGED: the bound label reads as the edit does",
       [&] {
         auto* edit = Add<skin::TsEdit>(nullptr, 120, 20, 160, 24);
         // Activating the bound label creates the label, which the assert checks before the BiDi
         // mode is read from it.
         edit->BoundLabel()->SetActive(true);
         ASSERT_NE(edit->BoundLabel()->Label(), nullptr);
         // Setting BiDiMode sends CM_BIDIMODECHANGED to the edit, which must pass the mode on to
         // its label.
         edit->SetBiDiMode(bdRightToLeft);
         EXPECT_EQ(edit->BoundLabel()->Label()->BiDiMode(), bdRightToLeft);
       }},
      {"CN_DRAWITEM reaches the inherited handling only while the edit is enabled",
       [&] {
         // A zeroed DRAWITEMSTRUCT is enough here, since the row checks only whether the message
         // goes on.
         auto* edit = Add<CountingEdit>(nullptr, 120, 60, 160, 24);
         DRAWITEMSTRUCT item{};
         edit->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
         EXPECT_EQ(edit->drawItems, 1);
         edit->SetEnabled(false);
         edit->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
         EXPECT_EQ(edit->drawItems, 1);
       }},
  };
  RunTable(rows);
}

TEST_F(ControlMessagesTest, ComboBox) {
  int next = 0;
  const auto make = [&] {
    // next++ % 5 spreads combos over five 40-pixel slots. Each combo gets two items with the first
    // selected and is painted once through UpdateWindow before the row uses it.
    auto* combo = Add<skin::TsComboBox>(nullptr, 20, 20 + 40 * (next++ % 5), 200, 30);
    combo->SetStyle(csDropDownList);
    for (const wchar_t* name : {L"Omega", L"Seiko"}) combo->Items()->Add(name);
    combo->SetItemIndex(0);
    UpdateWindow(combo->Handle());
    return combo;
  };
  std::vector<Row> rows = {
      {"CN_MEASUREITEM: the height of \"A\" in its font plus 2",
       [&] {
         auto* combo = make();
         // The explicit height of 40 must not win: the measured height is the font's height of "A"
         // plus 2, whatever ItemHeight says.
         combo->SetItemHeight(40);
         MEASUREITEMSTRUCT item{};
         item.CtlType = ODT_COMBOBOX;
         item.itemID = 0;
         combo->Perform(CN_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item));
         EXPECT_EQ(static_cast<int>(item.itemHeight),
                   skin::paint::GetTextSize(combo->Font()->Handle(), L"A").cy + 2);
       }},
      {"CM_BIDIMODECHANGED: the bound label reads as the box does",
       [&] {
         auto* combo = make();
         combo->BoundLabel()->SetActive(true);
         combo->SetBiDiMode(bdRightToLeft);
         EXPECT_EQ(combo->BoundLabel()->Label()->BiDiMode(), bdRightToLeft);
       }},
      {"a parent whose picture is partial (command 11) makes the closed box paint afresh",
       [&] {
         // The combo sits on a skinned panel so the parent has skin data whose CachePartial can be
         // set.
         auto* panel = Add<skin::TsPanel>(nullptr, 250, 20, 220, 60);
         auto* combo = Add<skin::TsComboBox>(panel, 10, 10, 200, 30);
         combo->SetStyle(csDropDownList);
         UpdateWindow(panel->Handle());
         const TPoint p{10, combo->Height() / 2};
         // The cache is spoilt and marked current, so only the parent's partial picture gives the
         // combo a reason to paint it again.
         SpoilCache(combo->SkinData());
         panel->SkinData()->CachePartial = true;
         InvalidateRect(combo->Handle(), nullptr, FALSE);
         UpdateWindow(combo->Handle());
         // The sample is 10 pixels in at half height, and it must have been drawn over.
         EXPECT_FALSE(Spoilt(combo->SkinData(), p));
       }},
      {"during a form animation WM_NCPAINT paints the closed box and WM_PAINT does not",
       [&] {
         auto* combo = make();
         const TPoint p{10, combo->Height() / 2};
         // Everything below runs while the scope object lives.
         skin::AnimationFlagScope animating;
         SpoilCache(combo->SkinData());
         // With BGChanged the cache is stale, yet WM_PAINT during the animation must leave it
         // spoilt; the WM_NCPAINT sent next must repaint it.
         combo->SkinData()->BGChanged = true;
         InvalidateRect(combo->Handle(), nullptr, FALSE);
         UpdateWindow(combo->Handle());
         EXPECT_TRUE(Spoilt(combo->SkinData(), p));
         SendMessageW(combo->Handle(), WM_NCPAINT, 1, 0);
         EXPECT_FALSE(Spoilt(combo->SkinData(), p));
       }},
  };
  RunTable(rows);
}

// Panels of one flat colour (the marker skin): a simple background.
class SimplePanelMessagesTest : public ControlMessagesTest {
 protected:
  const char* SkinFile() const override { return testfiles::MarkerSkinFile(); }
};

// A push button's WM_SIZE closes every glow, another control's too; a
// bitmap button's leaves them (the marker skin has a glow mask to open).
TEST_F(SimplePanelMessagesTest, ResizingAButtonClosesTheGlows) {
  ShowForm();
  const auto openGlow = [&] {
    // Each call opens a new glow on the form and returns its id; a non-null window shows the glow
    // really opened.
    const std::int32_t id = skin::paint::OpenGlow(TRect{100, 100, 180, 130}, TRect{0, 0, 80, 30}, L"GLOBALINFO",
                                                  nullptr, form_->Handle(), 0, 3, L"SICONCLOSEGLOW");
    EXPECT_NE(skin::paint::GlowWindow(id), nullptr);
    return id;
  };
  auto* push = Add<skin::TsButton>(nullptr, 20, 20, 120, 32);
  auto* bitmap = Add<skin::TsBitBtn>(nullptr, 20, 60, 120, 32);
  std::vector<Row> rows = {
      {"a bitmap button keeps them",
       [&] {
         const std::int32_t glow = openGlow();
         // Adding 20 to the width sends WM_SIZE to the bit button. Its glow must survive, and it
         // is closed here so the next row starts without it.
         bitmap->SetWidth(bitmap->Width() + 20);
         EXPECT_NE(skin::paint::GlowWindow(glow), nullptr);
         skin::paint::CloseGlow(glow);
       }},
      {"a push button closes them all",
       [&] {
         // Two glows are opened so the check covers more than the latest one.
         const std::int32_t glow = openGlow(), second = openGlow();
         push->SetWidth(push->Width() + 20);
         EXPECT_EQ(skin::paint::GlowWindow(glow), nullptr);
         EXPECT_EQ(skin::paint::GlowWindow(second), nullptr);
       }},
  };
  RunTable(rows);
}

TEST_F(SimplePanelMessagesTest, Panel) {
  int next = 0;
  const auto make = [&] {
    // Panels fill a grid four across: next % 4 picks a column 110 pixels apart and next / 4 a row
    // 80 apart. The fifth panel (next 4) therefore sits at (20, 100).
    auto* panel = Add<skin::TsPanel>(nullptr, 20 + 110 * (next % 4), 20 + 80 * (next / 4), 100, 70);
    ++next;
    UpdateWindow(panel->Handle());
    return panel;
  };
  std::vector<Row> rows = {
      {"command 10: a simple background holds no child back while its cache is stale",
       [&] {
         auto* panel = make();
         // The row holds only for a simple background, so it stops if the skin gives the panel a
         // complex one.
         ASSERT_FALSE(panel->SkinData()->ComplexState());
         panel->SkinData()->BGChanged = true;
         // scIsLocked must answer 0 both while the cache is marked stale and after a resize.
         EXPECT_EQ(skin::SendSkinCommand(panel, skin::scIsLocked, 0), 0);
         panel->SetWidth(panel->Width() + 10);
         EXPECT_EQ(skin::SendSkinCommand(panel, skin::scIsLocked, 0), 0);
       }},
      {"WM_ERASEBKGND asked by the library (the same DC twice) paints the background into it",
       [&] {
         auto* panel = make();
         auto bmp = Filled(panel->Width(), panel->Height(), kUntouched);
         const HDC dc = bmp->Canvas()->Handle();
         // wParam and lParam carry the same DC, the request the row name ascribes to the library.
         // The panel must fill it with its background, expected as the form's colour under this
         // one-colour skin.
         panel->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dc));
         GdiFlush();
         EXPECT_EQ(bmp->Canvas()->Pixels(panel->Width() / 2, panel->Height() / 2), ColorToRGB(form_->Color()));
       }},
      {"WM_SETFONT writes the caption again in the new font",
       [&] {
         auto* panel = make();
         panel->SetCaption(L"Mechanizm");
         UpdateWindow(panel->Handle());
         const auto ink = [&] {
           const auto bits = CacheBits(panel->SkinData());
           // The ground colour is taken at (4, 4): row 4 times the width plus column 4. Every
           // pixel of another colour counts as ink.
           const std::uint32_t ground = bits[static_cast<std::size_t>(panel->Width()) * 4 + 4];
           return std::count_if(bits.begin(), bits.end(), [&](std::uint32_t p) { return p != ground; });
         };
         const auto before = ink();
         // A font 8 points larger writes the caption with more ink, so the count grows only if the
         // cache was written again in the new font.
         panel->Font()->SetSize(panel->Font()->Size() + 8);
         UpdateWindow(panel->Handle());
         EXPECT_GT(ink(), before);
       }},
      {"WM_PRINT before the panel is ready runs OnPaint on the printed picture",
       [&] {
         // Created with New and given only a parent window handle, then deleted at the end of the
         // row.
         auto* panel = New<skin::TsPanel>(form_.get());
         panel->SetBounds(0, 0, 60, 40);
         panel->SetParentWindow(form_->Handle());
         panel->HandleNeeded();
         int painted = 0;
         panel->OnPaint = [&](TObject*, TCanvas* canvas) {
           ++painted;
           canvas->Brush()->SetColor(clRed);
           canvas->FillRect(TRect{0, 0, 10, 10});
         };
         auto bmp = Filled(60, 40, kUntouched);
         // Nothing is erased under the handler's picture.
         panel->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()), 0);
         GdiFlush();
         EXPECT_EQ(bmp->Canvas()->Pixels(30, 30), kUntouched);
         // WM_PRINT with PRF_CLIENT must call OnPaint exactly once, and its red square at
         // (0,0)-(10,10) must land in the bitmap, checked at (5, 5).
         panel->Perform(WM_PRINT, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()), PRF_CLIENT);
         GdiFlush();
         EXPECT_EQ(painted, 1);
         EXPECT_EQ(bmp->Canvas()->Pixels(5, 5), static_cast<TColor>(clRed));
         delete panel;
       }},
  };
  RunTable(rows);
}

TEST_F(ControlMessagesTest, WebLabel) {
  auto* panel = Add<skin::TsPanel>(nullptr, 20, 20, 300, 100);
  // Each label goes to the same place on the shared panel. UseSkinColor is off and the hover
  // colour is red, so the rows can tell the hover font by its colour.
  const auto make = [&] {
    auto* label = Add<skin::TsWebLabel>(panel, 10, 10, 100, 20);
    label->SetCaption(L"Instrukcja");
    label->SetUseSkinColor(false);
    label->HoverFont()->SetColor(clRed);
    return label;
  };
  std::vector<Row> rows = {
      {"CM_PARENTFONTCHANGED: the normal font is the parent's, the hover font takes its name and size",
       [&] {
         auto* label = make();
         // Changing the panel's font sends CM_PARENTFONTCHANGED to the label.
         panel->Font()->SetName(L"Courier New");
         panel->Font()->SetSize(14);
         EXPECT_EQ(label->NormalFont()->Name(), L"Courier New");
         EXPECT_EQ(label->NormalFont()->Size(), 14);
         EXPECT_EQ(label->HoverFont()->Name(), L"Courier New");
         EXPECT_EQ(label->HoverFont()->Size(), 14);
         EXPECT_EQ(label->HoverFont()->Color(), static_cast<TColor>(clRed));
         // While hovered, a later parent change must bring the new size and keep the hover colour;
         // after leaving, the size stays and ParentFont is still on.
         label->Perform(CM_MOUSEENTER, 0, 0);
         panel->Font()->SetSize(16);
         EXPECT_EQ(label->Font()->Color(), static_cast<TColor>(clRed));  // hovered: still the hover look
         EXPECT_EQ(label->Font()->Size(), 16);
         label->Perform(CM_MOUSELEAVE, 0, 0);
         EXPECT_EQ(label->Font()->Size(), 16);
         EXPECT_TRUE(label->ParentFont());
       }},
      {"a font given while the hover font shows is the one shown after the mouse leaves",
       [&] {
         auto* label = make();
         // A font given during hover becomes the normal font: the shown colour stays red until
         // CM_MOUSELEAVE brings the bold blue one.
         label->Perform(CM_MOUSEENTER, 0, 0);
         TFont bold;
         bold.Assign(label->NormalFont());
         bold.SetStyle(TFontStyles{fsBold});
         bold.SetColor(clBlue);
         label->SetFont(&bold);
         EXPECT_EQ(label->Font()->Color(), static_cast<TColor>(clRed));
         label->Perform(CM_MOUSELEAVE, 0, 0);
         EXPECT_EQ(label->Font()->Color(), static_cast<TColor>(clBlue));
         EXPECT_TRUE(label->Font()->Style().Contains(fsBold));
       }},
  };
  RunTable(rows);
}

}  // namespace
}  // namespace skin_test
#endif
