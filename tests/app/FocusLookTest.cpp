#ifdef _WIN32
// Focus the user can see: only the control that has the keyboard focus
// wears the skin's focus frame, and the mouse over another control shows
// a different, hot look.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "AppTestFolder.h"
#include "RealInput.h"
#include "classlib/graphics/Bitmap.h"
#include "tests/support/Pictures.h"

namespace app_test {

using namespace classlib;

namespace {

// A pixel of the control's whole window (its frame included) on the screen.
COLORREF ScreenPixel(TWinControl* control, int x, int y) {
  HDC dc = GetWindowDC(control->Handle());
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(control->Handle(), dc);
  return pixel;
}

// Where a focus frame and a hot outline show: the middle of the top edge,
// one pixel in (the edit's two-pixel frame and a button's outline).
COLORREF EdgePixel(TWinControl* control) { return ScreenPixel(control, control->Width() / 2, 1); }

void Save(HWND wnd, const wchar_t* name) {
  if (test_support::PicturesDir().empty()) return;
  RECT r{};
  GetWindowRect(wnd, &r);
  TBitmap shot;
  shot.SetPixelFormat(pf32bit);
  shot.SetSize(r.right - r.left, r.bottom - r.top);
  HDC dc = GetWindowDC(wnd);
  BitBlt(shot.Canvas()->Handle(), 0, 0, shot.Width(), shot.Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(wnd, dc);
  test_support::SavePng(&shot, test_support::PicturePath(name));
}

}  // namespace

class FocusLookTest : public AppTestFolder {
 protected:
  app::TForm1& Shown() {
    MakeCard(L"Alfa");
    app::TForm1& form = Form();
    form.SetBounds(0, 0, form.Width(), form.Height());
    form.Show();
    Pick(L"Alfa");
    PumpFor(200);
    return form;
  }
};

// Pressing "Nowa karta", then typing in a field and moving the mouse over
// another: the field alone looks focused, the button lets its look go, and
// the field under the mouse looks hot, not focused.
TEST_F(FocusLookTest, OnlyTheFocusedFieldLooksFocusedAndTheHoveredOneDiffers) {
  app::TForm1& form = Shown();
  const COLORREF idleEdit = EdgePixel(form.sEdit4);
  const COLORREF idleButton = EdgePixel(form.sBitBtn5);
  ClickAt(CentreOf(form.sBitBtn5));
  PumpFor(300);
  ClickAt(CentreOf(form.sEdit2));
  PressKey('A');
  SetCursorPos(CentreOf(form.sEdit3).x, CentreOf(form.sEdit3).y);
  PumpFor(300);
  Save(form.Handle(), L"focus-field-and-hovered-field.png");
  ASSERT_EQ(GetFocus(), form.sEdit2->Handle());

  const COLORREF focused = EdgePixel(form.sEdit2);
  const COLORREF hovered = EdgePixel(form.sEdit3);
  EXPECT_NE(focused, idleEdit);
  EXPECT_NE(hovered, idleEdit) << "the field under the mouse shows no hot look";
  EXPECT_NE(hovered, focused) << "hover looks like focus";
  EXPECT_EQ(EdgePixel(form.sBitBtn5), idleButton) << "the pressed button keeps a look after the focus went";
  // Of all the edits and buttons shown, one wears the focus colour (the
  // chosen page's tab has a brass line of its own there).
  int looksFocused = 0;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* control = dynamic_cast<TWinControl*>(form.Components(i));
    if (!control || !control->Showing() || !control->Enabled()) continue;
    if (!dynamic_cast<skin::TsEdit*>(control) && !dynamic_cast<skin::TsBitBtn*>(control) &&
        !dynamic_cast<skin::TsButton*>(control))
      continue;
    if (auto* tab = dynamic_cast<skin::TsButton*>(control); tab && tab->Down()) continue;
    if (EdgePixel(control) == focused) {
      ++looksFocused;
      EXPECT_EQ(control, form.sEdit2) << control->Name();
    }
  }
  EXPECT_EQ(looksFocused, 1);
}

// The chosen page's tab shows the focus it takes from a click, and leaves
// it to the field clicked next.
TEST_F(FocusLookTest, TheActivePageTabShowsItsFocus) {
  app::TForm1& form = Shown();
  ClickAt(CentreOf(form.sButton2));
  SetCursorPos(CentreOf(form.sBitBtn5).x, CentreOf(form.sBitBtn5).y - 60);
  PumpFor(300);
  Save(form.Handle(), L"focus-page-tab.png");
  ASSERT_EQ(GetFocus(), form.sButton2->Handle());
  ASSERT_TRUE(form.sButton2->Down());
  // The ring lies inside the tab's side, where the face shows otherwise.
  const COLORREF ring = ScreenPixel(form.sButton2, 4, form.sButton2->Height() / 2);
  skin::TsEdit* field = nullptr;
  for (int i = 0; i < form.ComponentCount() && !field; ++i)
    if (auto* edit = dynamic_cast<skin::TsEdit*>(form.Components(i)); edit && edit->Showing()) field = edit;
  ASSERT_NE(field, nullptr);
  ClickAt(CentreOf(field));
  PumpFor(300);
  ASSERT_TRUE(form.sButton2->Down());
  EXPECT_NE(ScreenPixel(form.sButton2, 4, form.sButton2->Height() / 2), ring) << "the tab looks the same focused or not";
}

}  // namespace app_test
#endif
