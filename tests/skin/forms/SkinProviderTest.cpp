/*
 * Tests the skin provider attached to a form built by SkinnedFormFixture, which supplies form_,
 * provider_, manager_, MakeForm, Show, Pump and Wnd. Most tests build a skinned form, send it
 * messages or skin commands, and check window styles, regions, metrics or answers. The provider is
 * reached through SendSkinCommand, which is answered where a raw SendMessageW is not. Some tests
 * swap process-wide settings: the composition query, the desktop window manager module name and
 * the attribute watcher. Each of those tests puts the previous value back at its end, so later
 * tests see the defaults.
 */
#ifdef _WIN32
// The provider's attachment to its form: lifetime, the command table, the
// native look coming back, and the metrics it works with.
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "tests/skin/forms/SkinnedFormFixture.h"
#include "skin/forms/DwmEntries.h"

namespace skin_test {

using namespace classlib;
using skin::TsSkinProvider;

using SkinProviderTest = SkinnedFormFixture;

// The owner here is a plain component, not a form.
TEST_F(SkinProviderTest, OnlyAFormCanOwnAProvider) {
  std::unique_ptr<TComponent> owner(New<TComponent>(nullptr));
  EXPECT_THROW(New<TsSkinProvider>(owner.get()), EAbort);
  // A count of 0 shows the failed provider did not register with the owner before throwing.
  EXPECT_EQ(owner->ComponentCount(), 0);
}

TEST_F(SkinProviderTest, DeletingAShownFormLeavesNoProviderBehind) {
  form_.reset(New<TForm>(Application));
  int destroys = 0;
  // The procedure is read before the provider exists, so the provider's subclassing wraps this
  // counting wrapper.
  TWndMethod own = form_->WindowProc();
  // The form's own procedure, seen by the provider as the old one.
  form_->SetWindowProc([&, own](TMessage& m) {
    if (m.Msg == WM_DESTROY) ++destroys;
    own(m);
  });
  provider_ = New<TsSkinProvider>(form_.get());
  form_->SetBounds(50, 50, 300, 200);
  // The assertion at the next step requires the form to be skinned before deletion, so a destroy
  // count of 1 is measured on a fully skinned window.
  provider_->Loaded();
  Show();
  ASSERT_EQ(skin::SendSkinCommand(form_.get(), skin::scIsSkinned, 0), 1);
  // Resetting destroys the form and the provider it owns; WM_DESTROY must arrive exactly once, and
  // no main provider may remain registered.
  form_.reset();
  EXPECT_EQ(destroys, 1);
  EXPECT_EQ(skin::MainSkinProvider(), nullptr);
}

TEST_F(SkinProviderTest, AFormOutlivesItsProviderWithTheNativeLook) {
  MakeForm();
  ASSERT_TRUE(provider_->SysMenuHidden());
  ASSERT_EQ(GetWindowLongPtrW(Wnd(), GWL_STYLE) & WS_SYSMENU, 0);
  ASSERT_NE(GetWindowRgn(Wnd(), CreateRectRgn(0, 0, 0, 0)), ERROR);
  delete provider_;
  EXPECT_NE(GetWindowLongPtrW(Wnd(), GWL_STYLE) & WS_SYSMENU, 0);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // GetWindowRgn answers ERROR only when the window has no region, so this proves the skin's
  // region was removed.
  EXPECT_EQ(GetWindowRgn(Wnd(), region), ERROR);
  DeleteObject(region);
  form_->SetCaption(L"Dalej");
  EXPECT_EQ(form_->Caption(), L"Dalej");
  form_->SetBounds(10, 10, 300, 200);
  EXPECT_EQ(form_->Width(), 300);
  // Compare with the end of the next test: only deleting the provider turns scIsSkinned to 0.
  EXPECT_EQ(skin::SendSkinCommand(form_.get(), skin::scIsSkinned, 0), 0);
}

TEST_F(SkinProviderTest, CommandsFindTheProviderSkinnedOrNot) {
  MakeForm();
  auto providerOf = [&] {
    // The command's LRESULT carries an address; dynamic_cast checks that it really is the
    // fixture's provider.
    auto* state = reinterpret_cast<skin::TsSkinnedForm*>(skin::SendSkinCommand(form_.get(), skin::scGetProvider, 0));
    return dynamic_cast<TsSkinProvider*>(state);
  };
  EXPECT_EQ(providerOf(), provider_);
  EXPECT_EQ(skin::SendSkinCommand(form_.get(), skin::scIsSkinned, 0), 1);
  // A stranger's send gets no address.
  EXPECT_EQ(SendMessageW(Wnd(), skin::SkinCommandMessage, skin::SkinCommandWParam(skin::scGetProvider), 0), 0);

  // Another manager's removal is not ours.
  std::unique_ptr<TsSkinManager> other(New<TsSkinManager>(nullptr));
  // lParam carries the manager pointer, and the style bit staying clear shows the provider ignores
  // a manager that is not its own.
  skin::SendSkinCommand(form_.get(), skin::scRemoveSkin, reinterpret_cast<LPARAM>(other.get()));
  EXPECT_EQ(GetWindowLongPtrW(Wnd(), GWL_STYLE) & WS_SYSMENU, 0);

  // Our manager's removal brings the native look back.
  skin::SendSkinCommand(form_.get(), skin::scRemoveSkin, reinterpret_cast<LPARAM>(manager_.get()));
  EXPECT_NE(GetWindowLongPtrW(Wnd(), GWL_STYLE) & WS_SYSMENU, 0);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(Wnd(), region), ERROR);
  DeleteObject(region);
  // Even with the native look back and the manager inactive, the attached provider still answers
  // scGetProvider and reports scIsSkinned as 1.
  manager_->SetActive(false);
  EXPECT_EQ(providerOf(), provider_);
  EXPECT_EQ(skin::SendSkinCommand(form_.get(), skin::scIsSkinned, 0), 1);
}

TEST_F(SkinProviderTest, PointerCommandsFromElsewhereAreDropped) {
  MakeForm();
  HWND wnd = Wnd();
  struct Job {
    HWND wnd;
    // Answers start at 1, so a 0 can only come from the window's reply.
    LRESULT answers[3];
  } job{wnd, {1, 1, 1}};
  // From another thread, with pointers that point nowhere.
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](void* data) -> DWORD {
        auto* j = static_cast<Job*>(data);
        // Not a valid address, so answering 0 shows the provider rejects pointer commands sent
        // from another thread.
        const LPARAM junk = 0x1234;
        j->answers[0] = SendMessageW(j->wnd, skin::SkinCommandMessage, skin::SkinCommandWParam(skin::scGetBGInfo), junk);
        j->answers[1] =
            SendMessageW(j->wnd, skin::SkinCommandMessage, skin::SkinCommandWParam(skin::scChildChanged), junk);
        j->answers[2] = SendMessageW(j->wnd, skin::SkinCommandMessage, skin::SkinCommandWParam(skin::scGetProvider), 0);
        return 0;
      },
      &job, 0, nullptr);
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, 5000, QS_ALLINPUT | QS_SENDMESSAGE) != WAIT_OBJECT_0) Pump();
  CloseHandle(thread);
  // All three are refused, including scGetProvider with a null lParam.
  for (LRESULT answer : job.answers) EXPECT_EQ(answer, 0);
  // Posted ones too.
  PostMessageW(wnd, skin::SkinCommandMessage, skin::SkinCommandWParam(skin::scGetBGInfo), 0x1234);
  // The posted command is processed here, and the window survives it.
  Pump();
  EXPECT_TRUE(IsWindow(wnd));
}

TEST_F(SkinProviderTest, WithoutABorderWindowTheFrameIsTheStylesAndTheClientWhereTheSystemPutsIt) {
  // The skin's BORDERWIDTH (4) counts only through a border window (see the
  // extended-border tests): here the style decides, skin or not.
  ASSERT_EQ(manager_->SkinData().BorderWidth, 4);
  // Because the system's fixed frame differs from 4, a result of 4 would show the skin's width
  // leaking in.
  ASSERT_NE(GetSystemMetrics(SM_CXFIXEDFRAME), 4);
  struct Case {
    TFormBorderStyle style;
    int system;
  };
  for (const Case& c : {Case{bsSizeable, GetSystemMetrics(SM_CXFRAME)}, Case{bsSingle, GetSystemMetrics(SM_CXFIXEDFRAME)},
                        Case{bsToolWindow, GetSystemMetrics(SM_CXFIXEDFRAME)}, Case{bsNone, 0}}) {
    MakeForm(c.style);
    ASSERT_EQ(provider_->ExtBorder(), nullptr);
    // The expected width follows the style alone, with 0 for bsNone.
    EXPECT_EQ(skin::FrameWidthOf(Wnd(), nullptr, true), c.system) << c.style;
    // The client lies where the system put it, in the image as on the screen.
    RECT window;
    GetWindowRect(Wnd(), &window);
    POINT origin{0, 0};
    ClientToScreen(Wnd(), &origin);
    // For example, a window at left 50 whose client origin is at screen x 58 needs an offset of 8.
    EXPECT_EQ(provider_->ClientOffsetX(), origin.x - window.left) << c.style;
    EXPECT_EQ(provider_->ClientOffsetY(), origin.y - window.top) << c.style;
  }
}

TEST_F(SkinProviderTest, IconSizesAndSnapping) {
  EXPECT_EQ(skin::SystemCaptionHeight(nullptr), GetSystemMetrics(SM_CYCAPTION));
  // The pairs pin the limits: 17 gives 16, 9 and 16 give 8, -100 and 8 give 1, while -101 gives
  // 16.
  for (auto [height, size] : {std::pair{-101, 16}, {-100, 1}, {8, 1}, {9, 8}, {16, 8}, {17, 16}})
    EXPECT_EQ(skin::TitleIconSizeFor(height), size) << height;
  struct Snap {
    int pos, edge, buffer, size, result;
  };
  // pos 15 lies 15 from edge 0 inside buffer 20 and snaps to 0, while 20 is not inside and stays.
  // With size 400, 590 ends 10 short of 1000 and snaps to 600; 570 ends 30 short and stays.
  for (const Snap& s : {Snap{15, 0, 20, 0, 0}, Snap{20, 0, 20, 0, 20}, Snap{590, 1000, 20, 400, 600},
                        Snap{570, 1000, 20, 400, 570}}) {
    int pos = s.pos;
    skin::SnapToEdge(pos, s.edge, s.buffer, s.size);
    EXPECT_EQ(pos, s.result) << s.pos;
  }
}

// The entries reach the desktop window manager's library (a stand-in that
// records its calls); where the library is missing they do nothing.
TEST_F(SkinProviderTest, DwmEntriesReachTheLibraryAndAMissingOneDoesNothing) {
  MakeForm();
  EXPECT_FALSE(skin::acDwmCompositionEnabled());
  HMODULE fake = LoadLibraryW(L"fake_dwmapi.dll");
  ASSERT_NE(fake, nullptr);
  using TCount = int(WINAPI*)(HWND);
  using TContains = int(WINAPI*)(HWND, int, int);
  const auto transitionsOff =
      reinterpret_cast<TCount>(reinterpret_cast<void*>(GetProcAddress(fake, "FakeDwmTransitionsOffCount")));
  const auto blurContains =
      reinterpret_cast<TContains>(reinterpret_cast<void*>(GetProcAddress(fake, "FakeDwmBlurContains")));
  // The previous query is kept and restored at the end. Answering true makes the entries go on to
  // call into the library.
  const auto composition = skin::SetCompositionQuery([] { return true; });
  const auto blurRegion = [](int from) { return CreateRectRgn(from, from, from + 10, from + 10); };
  // The module name decides which library the entries load and call.
  skin::SetDwmModuleName("fake_dwmapi.dll");
  skin::acDwmSetTransitions(Wnd(), true);
  EXPECT_EQ(transitionsOff(Wnd()), 1);
  HRGN first = blurRegion(0);
  skin::acDwmEnableBlurBehind(Wnd(), true, first);
  // The region is deleted right after the call, and the library still reports the point inside it.
  DeleteObject(first);
  EXPECT_EQ(blurContains(Wnd(), 5, 5), 1);
  // With a name that cannot be loaded, the attribute entry answers E_NOTIMPL. The other entries
  // leave the counters unchanged, and the second region at (20, 20) is never recorded.
  skin::SetDwmModuleName("NO-SUCH-DWM.DLL");
  BOOL value = TRUE;
  EXPECT_EQ(skin::acDwmSetWindowAttribute(Wnd(), 3, &value, sizeof value), E_NOTIMPL);
  skin::acDwmSetTransitions(Wnd(), true);
  HRGN second = blurRegion(20);
  skin::acDwmEnableBlurBehind(Wnd(), true, second);
  DeleteObject(second);
  skin::acDwmInvalidateIconicBitmaps(Wnd());
  EXPECT_EQ(transitionsOff(Wnd()), 1);
  EXPECT_EQ(blurContains(Wnd(), 25, 25), 0);
  // Restoring both settings keeps later tests on the real library.
  skin::SetCompositionQuery(composition);
  skin::SetDwmModuleName("DWMAPI.DLL");
  FreeLibrary(fake);
}

// Where the desktop window manager's library is present, a form is flagged
// as showing iconic pictures of its own (attribute 10, or 7 where the system
// refuses 10), and the manager is told to ask for them anew; without the
// library nothing is tried.
TEST_F(SkinProviderTest, IconicFlagTakesAttributeTenElseSevenThenRefreshes) {
  MakeForm();
  HMODULE fake = LoadLibraryW(L"fake_dwmapi.dll");
  ASSERT_NE(fake, nullptr);
  using TCount = int(WINAPI*)(HWND);
  using TRefuse = void(WINAPI*)(DWORD);
  using TClear = void(WINAPI*)();
  const auto refreshes =
      reinterpret_cast<TCount>(reinterpret_cast<void*>(GetProcAddress(fake, "FakeDwmIconicInvalidations")));
  const auto refuse = reinterpret_cast<TRefuse>(reinterpret_cast<void*>(GetProcAddress(fake, "FakeDwmRefuseAttribute")));
  const auto clear = reinterpret_cast<TClear>(reinterpret_cast<void*>(GetProcAddress(fake, "FakeDwmClear")));
  using TSet = std::vector<std::pair<DWORD, BOOL>>;
  TSet set;
  // The watcher records each BOOL-sized attribute set on this window; the previous watcher is
  // restored at the end.
  const auto watcher = skin::SetDwmAttributeWatcher([&](HWND wnd, DWORD attribute, const void* value, DWORD size) {
    if (wnd == Wnd() && size == sizeof(BOOL)) set.emplace_back(attribute, *static_cast<const BOOL*>(value));
  });
  skin::SetDwmModuleName("fake_dwmapi.dll");
  // Resets the library's records and refusals so earlier tests cannot affect the counts.
  clear();
  skin::acDwmSetIconic(Wnd(), true);
  EXPECT_EQ(set, (TSet{{10, TRUE}}));
  EXPECT_EQ(refreshes(Wnd()), 1);
  set.clear();
  // Once 10 is refused, the entry retries with 7 and the same value, and still requests one
  // refresh.
  refuse(10);
  skin::acDwmSetIconic(Wnd(), false);
  EXPECT_EQ(set, (TSet{{10, FALSE}, {7, FALSE}}));
  EXPECT_EQ(refreshes(Wnd()), 2);
  set.clear();
  skin::SetDwmModuleName("NO-SUCH-DWM.DLL");
  skin::acDwmSetIconic(Wnd(), true);
  EXPECT_TRUE(set.empty());
  // Clears the refusal of 10 so it cannot reach later tests.
  clear();
  skin::SetDwmAttributeWatcher(watcher);
  skin::SetDwmModuleName("DWMAPI.DLL");
  FreeLibrary(fake);
}

TEST_F(SkinProviderTest, MaximizedBoundsCoverTheWorkAreaWithTheFrameOutside) {
  MakeForm();
  MINMAXINFO info{};
  SendMessageW(Wnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(Wnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  const int f = GetSystemMetrics(SM_CXFRAME);
  // The frame is pushed outside the work area: with a work area starting at the monitor's left and
  // a frame of 8, x is -8 and the width is the work width plus 16.
  EXPECT_EQ(info.ptMaxPosition.x, monitor.rcWork.left - monitor.rcMonitor.left - f);
  EXPECT_EQ(info.ptMaxPosition.y, monitor.rcWork.top - monitor.rcMonitor.top - f);
  EXPECT_EQ(info.ptMaxSize.x, monitor.rcWork.right - monitor.rcWork.left + 2 * f);
  EXPECT_EQ(info.ptMaxSize.y, monitor.rcWork.bottom - monitor.rcWork.top + 2 * f);
}

TEST_F(SkinProviderTest, SystemMenuFollowsTheFormsStyleAndState) {
  MakeForm(bsDialog);
  skin::TsSystemMenu* menu = provider_->SystemMenu();
  ASSERT_NE(menu, nullptr);
  // A dialog border hides maximize and minimize but keeps close.
  EXPECT_FALSE(menu->VisibleMax());
  EXPECT_FALSE(menu->VisibleMin());
  EXPECT_TRUE(menu->VisibleClose());
  MakeForm(bsSizeable);
  menu = provider_->SystemMenu();
  EXPECT_TRUE(menu->VisibleMax() && menu->VisibleMin() && menu->EnabledMax());
  EXPECT_FALSE(menu->EnabledRestore());
  ShowWindow(Wnd(), SW_MAXIMIZE);
  // Maximizing enables Restore on the same menu object without rebuilding it.
  EXPECT_TRUE(menu->EnabledRestore());
  menu->UpdateItems(false);
  // Starting at true means a missing acIM item also fails the check.
  bool moveEnabled = true;
  for (int i = 0; i < menu->Items()->Count(); ++i)
    if (menu->Items()->Items(i)->Name() == L"acIM") moveEnabled = menu->Items()->Items(i)->Enabled();
  EXPECT_FALSE(moveEnabled);
}

TEST_F(SkinProviderTest, SomeMessagesNeverReachTheFormAndMinMaxComesFilled) {
  form_.reset(New<TForm>(Application));
  // The form outlives this body (the fixture frees it): what the hook writes
  // must live as long as the hook.
  auto seen = std::make_shared<std::vector<UINT>>();
  auto maxSizeSeen = std::make_shared<POINT>(POINT{0, 0});
  TWndMethod own = form_->WindowProc();
  form_->SetWindowProc([seen, maxSizeSeen, own](TMessage& m) {
    seen->push_back(m.Msg);
    if (m.Msg == WM_GETMINMAXINFO) *maxSizeSeen = reinterpret_cast<MINMAXINFO*>(m.LParam)->ptMaxSize;
    own(m);
  });
  form_->SetBounds(100, 100, 400, 300);
  provider_ = New<TsSkinProvider>(form_.get());
  Show();
  // Only the messages sent below should count.
  seen->clear();
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageW(Wnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  DeleteDC(dc);
  EXPECT_EQ(SendMessageW(Wnd(), WM_ENTERIDLE, MSGF_MENU, 0), 0);
  // The same message answers 0 for wParam 2 and 1 for wParam 4, and neither reaches the form's
  // procedure.
  EXPECT_EQ(SendMessageW(Wnd(), 0xA400, 2, 0), 0);
  EXPECT_EQ(SendMessageW(Wnd(), 0xA400, 4, 0), 1);
  EXPECT_TRUE(seen->empty());
  MINMAXINFO info{};
  SendMessageW(Wnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_GT(maxSizeSeen->x, 0);
  // The form's own procedure already saw a filled size, equal to what the caller finally gets
  // back.
  EXPECT_EQ(maxSizeSeen->x, info.ptMaxSize.x);
}

}  // namespace skin_test
#endif
