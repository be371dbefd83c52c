// An owner-drawn button in a skinned dialog: the dialog draws it
// (WM_DRAWITEM reaches the dialog's procedure), over the background the
// button's adapter copies from the dialog, on the screen and printed.
#include <windows.h>

#include <string>
#include <vector>

#include "skin/adapters/ButtonWnd.h"
#include "tests/skin/adapters/DialogFixture.h"

namespace skin_test {

namespace {

class DialogOwnerDrawnButtonTest : public DialogFixture {
 protected:
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    DestroySomeWindow();
    DialogFixture::TearDown();
  }
  HWND dialog_ = nullptr;
};

constexpr COLORREF kOwnersColour = RGB(0x30, 0x90, 0x50);
constexpr int kButtonId = 100, kOwnersInset = 4;

// The owner fills the button but for a rim, which shows what lies under it.
INT_PTR CALLBACK FillingOwner(HWND, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_DRAWITEM) return FALSE;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  RECT inside = item->rcItem;
  InflateRect(&inside, -kOwnersInset, -kOwnersInset);
  HBRUSH brush = CreateSolidBrush(kOwnersColour);
  FillRect(item->hDC, &inside, brush);
  DeleteObject(brush);
  return TRUE;
}

// A dialog template holding one visible owner-drawn button.
std::vector<WORD> OwnerDrawnButtonDialog() {
  std::vector<WORD> t;
  const auto dword = [&](DWORD v) { t.insert(t.end(), {LOWORD(v), HIWORD(v)}); };
  const auto text = [&](const std::wstring& s) {
    t.insert(t.end(), s.begin(), s.end());
    t.push_back(0);
  };
  dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE);
  dword(0);
  t.insert(t.end(), {1, 10, 10, 200, 100, 0, 0});  // one item; place; no menu, the dialog class
  text(L"Karta");
  if (t.size() % 2) t.push_back(0);  // items start on a DWORD
  dword(WS_CHILD | WS_VISIBLE | BS_OWNERDRAW);
  dword(0);
  t.insert(t.end(), {20, 20, 80, 30, kButtonId, 0xFFFF, 0x0080});  // place, id, the button class
  text(L"Zapisz");
  t.push_back(0);  // no creation data
  return t;
}

TEST_F(DialogOwnerDrawnButtonTest, TheDialogDrawsItsButtonOverTheDialogsBackground) {
  const std::vector<WORD> dialogTemplate = OwnerDrawnButtonDialog();
  dialog_ = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()), nullptr,
                                       FillingOwner, 0);
  ASSERT_NE(dialog_, nullptr);
  ASSERT_NE(DialogAdapter(dialog_), nullptr);
  HWND button = GetDlgItem(dialog_, kButtonId);
  RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ASSERT_NE(dynamic_cast<TacCheckBoxWnd*>(GetAdapter(button)), nullptr);

  RECT r{};
  GetClientRect(button, &r);
  POINT beside{-3, r.bottom / 2};  // the dialog left of the button
  MapWindowPoints(button, dialog_, &beside, 1);
  HDC dialogDc = GetDC(dialog_);
  const COLORREF background = GetPixel(dialogDc, beside.x, beside.y);
  ReleaseDC(dialog_, dialogDc);
  ASSERT_NE(background, kOwnersColour);

  HDC shown = GetDC(button);
  EXPECT_EQ(GetPixel(shown, r.right / 2, r.bottom / 2), kOwnersColour);
  EXPECT_EQ(GetPixel(shown, kOwnersInset, kOwnersInset), kOwnersColour);
  EXPECT_EQ(GetPixel(shown, 1, r.bottom / 2), background);
  ReleaseDC(button, shown);

  MemoryDC printed(r.right, r.bottom);
  SendMessageW(button, WM_PRINT, reinterpret_cast<WPARAM>(printed.Handle()), PRF_CLIENT | PRF_ERASEBKGND);
  EXPECT_EQ(GetPixel(printed.Handle(), r.right / 2, r.bottom / 2), kOwnersColour);
  EXPECT_EQ(GetPixel(printed.Handle(), 1, r.bottom / 2), background);
}

}  // namespace

}  // namespace skin_test
