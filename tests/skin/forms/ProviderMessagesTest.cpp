#ifdef _WIN32
// Messages of the system the skinned form answers itself: a setting or
// colour change rebuilds the frame's image, a context click hands the
// form's pop-up menu to the skin, an activation never gives the native
// caption buttons back, a form the skin editor started registers with it.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "classlib/menus/Menus.h"
#include "skin/common/Composition.h"
#include "skin/common/ControlUtils.h"
#include "skin/forms/SkinMenusLink.h"
#include "skin/forms/sSkinMenus.h"
#include "classlib/core/Cp1250.h"
#include "skin/manager/PushedSkin.h"
#include "tests/skin/common/SkinStateFixture.h"
#include "tests/skin/forms/SkinnedFormFixture.h"
#include "tests/support/MemoryDC.h"

namespace skin_test {

using namespace classlib;

using ProviderMessagesTest = SkinnedFormFixture;

TEST_F(ProviderMessagesTest, SettingAndColourChangesRebuildTheImageOnceAtTheNextFramePaint) {
  MakeForm();
  for (const UINT change : {WM_SETTINGCHANGE, WM_SYSCOLORCHANGE}) {
    const int builds = provider_->ImageBuildCount();
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    ASSERT_EQ(provider_->ImageBuildCount(), builds) << "a paint with nothing changed copies only";
    SendMessageW(Wnd(), change, change == WM_SETTINGCHANGE ? SPI_SETNONCLIENTMETRICS : 0, 0);
    EXPECT_TRUE(provider_->SkinData()->BGChanged) << change;
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    EXPECT_EQ(provider_->ImageBuildCount(), builds + 1) << change;
  }
}

// The frame waits for what it is drawn with: the menu line for its menu's
// window, the form for its show animation. Meanwhile a frame paint builds no
// image and the system paints no frame either.
TEST_F(ProviderMessagesTest, TheFrameIsNotPaintedBeforeItsMenuHasTheWindowNorBeforeTheShowAnimation) {
  skin::TacFormShow& show = *manager_->AnimEffects()->FormShow();
  show.SetTime(36);
  show.SetMode(skin::atFading);
  form_.reset(New<TForm>(Application));
  form_->SetCaption(L"Okno");
  form_->SetBounds(100, 100, 400, 300);
  auto* menu = New<TMainMenu>(form_.get());
  auto* item = New<TMenuItem>(form_.get());
  item->SetCaption(L"Plik");
  menu->Items()->Add(item);
  form_->SetMenu(menu);
  int systemPaints = 0;
  const TWndMethod own = form_->WindowProc();
  form_->SetWindowProc([&, own](TMessage& m) {
    if (m.Msg == WM_NCPAINT) ++systemPaints;
    own(m);
  });
  provider_ = New<skin::TsSkinProvider>(form_.get());
  // A frame paint while the show animation waits for the form to show.
  int buildsWaiting = -1, systemWaiting = -1;
  const TWndMethod providerProc = form_->WindowProc();
  form_->SetWindowProc([&, providerProc](TMessage& m) {
    providerProc(m);
    const auto* position = reinterpret_cast<const WINDOWPOS*>(m.LParam);
    if (m.Msg == WM_WINDOWPOSCHANGED && (position->flags & SWP_SHOWWINDOW) && buildsWaiting < 0) {
      const int builds = provider_->ImageBuildCount(), paints = systemPaints;
      provider_->SkinData()->BGChanged = true;
      SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
      buildsWaiting = provider_->ImageBuildCount() - builds;
      systemWaiting = systemPaints - paints;
    }
  });
  Show();
  ASSERT_GE(buildsWaiting, 0) << "the window was shown";
  EXPECT_EQ(buildsWaiting, 0);
  EXPECT_EQ(systemWaiting, 0);
  // Once shown the window holds the skinned frame.
  HDC window = GetWindowDC(Wnd());
  EXPECT_EQ(GetPixel(window, 60, 12), ImagePixel(60, 12));
  EXPECT_TRUE(GetPixel(window, 60, 12) == kTitleHotColor || GetPixel(window, 60, 12) == kTitleColor);
  ReleaseDC(Wnd(), window);

  menu->SetWindowHandle(nullptr);
  provider_->SkinData()->BGChanged = true;
  int builds = provider_->ImageBuildCount();
  systemPaints = 0;
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  EXPECT_EQ(provider_->ImageBuildCount(), builds);
  EXPECT_EQ(systemPaints, 0);
  menu->SetWindowHandle(Wnd());
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  EXPECT_EQ(provider_->ImageBuildCount(), builds + 1);
}

TEST_F(ProviderMessagesTest, ContextClickHandsThePopupMenuToTheSkin) {
  MakeForm();
  auto* popup = New<TPopupMenu>(form_.get());
  auto* item = New<TMenuItem>(form_.get());
  item->SetCaption(L"Kopiuj");
  popup->Items()->Add(item);
  form_->SetPopupMenu(popup);
  ASSERT_TRUE(skin::SkinMenusAvailable(manager_.get()));
  ASSERT_FALSE(item->OnAdvancedDrawItem());
  const POINT p = Screen(100, 100);
  InNextMenu([] {});
  SendMessageW(Wnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Wnd()), MAKELPARAM(p.x, p.y));
  EXPECT_TRUE(item->OnAdvancedDrawItem());
}

TEST_F(ProviderMessagesTest, ActivationNeverGivesTheNativeCaptionButtonsBack) {
  MakeForm();
  ASSERT_FALSE(GetWindowLongPtrW(Wnd(), GWL_STYLE) & WS_SYSMENU);
  // The system's MDI handling puts the style back on an activated child.
  SetWindowLongPtrW(Wnd(), GWL_STYLE, GetWindowLongPtrW(Wnd(), GWL_STYLE) | WS_SYSMENU);
  SendMessageW(Wnd(), WM_CHILDACTIVATE, 0, 0);
  EXPECT_FALSE(GetWindowLongPtrW(Wnd(), GWL_STYLE) & WS_SYSMENU);
}

namespace {

// A window standing in for the skin editor: it answers a registration as
// the editor does and keeps what it was sent.
std::vector<LPARAM> registered;
LRESULT CALLBACK FakeEditorProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == 0xA400 && wParam == 3) {
    registered.push_back(lParam);
    return 1;
  }
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

}  // namespace

TEST_F(ProviderMessagesTest, AFormStartedForTheSkinEditorRegistersItsWindowOnce) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = FakeEditorProc;
  wc.lpszClassName = L"TessariloFakeSkinEditor";
  RegisterClassW(&wc);
  HWND editor = CreateWindowExW(0, wc.lpszClassName, L"DarudOdero Editor", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(editor, nullptr);
  struct Row {
    const wchar_t* argument;
    size_t registrations;
  } rows[] = {{L"", 0}, {L"/ACPREVIEW", 0}, {L"/acpreview", 1}};
  for (const Row& row : rows) {
    registered.clear();
    const std::wstring argument = row.argument;
    skin::SetFirstArgumentSource([argument] { return argument; });
    MakeForm();
    ASSERT_EQ(registered.size(), row.registrations) << row.argument;
    if (row.registrations) {
      EXPECT_EQ(registered[0], reinterpret_cast<LPARAM>(Wnd()));
      EXPECT_EQ(skin::SkinEditorRegisteredWindow(), Wnd());
      // Hidden and shown again: registered already.
      form_->Hide();
      Show();
      EXPECT_EQ(registered.size(), 1u);
      // A window made anew is registered in the old one's place.
      form_->RecreateWnd();
      form_->HandleNeeded();
      ASSERT_EQ(registered.size(), 2u);
      EXPECT_EQ(registered[1], reinterpret_cast<LPARAM>(Wnd()));
      EXPECT_EQ(skin::SkinEditorRegisteredWindow(), Wnd());
    }
    form_.reset();
  }
  skin::SetFirstArgumentSource(nullptr);
  DestroyWindow(editor);
}

// A skin pushed in a well-formed copy-data block from another thread, as a
// second program would; the block names a folder holding a skin "Nowa".
LRESULT PushSkin(HWND target, const std::wstring& directory) {
  std::vector<char> block(skin::PushedSkinBlockSize, '\0');
  const std::uint32_t id = skin::PushedSkinId;
  std::memcpy(block.data(), &id, 4);
  std::memcpy(block.data() + 4, "Nowa", 4);
  const std::string dir = classlib::WideToCp1250(directory);
  std::memcpy(block.data() + 4 + skin::PushedSkinNameSize, dir.data(), dir.size());
  const std::string options = RoundedSkinDescription();
  std::memcpy(block.data() + 4 + skin::PushedSkinNameSize + skin::PushedSkinDirectorySize, options.data(),
              options.size());
  COPYDATASTRUCT data{0, static_cast<DWORD>(block.size()), block.data()};
  LRESULT result = -1;
  RunBesideMessageLoop([&] {
    result = SendMessageW(target, WM_COPYDATA, skin::PushedSkinKind, reinterpret_cast<LPARAM>(&data));
  });
  return result;
}

// Only the skin editor that started the program may push it a skin: any
// other program could make it read a skin from any folder it names.
TEST_F(ProviderMessagesTest, OnlyTheWindowRegisteredWithTheSkinEditorTakesAPushedSkin) {
  const fs::path elsewhere = root_ / "Elsewhere";
  WriteFile(elsewhere / "Nowa" / "Options.dat", RoundedSkinDescription());
  WriteFile(elsewhere / "Nowa" / "MASTER.BMP", RoundedSkinMaster());
  const std::wstring directory = classlib::FromFsPath(elsewhere);
  for (const bool started : {false, true}) {
    SCOPED_TRACE(started);
    skin::SetFirstArgumentSource([started] { return std::wstring(started ? L"/acpreview" : L""); });
    MakeForm();
    ASSERT_EQ(skin::SkinEditorRegisteredWindow(), started ? Wnd() : nullptr);
    EXPECT_EQ(PushSkin(Wnd(), directory), started ? 1 : 0);
    EXPECT_EQ(manager_->SkinName(), started ? L"Nowa" : L"Rounded");
    EXPECT_EQ(manager_->SkinDirectory(), started ? directory : SkinsDir());
    form_.reset();
  }
  // A form other than the registered one takes none either.
  skin::SetFirstArgumentSource([] { return std::wstring(L"/acpreview"); });
  MakeForm();
  std::unique_ptr<TForm> registered = std::move(form_);
  manager_->SetSkinDirectory(SkinsDir());
  manager_->SetSkinName(L"Rounded");
  MakeForm();
  ASSERT_NE(skin::SkinEditorRegisteredWindow(), Wnd());
  EXPECT_EQ(PushSkin(Wnd(), directory), 0);
  EXPECT_EQ(manager_->SkinName(), L"Rounded");
  form_.reset();
  registered.reset();
  skin::SetFirstArgumentSource(nullptr);
}

TEST_F(ProviderMessagesTest, AProviderMadeFromOutsideLeavesThePreparationToItsMaker) {
  form_.reset(New<TForm>(Application));
  form_->SetBounds(100, 100, 300, 200);
  form_->HandleNeeded();
  provider_ = skin::TsSkinProvider::CreateInternal(form_.get());
  EXPECT_EQ(provider_->SystemMenu(), nullptr) << "not prepared";
  EXPECT_TRUE(GetWindowLongPtrW(Wnd(), GWL_STYLE) & WS_SYSMENU);
  form_.reset(New<TForm>(Application));
  form_->SetBounds(100, 100, 300, 200);
  form_->HandleNeeded();
  provider_ = New<skin::TsSkinProvider>(form_.get());
  EXPECT_NE(provider_->SystemMenu(), nullptr) << "prepared at once";
}

TEST_F(ProviderMessagesTest, TheApplicationActivatedBringsBackAMainFormStillMinimized) {
  TForm* main = nullptr;
  Application->CreateForm(main);
  form_.reset(main);
  form_->SetBounds(100, 100, 300, 200);
  provider_ = New<skin::TsSkinProvider>(form_.get());
  Show();
  ShowWindow(Wnd(), SW_SHOWMINNOACTIVE);
  Pump();
  ASSERT_EQ(form_->WindowState(), wsMinimized);
  SendMessageW(Wnd(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(form_->WindowState(), wsMinimized) << "deactivated: stays";
  SendMessageW(Wnd(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(form_->WindowState(), wsNormal);
  EXPECT_FALSE(IsIconic(Wnd()));
}

TEST_F(ProviderMessagesTest, WhatTheFormPaintsItselfLandsInTheImage) {
  MakeForm(bsSizeable, false);
  form_->OnPaint = [this](TObject*) {
    TCanvas* canvas = form_->Canvas();
    canvas->Brush()->SetColor(0x000000FF);  // red
    canvas->FillRect(TRect{10, 10, 30, 30});
  };
  Show();
  SetFocus(Wnd());
  ASSERT_TRUE(provider_->SkinData()->ComplexState()) << "a focused form counts as hot";
  provider_->SkinData()->BGChanged = true;
  provider_->PaintNonClientArea();
  const int x = provider_->ClientOffsetX(), y = provider_->ClientOffsetY();
  EXPECT_EQ(ImagePixel(x + 20, y + 20), RGB(0xFF, 0, 0));
  EXPECT_NE(ImagePixel(x + 40, y + 40), RGB(0xFF, 0, 0));
  EXPECT_NE(ImagePixel(x + 5, y + 5), RGB(0xFF, 0, 0));
  EXPECT_EQ(form_->Canvas()->HandleAllocated(), false) << "the canvas is handed back";
}

// While an animation holds the form's drawing off, a new icon leaves it off
// (the form would show under the animation's picture), and the form is not
// called locked: its children paint into the animation's frames.
TEST_F(ProviderMessagesTest, AnAnimationKeepsTheFormsDrawingThroughANewIconAndIsNoLock) {
  UseTexturedSkin();
  MakeForm();
  ASSERT_TRUE(provider_->SkinData()->ComplexState());
  const auto isLocked = [this] {
    return SendMessageW(Wnd(), skin::SkinCommandMessage, skin::SkinCommandWParam(skin::scIsLocked), 0);
  };
  SendMessageW(Wnd(), skin::SkinCommandMessage, skin::SkinCommandWParam(skin::scSetUpdating, 1), 0);
  EXPECT_EQ(isLocked(), 1);
  HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32516));  // IDI_INFORMATION
  skin::SetAnimationRunning(true);
  SendMessageW(Wnd(), WM_SETREDRAW, FALSE, 0);
  ASSERT_FALSE(IsWindowVisible(Wnd()));
  EXPECT_EQ(isLocked(), 0);
  SendMessageW(Wnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  EXPECT_FALSE(IsWindowVisible(Wnd()));
  skin::SetAnimationRunning(false);
  SendMessageW(Wnd(), WM_SETREDRAW, TRUE, 0);
  SendMessageW(Wnd(), skin::SkinCommandMessage, skin::SkinCommandWParam(skin::scSetUpdating, 0), 0);
  EXPECT_TRUE(IsWindowVisible(Wnd()));
}

// A new skin told to a skinned form brings the application's menus back
// under the skin.
TEST_F(ProviderMessagesTest, ANewSkinToASkinnedFormSkinsTheApplicationsMenus) {
  MakeForm();
  skin::TsSkinableMenus* menus = skin::SkinableMenusOf(manager_.get());
  std::unique_ptr<TPopupMenu> popup(New<TPopupMenu>(Application));
  auto* item = New<TMenuItem>(popup.get());
  item->SetCaption(L"Pozycja");
  popup->Items()->Add(item);
  menus->SetActive(false);
  ASSERT_FALSE(skin::TsSkinableMenus::HasOurHandlers(item));
  skin::SendSkinCommandToWnd(Wnd(), skin::scNewSkin, reinterpret_cast<LPARAM>(manager_.get()));
  EXPECT_TRUE(menus->Active());
  EXPECT_TRUE(skin::TsSkinableMenus::HasOurHandlers(item));
}

TEST_F(ProviderMessagesTest, UnderCompositionTheOutlineDragGivesWayToTheStandardOne) {
  MakeForm();
  provider_->SetResizeMode(skin::rmBorder);
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  EXPECT_EQ(provider_->ResizeMode(), skin::rmBorder);
  const auto saved = skin::SetCompositionQuery([] { return true; });
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  skin::SetCompositionQuery(saved);
  EXPECT_EQ(provider_->ResizeMode(), skin::rmStandard);
}

TEST_F(ProviderMessagesTest, AWindowMadeAnewRefreshesTheFrame) {
  MakeForm();
  const int builds = provider_->ImageBuildCount();
  SendMessageW(Wnd(), 0xB03A, 0, 0);
  EXPECT_EQ(provider_->ImageBuildCount(), builds + 1);
}

TEST_F(ProviderMessagesTest, APaintCopyOfTheFaceCoversWhereItsChildrenStand) {
  MakeForm();
  HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 20, 20, 60, 40, Wnd(), nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  Pump();
  test_support::MemoryDC copy(200, 200);
  copy.Fill(RGB(0xFF, 0, 0xFF));
  HDC dc = copy.Handle();
  // The request for a copy names its DC twice.
  EXPECT_EQ(SendMessageW(Wnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dc)), 1);
  EXPECT_NE(GetPixel(dc, 50, 40), RGB(0xFF, 0, 0xFF)) << "under the child";
  EXPECT_NE(GetPixel(dc, 150, 150), RGB(0xFF, 0, 0xFF));
  DestroyWindow(child);
}

// A suspended provider (a show animation holds the form's drawing) paints
// nothing of the client: the DC keeps what it held.
TEST_F(ProviderMessagesTest, ASuspendedProviderLeavesTheClientUnpainted) {
  MakeForm();
  constexpr COLORREF kMarker = RGB(0x12, 0xEE, 0x34);
  test_support::MemoryDC dc(100, 100);
  const auto painted = [&] {
    dc.Fill(kMarker);
    SendMessageW(Wnd(), WM_PAINT, reinterpret_cast<WPARAM>(dc.Handle()), 0);
    return GetPixel(dc.Handle(), 50, 50);
  };
  provider_->SetSuspended(true);
  EXPECT_EQ(painted(), kMarker);
  provider_->SetSuspended(false);
  EXPECT_NE(painted(), kMarker);
}

TEST_F(ProviderMessagesTest, ADockedFormShowsWholeWhileAParentedOneKeepsItsCorners) {
  for (const TDragKind kind : {dkDrag, dkDock}) {
    MakeForm();
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(Wnd(), region), ERROR) << "the skin's corners are cut";
    std::unique_ptr<TForm> host(New<TForm>(Application));
    host->SetBounds(40, 40, 600, 500);
    host->Show();
    form_->SetDragKind(kind);
    form_->SetParent(host.get());
    Pump();
    provider_->ApplyWindowRegion(false);
    EXPECT_EQ(GetWindowRgn(Wnd(), region) == ERROR, kind == dkDock) << kind;
    DeleteObject(region);
    form_->SetParent(nullptr);
    form_.reset();
  }
}

namespace {

// A skinned child that notes the library's commands it hears.
class CommandListener : public TWinControl {
 public:
  using TWinControl::TWinControl;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> Heard;

 protected:
  void WndProc(TMessage& message) override {
    if (message.Msg == skin::SkinCommandMessage) {
      Heard.emplace_back(skin::SkinCommandCode(message.WParam), skin::SkinCommandLow(message.WParam));
      // Broadcasts reach the windows that count as skinned.
      if (skin::SkinCommandCode(message.WParam) == skin::scIsSkinned) {
        message.Result = 1;
        return;
      }
    }
    TWinControl::WndProc(message);
  }
};

}  // namespace

TEST_F(ProviderMessagesTest, MaximizingTellsTheChildrenTheirBackgroundChanged) {
  MakeForm();
  auto* child = New<CommandListener>(form_.get());
  child->SetParent(form_.get());
  child->SetBounds(10, 10, 50, 30);
  Pump();
  const auto parentChanged = [&] {
    return std::count(child->Heard.begin(), child->Heard.end(),
                      std::pair<std::uint16_t, std::uint16_t>{skin::scParentChanged, 1});
  };
  form_->SetBounds(100, 100, 420, 300);  // a plain resize tells nothing
  Pump();
  EXPECT_EQ(parentChanged(), 0);
  ShowWindow(Wnd(), SW_MAXIMIZE);
  Pump();
  EXPECT_EQ(parentChanged(), 1);
}


}  // namespace skin_test
#endif

namespace skin_test {

// After a scroll, a main MDI form whose face shows what lies behind it
// redraws its MDI client's frame as well as its own.
TEST_F(SkinnedFormFixture, AfterAScrollTheMainMdiFormRedrawsItsClientsFrame) {
  MakeMainMdiFrame();
  provider_ = New<TsSkinProvider>(form_.get());
  Show();
  HWND client = form_->ClientHandle();
  ASSERT_NE(client, nullptr);
  provider_->SkinData()->ForceParentBG = true;
  TMessageCounter clientFrame(client, WM_NCPAINT);
  skin::SendSkinCommandToWnd(Wnd(), skin::scBeforeScroll, 0);
  skin::SendSkinCommandToWnd(Wnd(), skin::scAfterScroll, 0);
  EXPECT_GE(clientFrame.Count(), 2);
  provider_->SkinData()->ForceParentBG = false;
}

}  // namespace skin_test

namespace skin_test {

// Activation ends a hold of the form's painting (a hidden form's too, whose
// caption is not repainted now); a maximized form's first deactivation
// only forgets that the form was maximized.
TEST_F(SkinnedFormFixture, ActivationEndsTheHoldOfTheFormsPainting) {
  MakeForm(bsSizeable, false);
  skin::SendSkinCommandToWnd(Wnd(), skin::scSetUpdating, 0, 1);
  ASSERT_TRUE(provider_->SkinData()->OwnUpdating());
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  EXPECT_FALSE(provider_->SkinData()->OwnUpdating());
}

// A maximized form holds its painting through the default activation only
// (its client is painted as usual after it). Its first deactivation forgets
// that it was maximized: activated again, it holds nothing.
TEST_F(SkinnedFormFixture, AMaximizedFormsActivationHoldsItsPaintingThroughTheDefaultAlone) {
  int heldInDefault = -1;
  MakeWatchedForm([&](TMessage& m) {
    if (m.Msg == WM_NCACTIVATE && m.WParam && provider_) heldInDefault = provider_->SkinData()->OwnUpdating();
  });
  form_->SetWindowState(wsMaximized);
  Pump();
  ASSERT_TRUE(IsZoomed(Wnd()));
  SpoilClient();
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  EXPECT_EQ(heldInDefault, 1);
  EXPECT_FALSE(provider_->SkinData()->OwnUpdating());
  Pump();
  EXPECT_EQ(ClientMiddlePixel(), kFormColor);

  SendMessageW(Wnd(), WM_NCACTIVATE, FALSE, 0);
  heldInDefault = -1;
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  EXPECT_EQ(heldInDefault, 0);
  ASSERT_TRUE(IsZoomed(Wnd()));
}

}  // namespace skin_test
