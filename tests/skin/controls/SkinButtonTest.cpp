#ifdef _WIN32
// The skinned push button over the program's own skin: its states in the
// skin's colours (cache, window and off-screen printing), presses by mouse
// and keyboard with their clicks, and the system look it never draws.
#include <vsstyle.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "SkinnedControlFixture.h"
#include "classlib/menus/Menus.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/ThemeEntries.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sComboBox.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sPanel.h"
#include "skin/core/SkinCommand.h"
#include "tests/support/RealInput.h"

namespace skin_test {
namespace {

using namespace classlib;
using skin::TsBitBtn;
using skin::TsButton;
using skin::TsEdit;

class SkinButtonTest : public SkinnedControlFixture {
 protected:
  void SetUp() override {
    SkinnedControlFixture::SetUp();
    form_->SetColor(clWhite);
    tab_ = Add<TsButton>(nullptr, 20, 20, 150, 30);
    tab_->SetCaption(L"Główne");
    tab_->SkinData()->SetSkinSection(L"TABTOP");
    tab_->OnClick = [this](TObject*) { ++clicks_; };
    ShowForm();
    inner_ = InnerPoint(tab_, tab_->SkinData());
  }
  // The colour at the inner point in the cache and on the window; both must agree.
  TColor Shown() {
    const TColor window = WindowPixel(tab_, inner_);
    const TColor cache = CachePixel(tab_->SkinData(), inner_);
    EXPECT_EQ(window, cache) << ColourText(window) << " " << ColourText(cache);
    return window;
  }

  TsButton* tab_ = nullptr;
  TPoint inner_;
  int clicks_ = 0;
};

TEST(SkinButtonStates, TheDefaultStateLooksHotUnlessTheSectionHasFourStates) {
  struct Case {
    int state, sectionStates, expected;
  } cases[] = {{0, 3, 0}, {1, 3, 1}, {2, 3, 2}, {3, 3, 1}, {3, 4, 3}, {2, 2, 1}, {3, 2, 1}, {1, 1, 0}, {2, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(skin::ButtonSectionState(c.state, c.sectionStates), c.expected) << c.state << " of " << c.sectionStates;
}

TEST_F(SkinButtonTest, TabStatesShowTheSkinColoursInTheCacheAndOnTheWindow) {
  EXPECT_EQ(Shown(), PaletteColour(palette::kPanelLow));
  tab_->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(tab_->CurrentState(), skin::kButtonHot);
  EXPECT_EQ(Shown(), PaletteColour(palette::kButtonBottom));
  tab_->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Shown(), PaletteColour(palette::kPanelLow));
  tab_->SetDown(true);
  EXPECT_EQ(Shown(), PaletteColour(palette::kPanel));
  tab_->SetDown(true);  // the same value changes nothing
  tab_->SetDown(false);
  EXPECT_EQ(Shown(), PaletteColour(palette::kPanelLow));

  // Disabled: between the face and the form behind it.
  tab_->SetEnabled(false);
  const TColor disabled = Shown();
  EXPECT_TRUE(StrictlyBetween(disabled, PaletteColour(palette::kPanelLow), ColorToRGB(form_->Color())))
      << ColourText(disabled);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SkinButtonTest, PrintedOffScreenTheButtonShowsItsSkin) {
  // The card screenshot draws pages through PaintTo.
  tab_->SetDown(true);
  EXPECT_EQ(PaintedToPixel(tab_, inner_), PaletteColour(palette::kPanel));
  TBitmap page;
  page.SetPixelFormat(pf32bit);
  page.SetSize(form_->ClientWidth(), form_->ClientHeight());
  form_->PaintTo(page.Canvas()->Handle(), 0, 0);
  EXPECT_EQ(page.Canvas()->Pixels(tab_->Left() + inner_.X, tab_->Top() + inner_.Y), PaletteColour(palette::kPanel));
}

TEST_F(SkinButtonTest, APressShowsPressedDraggingOutLiftsItAndTheReleaseClicksOnce) {
  const TPoint outside{tab_->Width() + 20, inner_.Y};
  Mouse(tab_, WM_LBUTTONDOWN, inner_, MK_LBUTTON);
  EXPECT_EQ(tab_->CurrentState(), skin::kButtonPressed);
  EXPECT_EQ(Shown(), PaletteColour(palette::kPanel));
  Mouse(tab_, WM_MOUSEMOVE, outside, MK_LBUTTON);
  EXPECT_NE(tab_->CurrentState(), skin::kButtonPressed);
  EXPECT_NE(Shown(), PaletteColour(palette::kPanel));
  Mouse(tab_, WM_MOUSEMOVE, inner_, MK_LBUTTON);
  EXPECT_EQ(Shown(), PaletteColour(palette::kPanel));
  Mouse(tab_, WM_LBUTTONUP, inner_);
  EXPECT_EQ(clicks_, 1);
  EXPECT_NE(Shown(), PaletteColour(palette::kPanel));

  // Released outside: no click.
  Mouse(tab_, WM_LBUTTONDOWN, inner_, MK_LBUTTON);
  Mouse(tab_, WM_MOUSEMOVE, outside, MK_LBUTTON);
  Mouse(tab_, WM_LBUTTONUP, outside);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(SkinButtonTest, SpaceShowsThePressBetweenDownAndUpAndClicksOnce) {
  tab_->SetFocus();
  SendMessageW(tab_->Handle(), WM_KEYDOWN, VK_SPACE, 0x00390001);
  EXPECT_EQ(Shown(), PaletteColour(palette::kPanel));
  EXPECT_EQ(clicks_, 0);
  SendMessageW(tab_->Handle(), WM_KEYUP, VK_SPACE, 0xC0390001);
  EXPECT_EQ(clicks_, 1);
  EXPECT_NE(Shown(), PaletteColour(palette::kPanel));
}

// Keys as the message loop hands them out: through the form's dialog keys.
void PressKey(HWND window, WPARAM key) {
  PostMessageW(window, WM_KEYDOWN, key, 0x00000001);
  PostMessageW(window, WM_KEYUP, key, 0xC0000001);
  Application->ProcessMessages();
}

TEST_F(SkinButtonTest, EnterClicksTheFocusedButtonElseTheDefaultOneAndEscapeTheCancelOne) {
  auto* ok = Add<TsBitBtn>(nullptr, 20, 70, 150, 30);
  ok->SetCaption(L"Ok");
  ok->SetDefault(true);
  int okClicks = 0;
  ok->OnClick = [&](TObject*) { ++okClicks; };
  auto* cancel = Add<TsButton>(nullptr, 20, 120, 150, 30);
  cancel->SetCaption(L"Anuluj");
  cancel->SetCancel(true);
  int cancelClicks = 0;
  cancel->OnClick = [&](TObject*) { ++cancelClicks; };
  auto* field = Add<TsEdit>(nullptr, 200, 20, 150, 30);
  ShowForm();

  struct Case {
    TWinControl* focused;
    WPARAM key;
    int tab, ok, cancel;
  } cases[] = {{tab_, VK_RETURN, 1, 0, 0},      // the focused button, not the default one
               {ok, VK_RETURN, 0, 1, 0},        // the focused bitmap button
               {cancel, VK_RETURN, 0, 0, 1},
               {field, VK_RETURN, 0, 1, 0},     // a field: the default button
               {field, VK_ESCAPE, 0, 0, 1},     // the cancel button
               {tab_, VK_ESCAPE, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.focused->Caption() << " key " << c.key);
    clicks_ = okClicks = cancelClicks = 0;
    c.focused->SetFocus();
    ASSERT_EQ(GetFocus(), c.focused->Handle());
    PressKey(c.focused->Handle(), c.key);
    EXPECT_EQ(clicks_, c.tab);
    EXPECT_EQ(okClicks, c.ok);
    EXPECT_EQ(cancelClicks, c.cancel);
  }
}

TEST_F(SkinButtonTest, ACaptionChangedWhileTheLookFadesShowsWhenTheFadeEnds) {
  auto* button = Add<TsBitBtn>(nullptr, 20, 70, 150, 30);
  button->SetCaption(L"Wybierz");
  ShowForm();
  // The window's pixels, as painted by now.
  const auto shown = [button] {
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(button->Handle());
    for (int y = 0; y < button->Height(); ++y)
      for (int x = 0; x < button->Width(); ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(button->Handle(), dc);
    return pixels;
  };
  const auto pumpFor = [](DWORD milliseconds) {
    for (const DWORD start = GetTickCount(); GetTickCount() - start < milliseconds; Sleep(5))
      Application->ProcessMessages();
  };
  // A click whose handler changes the caption (a dialog chose a file), and
  // the mouse gone from the button when the dialog has closed.
  button->OnClick = [button](TObject*) { button->SetCaption(L"Dodano"); };
  const TPoint inside{button->Width() / 2, button->Height() / 2};
  Mouse(button, WM_MOUSEMOVE, inside);
  Mouse(button, WM_LBUTTONDOWN, inside, MK_LBUTTON);
  pumpFor(300);  // a press as long as a hand makes
  Mouse(button, WM_LBUTTONUP, inside);
  ASSERT_EQ(button->Caption(), L"Dodano");
  UpdateWindow(button->Handle());
  button->Perform(CM_MOUSELEAVE, 0, 0);
  pumpFor(400);
  const std::vector<COLORREF> afterFade = shown();
  RedrawWindow(button->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(afterFade, shown()) << "the window still shows a fade frame";
}

// The tab made a split button whose menu closes itself at once; OnOpen
// runs while it is open.
TPopupMenu* MakeSplitButton(TsButton* button, std::function<void(TPopupMenu*)> onOpen) {
  auto* menu = New<TPopupMenu>(button->Owner());
  auto* item = New<TMenuItem>(menu);
  item->SetCaption(L"Raport");
  menu->Items()->Add(item);
  button->SetStyle(skin::bsSplitButton);
  button->SetDropDownMenu(menu);
  menu->SetOnPopup([menu, onOpen](TObject*) {
    onOpen(menu);
    // The menu's loop ends at the first timer tick.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      EndMenu();
    });
  });
  return menu;
}

TEST_F(SkinButtonTest, ThePressOnTheSplitPartOpensTheMenuPressedAndIsNoClick) {
  int popups = 0;
  bool pressedWhileOpen = false;
  TPoint openedAt;
  MakeSplitButton(tab_, [&](TPopupMenu* menu) {
    ++popups;
    pressedWhileOpen = tab_->DroppedDown() && tab_->CurrentState() == skin::kButtonPressed &&
                       CachePixel(tab_->SkinData(), inner_) == PaletteColour(palette::kPanel);
    openedAt = menu->PopupPoint();
  });
  const TPoint split{tab_->Width() - 8, tab_->Height() / 2};
  Mouse(tab_, WM_LBUTTONDOWN, split, MK_LBUTTON);
  Mouse(tab_, WM_LBUTTONUP, split);
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(pressedWhileOpen);
  EXPECT_EQ(openedAt, tab_->ClientToScreen(TPoint{0, tab_->Height()}));
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(tab_->DroppedDown());
  EXPECT_EQ(Shown(), PaletteColour(palette::kPanelLow));
  // The rest of the button clicks as ever.
  Mouse(tab_, WM_LBUTTONDOWN, inner_, MK_LBUTTON);
  Mouse(tab_, WM_LBUTTONUP, inner_);
  EXPECT_EQ(clicks_, 1);
}

// Real presses of each mouse button, routed by the system to the split part
// at the button's right edge, open the menu; none is a click.
TEST_F(SkinButtonTest, EveryMouseButtonOnTheSplitPartOpensTheMenu) {
  int popups = 0;
  MakeSplitButton(tab_, [&](TPopupMenu*) { ++popups; });
  test_support::ParkCursor();
  const TPoint split = tab_->ClientToScreen(TPoint{tab_->Width() - 8, tab_->Height() / 2});
  const struct {
    const char* name;
    DWORD down, up;
  } presses[] = {{"left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
                 {"right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
                 {"middle", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.name);
    const int before = popups;
    SetCursorPos(split.X, split.Y);
    test_support::PumpFor(30);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = press.down;
    SendInput(1, &input, sizeof input);
    test_support::PumpFor(60);
    input.mi.dwFlags = press.up;
    SendInput(1, &input, sizeof input);
    test_support::PumpFor(60);
    EXPECT_EQ(popups, before + 1);
    EXPECT_FALSE(tab_->DroppedDown());
  }
  EXPECT_EQ(clicks_, 0);
  test_support::ParkCursor();
}

TEST_F(SkinButtonTest, AReleaseDuringThePressFadeShowsThePressAtOnceThenFadesOut) {
  auto* button = Add<TsButton>(nullptr, 20, 70, 150, 30);  // "BUTTON" fades
  button->SetCaption(L"Zapisz");
  button->SetAnimatEvents({skin::paint::aeMouseDown, skin::paint::aeMouseUp});
  UpdateWindow(button->Handle());
  const TPoint inner = InnerPoint(button, button->SkinData());
  const TColor normal = WindowPixel(button, inner);
  const TPoint edge{button->Width() / 2, 1};
  const TColor normalEdge = WindowPixel(button, edge);
  const auto pressedLook = [](TColor c) {
    return ChannelsBetween(c, PaletteColour(palette::kButtonDownTop), PaletteColour(palette::kButtonDownBottom));
  };
  Mouse(button, WM_LBUTTONDOWN, inner, MK_LBUTTON);
  ASSERT_NE(button->FadeTimer(), nullptr);
  EXPECT_TRUE(pressedLook(CachePixel(button->SkinData(), inner)));  // the picture faded to
  Mouse(button, WM_LBUTTONUP, inner);
  // The press was shown whole before the release's fade began from it.
  skin::TsFadeTimer* fade = button->FadeTimer();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->Direction, skin::paint::fdOut);
  const TColor from = PaletteColour(skin::paint::GetBmpPixel32(&fade->Bitmap, inner.X, inner.Y) & 0xFFFFFF);
  EXPECT_TRUE(pressedLook(from)) << ColourText(from);
  for (int frames = 0; button->FadeTimer() && frames < 100; ++frames) button->FadeTimer()->Timer();
  EXPECT_EQ(button->FadeTimer(), nullptr);
  // Released and focused now: the normal face (the mouse made it hot, not
  // the focus) under the skin's focus frame; the window shows the cache.
  ASSERT_TRUE(button->Focused());
  const TColor released = WindowPixel(button, inner);
  EXPECT_FALSE(pressedLook(released)) << ColourText(released);
  EXPECT_EQ(released, normal);
  EXPECT_EQ(released, CachePixel(button->SkinData(), inner));
  EXPECT_NE(WindowPixel(button, edge), normalEdge);
}

// A release whose press went elsewhere (a drag begun outside) is no event
// of the button: no OnMouseUp, and a running hover fade goes on; a bitmap
// button frees such a leftover fade. Its own press is released as ever.
TEST_F(SkinButtonTest, AReleaseWithoutAPressOfItsOwnIsNoEventOfTheButton) {
  const auto check = [&](auto* button, bool fadeGoesOn) {
    button->SetCaption(L"Zapisz");
    button->SetAnimatEvents({skin::paint::aeMouseEnter});
    UpdateWindow(button->Handle());
    int ups = 0;
    button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    const TPoint inner = InnerPoint(button, button->SkinData());
    button->Perform(CM_MOUSEENTER, 0, 0);
    ASSERT_NE(button->FadeTimer(), nullptr);
    Mouse(button, WM_LBUTTONUP, inner);
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(button->FadeTimer() != nullptr, fadeGoesOn);
    Mouse(button, WM_LBUTTONDOWN, inner, MK_LBUTTON);
    Mouse(button, WM_LBUTTONUP, inner);
    EXPECT_EQ(ups, 1);
  };
  {
    SCOPED_TRACE("push button");
    check(Add<TsButton>(nullptr, 20, 70, 150, 30), true);
  }
  {
    SCOPED_TRACE("bitmap button");
    check(Add<TsBitBtn>(nullptr, 200, 70, 150, 30), false);
  }
}

// Skinned, the push button tells the system its keyboard cues are its own
// business (1); the bitmap button answers 0.
TEST_F(SkinButtonTest, TheUIStateNoticeIsAnsweredByEachButtonKind) {
  auto* command = Add<TsBitBtn>(nullptr, 20, 70, 120, 32);
  const WPARAM clear = MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS);
  EXPECT_EQ(SendMessageW(tab_->Handle(), WM_UPDATEUISTATE, clear, 0), 1);
  EXPECT_EQ(SendMessageW(command->Handle(), WM_UPDATEUISTATE, clear, 0), 0);
}

// Code 9 sets the flag that the control must take its parent's image; a
// notice that finds it set makes the picture again at once.
TEST_F(SkinButtonTest, TheParentImageNoticeMakesThePictureAgainWhenItsFlagStands) {
  tab_->Repaint();
  TBitmap* cache = tab_->SkinData()->CacheBmp();
  const auto spoil = [&] {
    cache->Canvas()->Brush()->SetColor(clFuchsia);
    cache->Canvas()->FillRect(TRect{0, 0, cache->Width(), cache->Height()});
    GdiFlush();
  };
  const auto spoiled = [&] { return (skin::paint::GetBmpPixel32(cache, inner_.X, inner_.Y) & 0xFFFFFF) == 0xFF00FF; };
  spoil();
  ASSERT_TRUE(spoiled());
  ASSERT_FALSE(tab_->SkinData()->ForceParentBG);
  skin::SendSkinCommand(tab_, skin::scSetParentBG, 0, 1);
  EXPECT_TRUE(tab_->SkinData()->ForceParentBG);
  EXPECT_TRUE(spoiled());  // the flag was clear when the notice came
  skin::SendSkinCommand(tab_, skin::scSetParentBG, 0, 0);
  EXPECT_FALSE(tab_->SkinData()->ForceParentBG);
  EXPECT_FALSE(spoiled());
  EXPECT_EQ(CachePixel(tab_->SkinData(), inner_), PaletteColour(palette::kPanelLow));
}

// While a menu is open (its loop runs), the mouse coming onto a button
// raises no OnMouseEnter; once it is closed, it does again.
namespace menu_hover {
TsButton* button = nullptr;
bool sawMenuLoop = false;
void CALLBACK EnterDuringMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  sawMenuLoop = skin::MenuInProgress();
  button->Perform(CM_MOUSEENTER, 0, 0);
  EndMenu();
}
}  // namespace menu_hover

TEST_F(SkinButtonTest, NoHoverEventWhileAMenuIsOpen) {
  int entered = 0;
  tab_->OnMouseEnter = [&](TObject*) { ++entered; };
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, L"Raport");
  menu_hover::button = tab_;
  SetTimer(nullptr, 0, 10, menu_hover::EnterDuringMenu);
  TrackPopupMenu(menu, TPM_RETURNCMD, 300, 300, 0, form_->Handle(), nullptr);
  DestroyMenu(menu);
  ASSERT_TRUE(menu_hover::sawMenuLoop);
  EXPECT_FALSE(skin::MenuInProgress());
  EXPECT_EQ(entered, 0);
  tab_->Perform(CM_MOUSELEAVE, 0, 0);
  tab_->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(entered, 1);
}

// With the skin off, both buttons draw the system's push button: the
// visual style's in its state while themes are on (the classic frame only
// without them).
TEST_F(SkinButtonTest, WithTheSkinOffButtonsDrawTheSystemLookAndTakeTheSkinBack) {
  auto* command = Add<TsBitBtn>(nullptr, 20, 70, 120, 32);
  command->SetCaption(L"Raport");
  UpdateWindow(command->Handle());
  manager_->SetActive(false);
  EXPECT_FALSE(tab_->SkinData()->Skinned(false));
  ASSERT_TRUE(skin::VisualThemesActive());
  // The themed face of a state, drawn by the test into a bitmap.
  const auto themed = [](TWinControl* button, int state, TPoint p) {
    TBitmap reference;
    reference.SetPixelFormat(pf32bit);
    reference.SetSize(button->Width(), button->Height());
    const RECT r{0, 0, button->Width(), button->Height()};
    EXPECT_TRUE(skin::DrawThemedButtonPart(button->Handle(), reference.Canvas()->Handle(), BP_PUSHBUTTON, state, r));
    return static_cast<TColor>(GetPixel(reference.Canvas()->Handle(), p.X, p.Y));
  };
  // The focused tab is the default button; the other one is normal.
  ASSERT_TRUE(tab_->Focused());
  for (TWinControl* button : {static_cast<TWinControl*>(tab_), static_cast<TWinControl*>(command)}) {
    const int state = button == tab_ ? PBS_DEFAULTED : PBS_NORMAL;
    for (const TPoint p : {TPoint{2, button->Height() / 2}, TPoint{button->Width() - 3, button->Height() / 2}})
      EXPECT_EQ(WindowPixel(button, p), themed(button, state, p)) << p.X << "," << p.Y;
  }
  command->SetEnabled(false);
  const TPoint side{2, command->Height() / 2};
  EXPECT_EQ(WindowPixel(command, side), themed(command, PBS_DISABLED, side));
  manager_->SetActive(true);
  EXPECT_EQ(WindowPixel(tab_, inner_), PaletteColour(palette::kPanelLow));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SkinButtonTest, TheOwnerDrawMessageNeverPaintsTheSystemLook) {
  auto* command = Add<TsBitBtn>(nullptr, 20, 70, 120, 32);
  command->SetCaption(L"Raport");
  // Wine sends the owner-draw message on press, release and focus: a skinned
  // button answers it without drawing into the DC it is given.
  for (auto* control : {static_cast<TWinControl*>(tab_), static_cast<TWinControl*>(command)}) {
    std::unique_ptr<TBitmap> probe(new TBitmap);
    probe->SetPixelFormat(pf32bit);
    probe->SetSize(control->Width(), control->Height());
    probe->Canvas()->Brush()->SetColor(RGB(1, 2, 3));
    probe->Canvas()->FillRect(TRect{0, 0, control->Width(), control->Height()});
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ODS_SELECTED | ODS_FOCUS;
    item.hwndItem = control->Handle();
    item.hDC = probe->Canvas()->Handle();
    item.rcItem = RECT{0, 0, control->Width(), control->Height()};
    SendMessageW(form_->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    for (const TPoint p : {TPoint{0, 0}, TPoint{2, 2}, inner_, TPoint{control->Width() / 2, control->Height() / 2}})
      EXPECT_EQ(probe->Canvas()->Pixels(p.X, p.Y), static_cast<TColor>(RGB(1, 2, 3)));
  }
}

// The library asks any skinned window for the application object (code
// 60); a stranger's message on another thread gets nothing.
TEST_F(SkinButtonTest, EveryWindowedControlAnswersTheApplicationOnlyToTheLibrary) {
  TWinControl* controls[] = {tab_, Add<TsBitBtn>(nullptr, 20, 60), Add<skin::TsCheckBox>(nullptr, 20, 100),
                             Add<TsEdit>(nullptr, 20, 140), Add<skin::TsPanel>(nullptr, 200, 20),
                             Add<skin::TsComboBox>(nullptr, 200, 100)};
  for (TWinControl* control : controls) {
    SCOPED_TRACE(typeid(*control).name());
    EXPECT_EQ(skin::SendSkinCommand(control, skin::scGetApplication, 0),
              reinterpret_cast<LRESULT>(static_cast<TApplication*>(Application)));
    struct Job {
      HWND wnd;
      LRESULT application = -1, skinData = -1, skinned = -1;
    } job{control->Handle()};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* data) -> DWORD {
          auto* j = static_cast<Job*>(data);
          j->application =
              SendMessageW(j->wnd, skin::SkinCommandMessage, skin::SkinCommandWParam(skin::scGetApplication), 0);
          j->skinData = SendMessageW(j->wnd, skin::SkinCommandMessage, skin::SkinCommandWParam(skin::scGetSkinData), 0);
          j->skinned = SendMessageW(j->wnd, skin::SkinCommandMessage, skin::SkinCommandWParam(skin::scIsSkinned), 0);
          return 0;
        },
        &job, 0, nullptr);
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, 10000, QS_ALLINPUT | QS_SENDMESSAGE) != WAIT_OBJECT_0) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    CloseHandle(thread);
    EXPECT_EQ(job.application, 0);
    EXPECT_EQ(job.skinData, 0);
    EXPECT_EQ(job.skinned, 1);
  }
}

}  // namespace
}  // namespace skin_test
#endif
