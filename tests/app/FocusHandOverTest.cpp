#ifdef _WIN32
// A command that disables or hides the control holding the focus hands the
// focus on: a disabled window drops the keyboard to no window at all, and a
// hidden one to its parent or, inside a hidden parent, keeps it.
#include <string>

#include "AppTestFolder.h"
#include "RealInput.h"

namespace app_test {

using namespace classlib;
using app::TForm1;

class FocusHandOverTest : public AppTestFolder {
 protected:
  // The text of the last system message box Enter closed.
  static inline std::wstring closedBox_;

  // Presses Enter, as the user does, once a message box is the active window.
  static void CALLBACK CloseBoxWithEnter(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND box = GetActiveWindow();
    wchar_t className[16] = {};
    if (!box || !GetClassNameW(box, className, 16) || std::wstring(className) != L"#32770") return;
    KillTimer(nullptr, timer);
    wchar_t text[256] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 256);  // the box's message
    closedBox_ = text;
    SendKey(VK_RETURN);  // for the box's own loop
  }

  // Tabs round the window until `control` has the focus, as a keyboard user
  // reaches it.
  static void TabTo(classlib::TWinControl* control) {
    for (int i = 0; i < 80 && GetFocus() != control->Handle(); ++i) PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), control->Handle());
  }

  // "Usuń" reached with Tab, pressed with Space and confirmed with Enter;
  // then the progress flash in place of the card list runs out.
  void DeleteWithTheKeyboard(TForm1& form) {
    SetMessageBoxHandler(nullptr);  // the system's own box
    TabTo(form.sBitBtn2);
    closedBox_.clear();
    SetTimer(nullptr, 0, 50, CloseBoxWithEnter);
    PressKey(VK_SPACE);
    EXPECT_EQ(closedBox_.rfind(L"Karta zostanie trwale usunięta!", 0), 0u);
    PumpFor(600);
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_TRUE(form.sComboBox1->Visible());
  }

  // A letter typed after the name field's error mark is over lands there.
  void ExpectTypingReachesTheNameField(TForm1& form) {
    const HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(IsChild(form.Handle(), focus));
    EXPECT_EQ(focus, form.sEdit1->Handle());
    const std::wstring before = form.sEdit1->Text();
    PressKey('X');
    EXPECT_EQ(form.sEdit1->Text().size(), before.size() + 1);
    EXPECT_NE(form.sEdit1->Text().find(L'x'), std::wstring::npos);
  }
};

// "Zapisz" pressed with Space and refused: the box gives the focus back to
// the button, which stays disabled for a while.
TEST_F(FocusHandOverTest, ARefusedSaveHandsTheFocusToTheNameField) {
  MakeCard(L"Nurek");
  const struct {
    const char* name;
    const wchar_t* typed;
    const wchar_t* box;  // the start of the refusal's message
  } refusals[] = {
      {"empty name", L" ", L"Aby zaspisać"},
      {"name in use", L"Nurek", L"Karta o podanej nazwie"},
      {"name not allowed", L"CON", L"Podana nazwa karty"},
  };
  TForm1& form = FormInFront();
  SetMessageBoxHandler(nullptr);  // the system's own box
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    form.sBitBtn5Click(form.sBitBtn5);
    form.sEdit1->SetText(refusal.typed);
    form.sBitBtn3->SetFocus();
    PumpFor(50);
    ASSERT_EQ(GetFocus(), form.sBitBtn3->Handle());
    closedBox_.clear();
    SetTimer(nullptr, 0, 50, CloseBoxWithEnter);
    PressKey(VK_SPACE);
    EXPECT_EQ(closedBox_.rfind(refusal.box, 0), 0u) << "box: " << std::string(closedBox_.begin(), closedBox_.end());
    EXPECT_FALSE(form.sBitBtn3->Enabled());
    PumpFor(1300);  // the error mark's 1.1 s
    EXPECT_TRUE(form.sBitBtn3->Enabled());
    ExpectTypingReachesTheNameField(form);
  }
}

// "Nowa karta" disables "Galeria", "Raport" and "Usuń"; one of them holding
// the focus (the command reached by the keyboard) hands it to the name field.
TEST_F(FocusHandOverTest, ANewCardHandsTheFocusOfTheButtonsItDisablesToTheNameField) {
  MakeCard(L"Nurek");
  TForm1& form = FormInFront();
  const struct {
    const char* name;
    skin::TsBitBtn* TForm1::*button;
  } buttons[] = {
      {"Galeria", &TForm1::sBitBtn4},
      {"Raport", &TForm1::sBitBtn11},
      {"Usuń", &TForm1::sBitBtn2},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    Pick(L"Nurek");
    form.sButton3->Click();  // another page than the name field's
    skin::TsBitBtn* button = form.*b.button;
    ASSERT_TRUE(button->Enabled());
    button->SetFocus();
    PumpFor(50);
    ASSERT_EQ(GetFocus(), button->Handle());
    form.sBitBtn5Click(form.sBitBtn5);
    EXPECT_FALSE(button->Enabled());
    PumpFor(50);
    ExpectTypingReachesTheNameField(form);
  }
}

// The deleted card's editor goes, and "Usuń" with it.
TEST_F(FocusHandOverTest, ADeletedCardHandsTheFocusToTheCardListAndTheLastToNowaKarta) {
  MakeCard(L"A");
  MakeCard(L"B");
  TForm1& form = FormInFront();
  Pick(L"A");
  DeleteWithTheKeyboard(form);
  EXPECT_EQ(GetFocus(), form.sComboBox1->Handle());
  PressKey(VK_DOWN);
  EXPECT_EQ(form.sComboBox1->Text(), L"B");

  DeleteWithTheKeyboard(form);  // the last card: the list is off
  EXPECT_FALSE(form.sComboBox1->Enabled());
  EXPECT_EQ(GetFocus(), form.sBitBtn5->Handle());
  PressKey(VK_SPACE);
  EXPECT_TRUE(form.sPanel1->Visible());
}

// "Ok" ends crop mode and hides itself.
TEST_F(FocusHandOverTest, EndingTheCropHandsTheFocusToZapisz) {
  MakeCard(L"Nurek");
  TForm1& form = FormInFront();
  Pick(L"Nurek");
  form.Kadruj1->Click();
  TabTo(form.sBitBtn12);
  PressKey(VK_SPACE);
  EXPECT_FALSE(form.sBitBtn12->Visible());
  EXPECT_EQ(GetFocus(), form.sBitBtn3->Handle());
  PressKey(VK_SPACE);
  EXPECT_TRUE(fs::exists(Card(L"Nurek") / L"Dane.ini"));
}

}  // namespace app_test
#endif
