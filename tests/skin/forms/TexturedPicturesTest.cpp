/*
 * Takes screenshots of skinned forms for the picture scripts, built only on Windows. The fixture
 * adds three helpers: ShootAround saves a padded screen rectangle around a window as a PNG,
 * Activate brings the form to the front and forces a full repaint, and AddAlphaGlyphButton puts a
 * title button with a 32-bit fading glyph on the caption. Each picture builds its form through the
 * fixture's MakeForm, then calls Show, then Activate, then ShootAround, so the caption is painted
 * active before it is captured.
 */
#ifdef _WIN32
// Pictures of forms under the textured fixture skin (a see-through form
// section, user-button glyphs with alpha), of a right-to-left menu bar and
// of the system menu listing the skins, for scripts/pictures.sh.
#include <windows.h>

#include "classlib/controls/Panel.h"
#include "classlib/menus/Menus.h"
#include "skin/controls/sLabels.h"
#include "skin/forms/SkinMenusLayout.h"
#include "tests/skin/adapters/ScreenShot.h"
#include "tests/skin/forms/SkinnedFormFixture.h"
#include "tests/support/Pictures.h"

namespace skin_test {

using namespace classlib;
using test_support::PicturePath;

namespace {

class TexturedPicturesTest : public SkinnedFormFixture {
 protected:
  // The screen around the window as a PNG.
  static void ShootAround(HWND wnd, const std::wstring& name, int right = 40, int bottom = 40) {
    // The rectangle reaches 20 pixels left and above the window, and `right` and `bottom` pixels
    // past it; only the left and top edges are clamped at 0, so a window at the screen's corner
    // gives no negative origin.
    RECT r{};
    GetWindowRect(wnd, &r);
    Shoot(RECT{std::max<LONG>(0, r.left - 20), std::max<LONG>(0, r.top - 20), r.right + right, r.bottom + bottom},
          PicturePath(name));
  }
  void Activate() {
    SetForegroundWindow(Wnd());
    Pump();
    // WM_NCACTIVATE and WM_NCPAINT are sent directly, so the caption is painted active even when
    // the switch to the foreground is refused.
    SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  // A user button whose 32-bit glyph is a disc fading out to its edge.
  void AddAlphaGlyphButton() {
    auto* button = static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Add());
    TBitmap* glyph = button->Glyph();
    glyph->SetPixelFormat(pf32bit);
    glyph->SetSize(12, 12);
    for (int y = 0; y < 12; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(glyph->ScanLine(y));
      for (int x = 0; x < 12; ++x) {
        // (2x-11) is twice the distance from the centre 5.5, so d2 is four times the squared
        // radius. For x=y=5, d2=2 and a=255-4=251; for the corner x=y=0, d2=242 and a is clamped
        // to 0; for x=0, y=5, d2=122 and a is 0 again, so the disc fades out exactly at its edge.
        const int d2 = (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11);
        const int a = std::max(0, 255 - d2 * 255 / 121);
        // Alpha goes in the top byte over one fixed colour in the low 24 bits.
        row[x] = static_cast<std::uint32_t>(a) << 24 | 0xFF4020u;
      }
    }
  }
};

}  // namespace

TESSARILO_PICTURE_F(TexturedPicturesTest, Forms) {
  UseTexturedSkin();
  MakeForm(bsSizeable, false);
  form_->SetCaption(L"Półprzezroczysta forma");
  AddAlphaGlyphButton();
  auto* label = New<skin::TsLabel>(form_.get());
  label->SetParent(form_.get());
  label->SetBounds(20, 20, 200, 20);
  label->SetCaption(L"Etykieta na formie");
  Show();
  Activate();
  ShootAround(Wnd(), L"textured-form.png");
  // The second MakeForm call, with bsNone, gives the frameless picture.
  MakeForm(bsNone);
  Activate();
  ShootAround(Wnd(), L"textured-frameless.png");
  // On a red panel: the form's section lets 60 % of it through.
  std::unique_ptr<TForm> host(New<TForm>(Application));
  host->SetBounds(100, 100, 420, 300);
  auto* panel = New<TPanel>(host.get());
  panel->SetParent(host.get());
  panel->SetBounds(10, 10, 380, 240);
  panel->SetColor(static_cast<TColor>(RGB(0xE0, 0x20, 0x20)));
  host->Show();
  // The shot form is now a child of the red panel, with its own provider, so the see-through
  // section shows the panel beneath it.
  form_.reset(New<TForm>(Application));
  form_->SetCaption(L"Na panelu");
  form_->SetParent(panel);
  form_->SetBounds(30, 30, 260, 160);
  provider_ = New<skin::TsSkinProvider>(form_.get());
  Show();
  // The host is repainted with all its children so that the panel and the child form are drawn
  // before the shot.
  RedrawWindow(host->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  ShootAround(host->Handle(), L"textured-parented.png");
  // form_ is released here so that the child form goes before its parent panel, which dies with
  // host at the end of the scope.
  form_.reset();
}

TESSARILO_PICTURE_F(TexturedPicturesTest, RightToLeftMenuBar) {
  // The returned source is restored at the end, so later tests keep the normal locale.
  const auto previous = skin::SetMiddleEastLocaleSource([] { return true; });
  manager_->SetSkinnedPopups(true);
  MakeForm(bsSizeable, false);
  form_->SetBiDiMode(bdRightToLeft);
  auto* menu = New<TMainMenu>(form_.get());
  // Each top item gets one child item, which makes it a submenu header rather than a plain
  // command.
  for (const wchar_t* caption : {L"Plik!", L"Widok?", L"Okno..."}) {
    auto* item = New<TMenuItem>(form_.get());
    item->SetCaption(caption);
    item->Add(New<TMenuItem>(form_.get()));
    menu->Items()->Add(item);
  }
  // A solid red 10×10 glyph on the first item marks where its bitmap lands in the mirrored bar.
  TBitmap* glyph = menu->Items()->Items(0)->Bitmap();
  glyph->SetPixelFormat(pf24bit);
  glyph->SetSize(10, 10);
  glyph->Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(0xE0, 0x30, 0x30)));
  glyph->Canvas()->FillRect(Rect(0, 0, 10, 10));
  form_->SetMenu(menu);
  Show();
  Activate();
  ShootAround(Wnd(), L"menubar-right-to-left.png");
  skin::SetMiddleEastLocaleSource(previous);
}

TESSARILO_PICTURE_F(TexturedPicturesTest, SystemMenuListsTheSkins) {
  // The names are zero-padded to two digits, so i=7 gives "Skora07" and i=12 gives "Skora12".
  for (int i = 1; i <= 21; ++i) {
    const std::string name = "Skora" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    WriteFile(Skins() / name / "Options.dat", RoundedSkinDescription());
    WriteFile(Skins() / name / "MASTER.BMP", RoundedSkinMaster());
  }
  UseTexturedSkin();
  manager_->SetSkinnedPopups(true);
  MakeForm(bsSizeable);
  provider_->SetMakeSkinMenu(true);
  Activate();
  // The timer callbacks are lambdas without captures, used as plain function pointers, so the
  // window handle reaches them through a static.
  static HWND shotOwner;
  shotOwner = Wnd();
  // Into the list of skins with the keyboard, then the picture.
  SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // The class "#32768" is the system's pop-up menu class. In the first visible menu, the Down
    // key moves to an item and the Right key opens its submenu.
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w; w = FindWindowExW(nullptr, w, L"#32768", nullptr))
      if (IsWindowVisible(w)) {
        PostMessageW(w, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(w, WM_KEYDOWN, VK_RIGHT, 0);
        break;
      }
    // After 300 ms the submenu has appeared. The shot gets wider padding to take in both menus,
    // and EndMenu then closes the menus so that the SendMessage call returns.
    SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR inner, DWORD) {
      KillTimer(nullptr, inner);
      ShootAround(shotOwner, L"sysmenu-skins.png", 420, 300);
      EndMenu();
    });
  });
  // This point lies in the middle of the caption's height, 80 pixels in, and is given in screen
  // coordinates as WM_NCRBUTTONUP requires.
  const POINT caption = Screen(80, 4 + GetSystemMetrics(SM_CYCAPTION) / 2);
  SendMessageW(Wnd(), WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(caption.x, caption.y));
  Pump();
}

}  // namespace skin_test
#endif
