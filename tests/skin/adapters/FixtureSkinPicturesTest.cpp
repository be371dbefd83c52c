// Pictures, under each fixture skin the generator makes, of what another
// program's windows look like under the adapters: a page control of another
// library switched to a page it made late, a tool bar, and a raw system
// dialog (modal frame and sizable, with an up-down docked to an edit) with
// its own system menu open.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include "classlib/controls/Forms.h"
#include "skin/adapters/DialogSystemMenu.h"
#include "skin/adapters/EditWnd.h"
#include "skin/adapters/TabWnd.h"
#include "skin/adapters/ToolBarWnd.h"
#include "skin/forms/BorderForm.h"
#include "tests/skin/adapters/ControlAdapterFixture.h"
#include "tests/skin/adapters/DialogFixture.h"
#include "tests/skin/adapters/ScreenShot.h"
#include "tests/support/BuiltFiles.h"

namespace skin_test {

namespace {

// Every message goes to the default procedure, so the host class registered in SetUp only gives a
// plain window with the button face as its background.
LRESULT CALLBACK PictureHostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

// WS_CHILD and WS_VISIBLE are always added to the given style, so each call makes a shown child
// with no id and no instance.
HWND ChildOf(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h,
             DWORD exStyle = 0) {
  return CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr,
                         nullptr);
}

// Shoots the screen while the dialog's system menu is open, then closes it.
std::wstring menuPicture;
// Runs as a timer callback inside the modal menu loop that WM_NCLBUTTONDOWN starts in ShootDialog.
// The menu is found by its system class, the shot is widened by 8 pixels on each side around it,
// and EndMenu runs even when no menu is visible, so the pending SendMessageW returns.
void CALLBACK ShootOpenMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (menu && IsWindowVisible(menu)) {
    RECT r{};
    GetWindowRect(menu, &r);
    InflateRect(&r, 8, 8);
    Shoot(r, menuPicture);
  }
  EndMenu();
}

// SetUp registers the tab, tool bar and up-down common control classes used below, and the host
// window class. RegisterClassW's result is not checked, so a later SetUp keeps the earlier
// registration.
class FixtureSkinPictures : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&icc);
    WNDCLASSW wc{};
    wc.lpfnWndProc = PictureHostProc;
    wc.lpszClassName = L"TessariloFixturePictureHost";
    // A system colour index plus one stands for that colour's brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassW(&wc);
  }

  // The page control and the tool bar in a host window, adapted.
  void ShootControls(const std::wstring& skin) {
    // A 420 by 330 popup at (20, 20), which the form below fills as a child.
    HWND host = CreateWindowExW(0, L"TessariloFixturePictureHost", L"", WS_POPUP | WS_VISIBLE, 20, 20, 420, 330,
                                nullptr, nullptr, nullptr, nullptr);
    std::unique_ptr<classlib::TForm> form(classlib::New<classlib::TForm>(nullptr));
    form->SetParentWindow(host);
    form->HandleNeeded();
    // Reparenting alone does not make the form a child; replacing its style with WS_CHILD |
    // WS_VISIBLE does, so it is drawn inside the host.
    SetParent(form->Handle(), host);
    SetWindowLongPtrW(form->Handle(), GWL_STYLE, WS_CHILD | WS_VISIBLE);
    form->SetBounds(0, 0, 420, 330);
    auto* pages = classlib::New<TForeignPageControl>(form.get());
    pages->SetParent(form.get());
    pages->SetBounds(10, 10, 400, 230);
    HWND tab = pages->Handle();
    AddTabs(tab, {L"Ogólne", L"Mechanizm", L"Koperta"});
    // The adapters hold a pointer to pageData and are cleared at the end, before the form and host
    // go. This way no adapter outlives the windows it wraps.
    skin::TsCommonData pageData(pages, true);
    std::vector<std::unique_ptr<TacMainWnd>> adapters;
    adapters.emplace_back(MakeAdapter<TacPageControlWnd>(tab, true, L"", manager_.get(), &pageData));
    // The second page is made late, as such a control does, and shown by
    // a tab switch.
    RECT display{0, 0, 400, 230};
    // With FALSE, the message shrinks the tab's whole rectangle to its page area, so the late page
    // exactly covers the display.
    SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    // The page has no WS_VISIBLE and is shown only after the switch to tab 1 ("Mechanizm"), as a
    // page made late would be.
    HWND page = CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"STATIC", L"", WS_CHILD, display.left, display.top,
                                display.right - display.left, display.bottom - display.top, tab, nullptr, nullptr,
                                nullptr);
    ChildOf(page, L"STATIC", L"Kaliber:", SS_LEFT, 12, 16, 80, 18);
    HWND edit = ChildOf(page, L"EDIT", L"ETA 2824-2", ES_AUTOHSCROLL, 100, 12, 180, 24, WS_EX_CLIENTEDGE);
    adapters.emplace_back(MakeAdapter<TacEditWnd>(edit, true, L"", manager_.get(), nullptr));
    SendMessageW(tab, TCM_SETCURSEL, 1, 0);
    ShowWindow(page, SW_SHOW);
    // The tool bar is a child of the host, not of the form. CCS_NORESIZE keeps its 400 by 60
    // bounds at y 250, below the pages.
    HWND bar = ChildOf(host, TOOLBARCLASSNAMEW, L"", TBSTYLE_FLAT | CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN,
                       10, 250, 400, 60);
    HIMAGELIST images = OneImageList();
    AddToolButtons(bar, images);
    SendMessageW(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(80, 48));
    adapters.emplace_back(MakeAdapter<TacToolBarWnd>(bar, true, L"", manager_.get(), nullptr));
    RECT r{};
    GetWindowRect(host, &r);
    ShootShown(host, r, test_support::PicturePath(L"fixture-" + skin + L"-page-control-and-tool-bar.png"));
    adapters.clear();
    form.reset();
    DestroyWindow(host);
    ImageList_Destroy(images);
  }

  // A raw dialog skinned by the creation hook, and its system menu open.
  void ShootDialog(const std::wstring& skin, DWORD style, const std::wstring& kind) {
    // Atom 32770 is the system dialog class, so the raw window is skinned only through the
    // creation hook.
    HWND wnd = CreateWindowExW(WS_EX_DLGMODALFRAME, MAKEINTATOM(32770), L"Karta zegarka",
                               WS_POPUP | WS_CAPTION | style, 460, 40, 320, 200, nullptr, nullptr, nullptr, nullptr);
    ChildOf(wnd, L"STATIC", L"Serwis co (lat):", SS_LEFT, 16, 22, 110, 18);
    HWND edit = ChildOf(wnd, L"EDIT", L"5", ES_NUMBER, 130, 18, 60, 24, WS_EX_CLIENTEDGE);
    HWND spin = ChildOf(wnd, UPDOWN_CLASSW, L"", UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 0, 0, 0, 0);
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageW(spin, UDM_SETRANGE32, 1, 20);
    ChildOf(wnd, L"BUTTON", L"OK", BS_DEFPUSHBUTTON, 110, 120, 90, 28);
    ChildOf(wnd, L"BUTTON", L"Anuluj", BS_PUSHBUTTON, 210, 120, 90, 28);
    ShowWindow(wnd, SW_SHOWNORMAL);
    TacDialogWnd* adapter = DialogAdapter(wnd);
    ASSERT_NE(adapter, nullptr) << kind;
    RECT r{};
    GetWindowRect(wnd, &r);
    // When the skin adds a border window it is larger than the dialog, so the shot takes the
    // border window's rectangle instead.
    if (skin::TacBorderForm* border = adapter->BorderForm(); border && border->BorderWindow())
      GetWindowRect(border->BorderWindow(), &r);
    InflateRect(&r, 8, 8);
    ShootShown(wnd, r, test_support::PicturePath(L"fixture-" + skin + L"-dialog-" + kind + L".png"));
    menuPicture = test_support::PicturePath(L"fixture-" + skin + L"-dialog-" + kind + L"-system-menu.png");
    // The timer is set before the message because SendMessageW does not return until the menu loop
    // ends. The thread timer fires inside that loop after 200 ms, and ShootOpenMenu takes the shot
    // and closes the menu.
    SetTimer(nullptr, 0, 200, ShootOpenMenu);
    const RECT icon = adapter->IconRect();
    // A press on the icon's rectangle as HTSYSMENU opens the dialog's own system menu.
    SendMessageW(wnd, WM_NCLBUTTONDOWN, HTSYSMENU, ScreenPoint(wnd, icon));
    DestroyWindow(wnd);
    DestroySomeWindow();
  }

  // The skin is stored, selected and has its popups skinned before any shot, so both the controls
  // and the open system menu are taken under it.
  void ShootAll(const std::wstring& skin, const char* file) {
    ASSERT_TRUE(AddStoredSkin(skin, file));
    manager_->SetSkinName(skin);
    manager_->SetSkinnedPopups(true);
    ASSERT_NE(manager_->Skin(), nullptr);
    ShootControls(skin);
    ShootDialog(skin, WS_SYSMENU | DS_MODALFRAME, L"modal");
    // The same dialog with a thick frame and both boxes; "kind" keeps its pictures apart from the
    // modal one.
    ShootDialog(skin, WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, L"sizable");
  }
};

// One picture test per fixture skin file, each shooting the controls and both dialogs.
TESSARILO_PICTURE_F(FixtureSkinPictures, MarkerSkin) { ShootAll(L"marker", testfiles::MarkerSkinFile()); }
TESSARILO_PICTURE_F(FixtureSkinPictures, CaptionSkin) { ShootAll(L"caption", testfiles::CaptionSkinFile()); }
TESSARILO_PICTURE_F(FixtureSkinPictures, TranslucentSkin) {
  ShootAll(L"translucent", testfiles::TranslucentSkinFile());
}
TESSARILO_PICTURE_F(FixtureSkinPictures, TexturedSkin) { ShootAll(L"textured", testfiles::TexturedSkinFile()); }

}  // namespace
}  // namespace skin_test
