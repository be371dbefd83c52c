// A skinned form after the skin is switched off: its pixels and its window
// state are those of a form that was never skinned (menus, labels, frame,
// the window manager's transitions).
#include <map>
#include <vector>

#include "classlib/controls/Label.h"
#include "classlib/menus/Menus.h"
#include "skin/forms/DwmEntries.h"
#include "tests/skin/forms/SkinnedFormFixture.h"
#include "tests/support/MemoryDC.h"

namespace skin_test {

using namespace classlib;

namespace {

constexpr DWORD kTransitionsForceDisabled = 3;

// What a form shows besides its frame: a bar of two items with pop-ups, a
// pop-up menu of its own and an opaque label of another colour than the form.
struct TFurnished {
  TMainMenu* Menu = nullptr;
  TPopupMenu* Popup = nullptr;
  TLabel* Label = nullptr;
};

// A form of the style at (left, 100), 400 x 300, furnished.
TFurnished Furnish(TForm* form, TFormBorderStyle style, int left) {
  form->SetBorderStyle(style);
  form->SetCaption(L"Okno");
  form->SetBounds(left, 100, 400, 300);
  TFurnished f;
  f.Menu = New<TMainMenu>(form);
  for (const wchar_t* caption : {L"Plik", L"Widok"}) {
    auto* item = New<TMenuItem>(form);
    item->SetCaption(caption);
    auto* sub = New<TMenuItem>(form);
    sub->SetCaption(L"Zamknij");
    item->Add(sub);
    f.Menu->Items()->Add(item);
  }
  form->SetMenu(f.Menu);
  f.Popup = New<TPopupMenu>(form);
  auto* entry = New<TMenuItem>(form);
  entry->SetCaption(L"Kopiuj");
  f.Popup->Items()->Add(entry);
  form->SetPopupMenu(f.Popup);
  f.Label = New<TLabel>(form);
  f.Label->SetParent(form);
  f.Label->SetBounds(20, 20, 120, 20);
  f.Label->SetCaption(L"Nazwa zegarka");  // sized to its text
  f.Label->SetColor(clYellow);
  return f;
}

// The item types of a menu handle, sub-menus included (owner-drawn or not).
std::vector<UINT> ItemTypes(HMENU menu) {
  std::vector<UINT> types;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    types.push_back(info.fType);
    if (info.hSubMenu)
      for (UINT t : ItemTypes(info.hSubMenu)) types.push_back(t);
  }
  return types;
}

// The whole window as it stands on the screen, drawn inactive, row by row.
std::vector<COLORREF> Shown(HWND wnd) {
  SendMessageW(wnd, WM_NCACTIVATE, FALSE, 0);
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT r{};
  GetWindowRect(wnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  test_support::MemoryDC dc(w, h);
  HDC window = GetWindowDC(wnd);
  BitBlt(dc.Handle(), 0, 0, w, h, window, 0, 0, SRCCOPY);
  ReleaseDC(wnd, window);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(GetPixel(dc.Handle(), x, y));
  return pixels;
}

}  // namespace

// One case per form kind.
class SkinRemovalTest : public SkinnedFormFixture, public ::testing::WithParamInterface<TFormBorderStyle> {
 protected:
  void TearDown() override {
    plain_.reset();
    skin::SetDwmAttributeWatcher(nullptr);
    skin::SetCompositionQuery(savedComposition_);
    SkinnedFormFixture::TearDown();
  }
  std::unique_ptr<TForm> plain_;
  std::function<bool()> savedComposition_;
};

TEST_P(SkinRemovalTest, AFormLeftByTheSkinEqualsOneNeverSkinned) {
  const TFormBorderStyle style = GetParam();
  // Composition on, so that the form's transitions are switched; the last
  // value each window was given is kept.
  savedComposition_ = skin::SetCompositionQuery([] { return true; });
  std::map<HWND, BOOL> transitionsOff;
  skin::SetDwmAttributeWatcher([&](HWND wnd, DWORD attribute, const void* value, DWORD) {
    if (attribute == kTransitionsForceDisabled) transitionsOff[wnd] = *static_cast<const BOOL*>(value);
  });
  manager_->SetSkinnedPopups(true);
  form_.reset(New<TForm>(Application));
  const TFurnished skinned = Furnish(form_.get(), style, 100);
  form_->HandleNeeded();
  provider_ = New<skin::TsSkinProvider>(form_.get());
  Show();
  // A right click opens the pop-up in the skin (closed at once here).
  InNextMenu(nullptr);
  SendMessageW(Wnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Wnd()), MAKELPARAM(200, 200));
  // Skinned: the bar and the pop-up are the skin's, the label transparent,
  // the window manager's transitions off.
  ASSERT_NE(ItemTypes(skinned.Popup->Handle())[0] & MFT_OWNERDRAW, 0u);
  if (style != bsDialog) {
    ASSERT_NE(ItemTypes(GetMenu(Wnd()))[0] & MFT_OWNERDRAW, 0u);
  }
  ASSERT_FALSE(skinned.Label->ControlStyle().Contains(csOpaque));
  ASSERT_EQ(transitionsOff[Wnd()], TRUE);

  manager_->SetActive(false);
  Pump();

  plain_.reset(New<TForm>(Application));
  const TFurnished plain = Furnish(plain_.get(), style, 550);
  plain_->Show();
  Pump();
  HWND plainWnd = plain_->Handle();

  EXPECT_EQ(GetWindowLongPtrW(Wnd(), GWL_STYLE), GetWindowLongPtrW(plainWnd, GWL_STYLE));
  EXPECT_EQ(GetWindowLongPtrW(Wnd(), GWL_EXSTYLE), GetWindowLongPtrW(plainWnd, GWL_EXSTYLE));
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(Wnd(), region), ERROR);
  DeleteObject(region);
  EXPECT_EQ(ItemTypes(GetMenu(Wnd())), ItemTypes(GetMenu(plainWnd)));
  EXPECT_EQ(ItemTypes(skinned.Popup->Handle()), ItemTypes(plain.Popup->Handle()));
  EXPECT_EQ(skinned.Label->ControlStyle().Contains(csOpaque), plain.Label->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(skinned.Label->Transparent(), plain.Label->Transparent());
  EXPECT_EQ(skinned.Label->Font()->Color(), plain.Label->Font()->Color());
  EXPECT_EQ(form_->Color(), plain_->Color());
  EXPECT_EQ(transitionsOff[Wnd()], FALSE) << "the window manager's transitions are on again";
  EXPECT_EQ(transitionsOff.count(plainWnd), 0u);

  const std::vector<COLORREF> left = Shown(Wnd()), never = Shown(plainWnd);
  ASSERT_EQ(left.size(), never.size());
  int differing = 0;
  for (size_t i = 0; i < left.size(); ++i) differing += left[i] != never[i];
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(FormKinds, SkinRemovalTest, ::testing::Values(bsSizeable, bsSingle, bsToolWindow, bsDialog));

}  // namespace skin_test
