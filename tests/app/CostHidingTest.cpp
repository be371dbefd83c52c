#ifdef _WIN32
// "Ukryj koszty zakupu" picked as a user picks it: a right click on the cost
// field, the mouse carried down into the menu and a click on the item. The
// field as drawn must show what its password character says.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "AppTestFolder.h"
#include "RealInput.h"
#include "tests/support/ScreenTests.h"

namespace app_test {

using namespace classlib;

namespace {

// The field's client pixels as its window shows them.
std::vector<COLORREF> DrawnField(TWinControl* field) {
  RECT r;
  GetClientRect(field->Handle(), &r);
  HDC dc = GetDC(field->Handle());
  std::vector<COLORREF> pixels;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(field->Handle(), dc);
  return pixels;
}

void SendButton(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(INPUT));
}

// Done by a timer inside the open menu's loop: the mouse goes from the field
// to the item a few pixels at a time, as a hand carries it, rests there until
// the field has seen the mouse leave (as a hand that reads the item first),
// and clicks.
struct TMenuClick {
  HMENU menu = nullptr;
  UINT command = 0;
  POINT from{};
  const bool* fieldHot = nullptr;
  int tick = 0;
  int restFrom = 0;
  bool clicked = false;
};
TMenuClick* g_click = nullptr;
constexpr int kSteps = 12;

POINT ItemCentre(HMENU menu, UINT command) {
  int item = 0;
  while (item < GetMenuItemCount(menu) && GetMenuItemID(menu, item) != command) ++item;
  RECT r{};
  GetMenuItemRect(nullptr, menu, static_cast<UINT>(item), &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void CALLBACK ClickInMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  TMenuClick& c = *g_click;
  const HWND wnd = FindWindowW(L"#32768", nullptr);
  if (!wnd || !IsWindowVisible(wnd)) return;
  const int step = ++c.tick;
  const POINT to = ItemCentre(c.menu, c.command);
  if (step <= kSteps) {
    SetCursorPos(c.from.x + (to.x - c.from.x) * step / kSteps, c.from.y + (to.y - c.from.y) * step / kSteps);
  } else if (!c.restFrom) {
    if (!*c.fieldHot || step > 100) c.restFrom = step;
  } else if (step == c.restFrom + 2) {
    SendButton(MOUSEEVENTF_LEFTDOWN);
  } else if (step == c.restFrom + 3) {
    SendButton(MOUSEEVENTF_LEFTUP);
    KillTimer(nullptr, timer);
    c.clicked = true;
  }
}

}  // namespace

class CostHidingTest : public AppTestFolder {
 protected:
  // Two cards of one cost, the first shown.
  app::TForm1& Shown() {
    for (const wchar_t* name : {L"Alfa", L"Beta"}) MakeCard(name, "[Ogolne]\r\nKosztZakupu=12 500 USD\r\n");
    app::TForm1& form = FormInFront();
    form.SetBounds(0, 0, form.Width(), form.Height());
    Pick(L"Alfa");
    PumpFor(200);
    return form;
  }
  // A right click on the cost field, then a click on "Ukryj koszty zakupu";
  // the mouse stays where the item was.
  void ClickHideCosts(app::TForm1& form) {
    const POINT field = CentreOf(form.sEdit9);
    POINT now;
    GetCursorPos(&now);
    MoveAlong(now, field);
    PumpFor(60);
    TMenuClick click{form.PopupMenu3->Handle(), form.Ukryjkosztyzakupu1->Command(), field,
                     &form.sEdit9->SkinData()->FMouseAbove};
    g_click = &click;
    const UINT_PTR timer = SetTimer(nullptr, 0, 15, ClickInMenu);
    SendButton(MOUSEEVENTF_RIGHTDOWN);
    PumpFor(30);
    SendButton(MOUSEEVENTF_RIGHTUP);
    for (int i = 0; i < 200 && !click.clicked; ++i) PumpFor(10);
    PumpFor(100);
    KillTimer(nullptr, timer);
    g_click = nullptr;
    ASSERT_TRUE(click.clicked);
  }
};

// Five picks with a card switch between: ticked, unticked, ticked... and the
// field masked, clear, masked... as drawn, after each pick at once.
TEST_F(CostHidingTest, TheFieldAsDrawnFollowsEachPickByMouse) {
  app::TForm1& form = Shown();
  ASSERT_FALSE(form.Ukryjkosztyzakupu1->Checked());
  const POINT below{CentreOf(form.sEdit9).x, CentreOf(form.sEdit9).y + 100};
  SetCursorPos(below.x, below.y);
  PumpFor(100);
  const std::vector<COLORREF> clear = DrawnField(form.sEdit9);
  for (int pick = 1; pick <= 5; ++pick) {
    SCOPED_TRACE(pick);
    if (pick == 4) {
      ClickAt(CentreOf(form.sBitBtn9));  // the next card, of the same cost
      ASSERT_EQ(form.sComboBox1->Text(), L"Beta");
    }
    ClickHideCosts(form);
    const bool hidden = pick % 2 == 1;
    ASSERT_EQ(form.Ukryjkosztyzakupu1->Checked(), hidden);
    ASSERT_EQ(SendMessageW(form.sEdit9->Handle(), EM_GETPASSWORDCHAR, 0, 0) != 0, hidden);
    EXPECT_EQ(DrawnField(form.sEdit9) == clear, !hidden) << (hidden ? "the cost shows in clear" : "the cost stays masked");
  }
}

}  // namespace app_test
#endif
