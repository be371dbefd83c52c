#ifdef _WIN32
// A card's state set on page controls that have no windows yet must show
// when the windows are made: the pages look the same whichever way the
// card was chosen and whether the page was shown before or after.
#include <windowsx.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "classlib/graphics/Bitmap.h"
#include "skin/controls/sCheckBox.h"

namespace app_test {

using namespace classlib;
using app::TForm1;

namespace {

enum class Road { Keyboard, Mouse, SelectionMessage };

// Every control of a page as a user and a screen reader see it: the
// control's own state, its window's state, and the page's pixels.
std::wstring Describe(TWinControl* page) {
  std::wostringstream out;
  std::vector<TWinControl*> parents{page};
  while (!parents.empty()) {
    TWinControl* parent = parents.back();
    parents.pop_back();
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* c = parent->Controls(i);
      out << c->Name() << L" '" << c->Caption() << L"' v" << c->Visible() << L" " << c->Left() << L"," << c->Top()
          << L" " << c->Width() << L"x" << c->Height();
      if (auto* box = dynamic_cast<skin::TsCheckBox*>(c)) out << L" checked " << box->Checked();
      if (auto* w = dynamic_cast<TWinControl*>(c)) {
        if (w->HandleAllocated()) {
          wchar_t text[256]{};
          GetWindowTextW(w->Handle(), text, 256);
          RECT r{};
          GetWindowRect(w->Handle(), &r);
          MapWindowPoints(nullptr, page->Handle(), reinterpret_cast<POINT*>(&r), 2);
          out << L" window '" << text << L"' " << IsWindowVisible(w->Handle()) << L" " << r.left << L"," << r.top
              << L" " << r.right - r.left << L"x" << r.bottom - r.top;
          if (dynamic_cast<skin::TsCheckBox*>(c)) out << L" BM_GETCHECK " << Button_GetCheck(w->Handle());
        }
        parents.push_back(w);
      }
      out << L"\n";
    }
  }
  TBitmap picture;
  picture.SetPixelFormat(pf24bit);
  picture.SetSize(page->Width(), page->Height());
  page->PaintTo(picture.Canvas()->Handle(), 0, 0);
  std::uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width() * 3; ++x) hash = (hash ^ row[x]) * 1099511628211ull;
  }
  out << L"pixels " << hash << L"\n";
  return out.str();
}

class LateWindowsStateTest : public AppTestFolder {
 protected:
  // Chooses the card at index in the card list the way a user does.
  void Choose(Road road, int index) {
    TForm1& form = *form_;
    HWND combo = form.sComboBox1->Handle();
    switch (road) {
      case Road::SelectionMessage:
        Pick(form.sComboBox1->Items()->Strings(index));
        return;
      case Road::Keyboard:
        form.sComboBox1->SetFocus();
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        // Down through the cards before it, each one loaded on its way.
        for (int i = 0; i <= index; ++i) SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
        SendMessageW(combo, WM_KEYDOWN, VK_RETURN, 0);
        break;
      case Road::Mouse: {
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        COMBOBOXINFO info{sizeof info};
        ASSERT_TRUE(GetComboBoxInfo(combo, &info));
        RECT item{};
        SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(info.hwndList, WM_MOUSEMOVE, 0, at);
        SendMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
        break;
      }
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    ASSERT_EQ(form.sComboBox1->ItemIndex(), index);
    ASSERT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  }

  // The three card pages as they look after the card is chosen.
  std::vector<std::wstring> Pages(Road road, bool pagesShownFirst) {
    // Two plain cards before the one looked at, so the keyboard passes them.
    MakeCard(L"A1", "[Koperta]\r\nAntyrefleks=0\r\n");
    MakeCard(L"A2", "[Koperta]\r\nAntyrefleks=1\r\n");
    MakeCard(L"Karta",
             "[Ogolne]\r\nDataZakupu=2010\r\nLimitacja=1\r\nNumerLimitacji=7\r\n"
             "[Mechanizm]\r\nOstatniSerwis=15.03.2019\r\n"
             "[Koperta]\r\nAntyrefleks=2\r\nWodoszczelnosc=100\r\n");
    // No control may look hot because the cursor happens to rest on it.
    SetCursorPos(0, 0);
    TForm1& form = Form();
    form.Show();
    skin::TsButton* tabs[] = {form.sButton1, form.sButton2, form.sButton3};
    TWinControl* pages[] = {form.sPanel3, form.sPanel7, form.sPanel9};
    if (pagesShownFirst) {
      Pick(L"A1");
      for (skin::TsButton* tab : tabs) tab->Click();
    }
    Choose(road, 2);
    // The focus stays where each road leaves it, and a focused field draws its
    // frame: compare the pages with the focus in one place.
    form.sComboBox1->SetFocus();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    std::vector<std::wstring> seen;
    for (int i = 0; i < 3; ++i) {
      tabs[i]->Click();
      seen.push_back(Describe(pages[i]));
    }
    return seen;
  }
};

TEST_F(LateWindowsStateTest, PagesLookTheSameWhicheverWayTheCardWasChosen) {
  const std::vector<std::wstring> reference = Pages(Road::SelectionMessage, true);
  // The loaded card shows where the tests below look for it.
  ASSERT_NE(reference[2].find(L"'Antyrefleks obustronny'"), std::wstring::npos) << reference[2];
  struct Case {
    Road road;
    bool pagesShownFirst;
    const char* name;
  };
  const Case cases[] = {{Road::SelectionMessage, false, "selection message, pages shown after"},
                        {Road::Keyboard, false, "keyboard, pages shown after"},
                        {Road::Keyboard, true, "keyboard, pages shown before"},
                        {Road::Mouse, false, "mouse, pages shown after"},
                        {Road::Mouse, true, "mouse, pages shown before"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_.reset();
    std::error_code ignored;
    fs::remove_all(Cards(), ignored);
    const std::vector<std::wstring> seen = Pages(c.road, c.pagesShownFirst);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], reference[i]) << "page " << i + 1;
  }
}

}  // namespace

}  // namespace app_test
#endif
