// Which windows lose their visual style under an adapter and which get it
// back when the adapter goes, read as another program reads it: whether the
// window opens theme data.
#include <windows.h>
// after windows.h
#include <uxtheme.h>

#include <functional>

#include "classlib/controls/CustomControl.h"
#include "classlib/controls/Forms.h"
#include "classlib/core/PropertyRegistry.h"
#include "skin/adapters/ButtonWnd.h"
#include "skin/adapters/ComboBoxWnd.h"
#include "skin/adapters/EditWnd.h"
#include "skin/adapters/GridWnd.h"
#include "skin/adapters/ListViewWnd.h"
#include "skin/adapters/MnuWnd.h"
#include "skin/adapters/SmallWnd.h"
#include "skin/common/Composition.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/controls/sComboBox.h"
#include "skin/core/SkinCommand.h"
#include "skin/core/SystemSettings.h"
#include "tests/skin/adapters/FormAdapterFixture.h"

// A control of another library that draws with visual styles itself and
// says so; named outside the anonymous namespace so the class registry
// meets one type.
class TThemedTestEdit : public classlib::TCustomControl {
 public:
  using classlib::TCustomControl::TCustomControl;
  bool UseXPThemes() const { return true; }
  void SetUseXPThemes(bool) {}
};

namespace skin_test {

using namespace classlib;
using namespace skin::adapters;

namespace {

bool Styled(HWND wnd) {
  HTHEME theme = OpenThemeData(wnd, L"EDIT");
  if (theme) CloseThemeData(theme);
  return theme != nullptr;
}

class VisualStylesTest : public FormAdapterFixture {
 protected:
  void SetUp() override {
    FormAdapterFixture::SetUp();
    static const bool registered = [] {
      Properties<TThemedTestEdit, TCustomControl>().Boolean(L"UseXPThemes", &TThemedTestEdit::UseXPThemes,
                                                           &TThemedTestEdit::SetUseXPThemes);
      return true;
    }();
    (void)registered;
    form_.reset(New<TForm>(nullptr));
    form_->SetBounds(40, 40, 400, 300);
    form_->HandleNeeded();
  }
  void TearDown() override {
    adapter_.reset();
    skinData_.reset();
    form_.reset();
    skin::SetWindowsVersionQuery(nullptr);
    skin::SetCompositionQuery(nullptr);
    FormAdapterFixture::TearDown();
  }
  // A control of the form, with skin data that serves it.
  template <class C>
  HWND Control() {
    C* control = New<C>(form_.get());
    control->SetParent(form_.get());
    control->SetBounds(10, 10, 200, 120);
    control->HandleNeeded();
    skinData_ = std::make_unique<skin::TsCommonData>(control, true);
    return control->Handle();
  }
  // Skin data of no control, of the kind a list view's owner gives.
  skin::TsCommonData* LooseSkinData() {
    skinData_ = std::make_unique<skin::TsCommonData>(nullptr, true);
    skinData_->SetSkinManager(manager_.get());
    return skinData_.get();
  }

  std::unique_ptr<TForm> form_;
  std::unique_ptr<skin::TsCommonData> skinData_;
  std::unique_ptr<TacMainWnd> adapter_;
};

TEST_F(VisualStylesTest, AnAdaptedWindowLosesItsStyleUnlessItDrawsWithIt) {
  // Made with the manager and, for whom it asks, skin data of no control.
  using TMake = std::function<TacMainWnd*(HWND, skin::TsSkinManager*, skin::TsCommonData*)>;
  struct Case {
    const char* what;
    const wchar_t* cls;
    DWORD style;
    TMake make;
    bool styled;
  };
  auto plain = [](auto tag, const wchar_t* section = L"") -> TMake {
    using A = typename decltype(tag)::type;
    return [section](HWND wnd, skin::TsSkinManager* manager, skin::TsCommonData*) -> TacMainWnd* {
      return MakeAdapter<A>(wnd, true, section, manager, nullptr);
    };
  };
  auto listView = [](int version) -> TMake {
    return [version](HWND wnd, skin::TsSkinManager* manager, skin::TsCommonData* data) -> TacMainWnd* {
      skin::SetWindowsVersionQuery([version] { return version; });
      return MakeAdapter<TacListViewWnd>(wnd, true, L"", manager, data);
    };
  };
  auto comboList = [](bool repaint) -> TMake {
    return [repaint](HWND wnd, skin::TsSkinManager* manager, skin::TsCommonData*) -> TacMainWnd* {
      return MakeComboListAdapter(wnd, true, repaint, L"", manager, nullptr);
    };
  };
  const Case cases[] = {
      {"push button", L"BUTTON", BS_PUSHBUTTON, plain(std::type_identity<TacBtnWnd>{}), false},
      {"section DIALOG", L"STATIC", 0, plain(std::type_identity<TacTransPanelWnd>{}, L"DIALOG"), true},
      {"menu window", L"STATIC", 0, plain(std::type_identity<TacMnuWnd>{}), true},
      {"edit", L"EDIT", WS_BORDER, plain(std::type_identity<TacEditWnd>{}), false},
      {"edit, section DIALOG", L"EDIT", WS_BORDER, plain(std::type_identity<TacEditWnd>{}, L"DIALOG"), true},
      {"grid", L"EDIT", WS_BORDER, plain(std::type_identity<TacGridWnd>{}), true},
      {"combo list made quietly", L"LISTBOX", WS_BORDER, comboList(false), true},
      {"combo list repainted", L"LISTBOX", WS_BORDER, comboList(true), false},
      {"list view alone", WC_LISTVIEWW, LVS_REPORT, plain(std::type_identity<TacListViewWnd>{}), false},
      {"list view, Windows 6", WC_LISTVIEWW, LVS_REPORT, listView(6), true},
      {"list view, Windows 5", WC_LISTVIEWW, LVS_REPORT, listView(5), false},
  };
  for (const Case& c : cases) {
    HWND wnd = Child(c.cls, c.style, 10, 10, 150, 100);
    ASSERT_TRUE(Styled(wnd)) << c.what;
    adapter_.reset(c.make(wnd, manager_.get(), LooseSkinData()));
    EXPECT_EQ(Styled(wnd), c.styled) << c.what;
    adapter_.reset();
    skin::SetWindowsVersionQuery(nullptr);
    DestroyWindow(wnd);
  }
}

TEST_F(VisualStylesTest, AControlThatDrawsWithStylesItselfKeepsThem) {
  struct Case {
    bool themed;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    HWND wnd = c.themed ? Control<TThemedTestEdit>() : Control<TCustomControl>();
    adapter_.reset(MakeAdapter<TacEditWnd>(wnd, true, L"", manager_.get(), skinData_.get()));
    EXPECT_EQ(Styled(wnd), c.themed) << c.themed;
    adapter_.reset();
  }
}

// A skinned form whose frame the system draws keeps its style under the
// adapter and has it left alone when the adapter goes; one whose frame the
// skin draws loses it and gets it back.
TEST_F(VisualStylesTest, ASkinnedFormKeepsItsStyleOnlyWhileTheSystemDrawsItsFrame) {
  for (const bool drawn : {true, false}) {
    auto* provider = New<skin::TsSkinProvider>(form_.get());
    provider->SetDrawNonClientArea(drawn);
    HWND wnd = form_->Handle();
    ASSERT_TRUE(Styled(wnd)) << drawn;
    adapter_.reset(MakeAdapter<TacMainWnd>(wnd, false, L"", manager_.get(), provider->SkinData()));
    EXPECT_EQ(Styled(wnd), !drawn) << drawn;
    SetWindowTheme(wnd, L" ", L" ");
    adapter_.reset();
    EXPECT_EQ(Styled(wnd), drawn) << drawn;
    SetWindowTheme(wnd, nullptr, nullptr);
    delete provider;
  }
}

// However the adapter of a combo box's list goes while the list lives, the
// list has its visual style again. (A list outlives no combo box: it goes
// with its box.)
TEST_F(VisualStylesTest, AComboListGetsItsStyleBackWhicheverWayItsAdapterGoes) {
  const LPARAM manager = reinterpret_cast<LPARAM>(manager_.get());
  for (const bool removeSkin : {false, true}) {
    const char* what = removeSkin ? "the combo's adapter drops the skin" : "the combo's adapter is freed";
    HWND combo = Child(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 200, 160);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Omega"));
    auto* box = MakeAdapter<TacComboBoxWnd>(combo, false, L"COMBOBOX", manager_.get(), nullptr);
    HWND list = ComboListOf(combo);
    AskListColours(combo, list);
    ASSERT_NE(GetAdapter(list), nullptr) << what;
    ASSERT_FALSE(Styled(list)) << what;
    if (removeSkin) skin::SendSkinCommandToWnd(combo, skin::scRemoveSkin, manager);
    else {
      delete box;
      box = nullptr;
    }
    EXPECT_EQ(GetAdapter(list), nullptr) << what;
    EXPECT_TRUE(Styled(list)) << what;
    delete box;
    DestroyWindow(combo);
  }

  auto* combo = New<skin::TsComboBox>(form_.get());
  combo->SetParent(form_.get());
  combo->SetStyle(csDropDownList);
  combo->Items()->Add(L"Omega");
  combo->HandleNeeded();
  HWND list = ComboListOf(combo->Handle());
  AskListColours(combo->Handle(), list);
  ASSERT_NE(GetAdapter(list), nullptr);
  ASSERT_FALSE(Styled(list));
  skin::SendSkinCommandToWnd(combo->Handle(), skin::scRemoveSkin, manager);
  EXPECT_EQ(GetAdapter(list), nullptr) << "a skinned combo box drops the skin";
  EXPECT_TRUE(Styled(list)) << "a skinned combo box drops the skin";
  delete combo;
}

TEST_F(VisualStylesTest, TheStyleComesBackWithTheAdaptersEndButAComposedListViewKeepsItsOwn) {
  HWND edit = Child(L"EDIT", WS_BORDER, 10, 10, 150, 30);
  adapter_.reset(MakeAdapter<TacEditWnd>(edit, true, L"", manager_.get(), nullptr));
  ASSERT_FALSE(Styled(edit));
  adapter_.reset();
  EXPECT_TRUE(Styled(edit));

  for (const bool composed : {true, false}) {
    HWND list = Child(WC_LISTVIEWW, LVS_REPORT, 10, 50, 150, 100);
    adapter_.reset(MakeAdapter<TacListViewWnd>(list, true, L"", manager_.get(), LooseSkinData()));
    SetWindowTheme(list, L" ", L" ");
    skin::SetCompositionQuery([composed] { return composed; });
    adapter_.reset();
    skin::SetCompositionQuery(nullptr);
    EXPECT_EQ(Styled(list), !composed) << composed;
    DestroyWindow(list);
  }
}

}  // namespace
}  // namespace skin_test
