// A skinned form's foreign controls: the manager's class lists pick the
// window adapter (and for scroll controls and scroll bars its section), a
// child form gets a provider of its own, the application can veto or give a
// section, labels of the class library turn transparent in the skin's font
// colour, and the list of adapted controls stays consistent through
// repeated and re-entrant walks.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "classlib/controls/Button.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/Forms.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/ScrollBar.h"
#include "classlib/menus/Menus.h"
#include "skin/adapters/AdapterServices.h"
#include "skin/adapters/ButtonWnd.h"
#include "skin/adapters/ComboBoxWnd.h"
#include "skin/adapters/ListViewWnd.h"
#include "skin/adapters/SpinWnd.h"
#include "skin/adapters/ThirdPartyAdapters.h"
#include "skin/adapters/ToolBarWnd.h"
#include "skin/adapters/TrackWnd.h"
#include "skin/common/HotTracking.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/controls/sPanel.h"
#include "skin/forms/CtrlAdapter.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/adapters/FormAdapterFixture.h"
#include "tests/skin/adapters/ScreenShot.h"
#include "tests/skin/forms/MessageCounter.h"

namespace skin_test {

using namespace classlib;
using namespace skin;
using namespace skin::adapters;

class ChildControlsTest : public FormAdapterFixture {
 protected:
  void SetUp() override {
    FormAdapterFixture::SetUp();
    manager_->SetActive(true);
  }
  void TearDown() override {
    form_.reset();
    InstallAdapterServices();
    FormAdapterFixture::TearDown();
  }
  void SetList(int kind, const std::wstring& text) {
    manager_->ThirdParty()->SetText(kind, text);
    manager_->UpdateThirdPartyLists(false);
  }
  // A shown form with a provider, a plain button, an edit and a label.
  void MakeForm() {
    form_.reset(New<TForm>(Application));
    form_->SetBounds(80, 80, 360, 240);
    form_->SetCaption(L"Okno");
    button_ = New<TButton>(form_.get());
    button_->SetParent(form_.get());
    button_->SetBounds(10, 10, 90, 28);
    button_->SetCaption(L"Zwykły");
    edit_ = New<TEdit>(form_.get());
    edit_->SetParent(form_.get());
    edit_->SetBounds(10, 50, 120, 24);
    label_ = New<TLabel>(form_.get());
    label_->SetParent(form_.get());
    label_->SetBounds(10, 90, 120, 20);
    label_->SetCaption(L"Etykieta");
    label_->Font()->SetColor(0x00123456);
    form_->HandleNeeded();
    provider_ = New<TsSkinProvider>(form_.get());
    form_->Show();
    Pump();
  }
  TacAdapterItem* ItemOf(TWinControl* ctrl) const {
    TacCtrlAdapter* a = provider_->Adapter();
    for (int i = 0; a && i < a->Count(); ++i)
      if (a->GetItem(i)->Ctrl == ctrl) return a->GetItem(i);
    return nullptr;
  }

  std::unique_ptr<TForm> form_;
  TsSkinProvider* provider_ = nullptr;
  TButton* button_ = nullptr;
  TEdit* edit_ = nullptr;
  TLabel* label_ = nullptr;
};

TEST_F(ChildControlsTest, TheLowerListIndexWinsAndNamesCompareExactly) {
  SetList(1, L"TButton");
  SetList(5, L"TButton\r\nTEdit");
  SetList(0, L"tedit");
  EXPECT_EQ(ThirdPartyKindOf(manager_.get(), L"TButton"), 1);
  EXPECT_EQ(ThirdPartyKindOf(manager_.get(), L"TEdit"), 5);
  EXPECT_EQ(ThirdPartyKindOf(manager_.get(), L"TMemo"), -1);
  EXPECT_EQ(ThirdPartyKindOf(nullptr, L"TButton"), -1);
}

TEST_F(ChildControlsTest, EachKindMakesItsAdapterClass) {
  struct Case {
    int kind;
    const wchar_t* cls;
    DWORD style;
    const std::type_info* adapter;  // null: no adapter for the kind
  };
  const Case cases[] = {
      {0, L"EDIT", 0, &typeid(TacEditWnd)},
      {1, L"BUTTON", BS_PUSHBUTTON, &typeid(TacBtnWnd)},
      {3, L"BUTTON", BS_AUTOCHECKBOX, &typeid(TacCheckBoxWnd)},
      {4, L"COMBOBOX", CBS_DROPDOWNLIST, &typeid(TacComboBoxWnd)},
      {6, L"BUTTON", BS_GROUPBOX, &typeid(TacGroupBoxWnd)},
      {7, WC_LISTVIEWW, LVS_REPORT, &typeid(TacListViewWnd)},
      {9, WC_TREEVIEWW, 0, &typeid(TacTreeViewWnd)},
      {16, STATUSCLASSNAMEW, 0, &typeid(TacStatusBarWnd)},
      {17, L"BUTTON", BS_PUSHBUTTON, nullptr},
      {18, L"EDIT", 0, &typeid(TacEditWnd)},
      {19, UPDOWN_CLASSW, 0, &typeid(TacSpinWnd)},
      {20, L"SCROLLBAR", SBS_HORZ, &typeid(TacSBWnd)},
      {21, L"BUTTON", 0, nullptr},
  };
  for (const Case& c : cases) {
    HWND wnd = Child(c.cls, c.style, 10, 10, 150, 80);
    std::unique_ptr<TacMainWnd> adapter = MakeThirdPartyAdapter(c.kind, wnd, L"", manager_.get(), nullptr);
    if (!c.adapter) { EXPECT_EQ(adapter, nullptr) << c.kind; }
    else {
      ASSERT_NE(adapter, nullptr) << c.kind;
      EXPECT_EQ(typeid(*adapter), *c.adapter) << c.kind;
    }
    adapter.reset();
    DestroyWindow(wnd);
  }
}

// Listed as a scroll control, an edit's adapter takes "PANEL_LOW" in place
// of its own "EDIT" and gives the control that section's colour; a listed
// scroll bar takes "CHECKBOX" in place of its track's section.
TEST_F(ChildControlsTest, ScrollControlsAndScrollBarsTakeTheirListsSections) {
  SetList(18, L"TEdit");
  SetList(20, L"TScrollBar");
  form_.reset(New<TForm>(Application));
  form_->SetBounds(80, 80, 360, 240);
  edit_ = New<TEdit>(form_.get());
  edit_->SetParent(form_.get());
  edit_->SetBounds(10, 10, 120, 24);
  auto* bar = New<TScrollBar>(form_.get());
  bar->SetParent(form_.get());
  bar->SetBounds(10, 50, 150, 17);
  form_->HandleNeeded();
  provider_ = New<TsSkinProvider>(form_.get());
  form_->Show();
  Pump();
  const int lowIndex = manager_->GetSkinIndex(L"PANEL_LOW"), editIndex = manager_->GetSkinIndex(L"EDIT");
  ASSERT_GE(lowIndex, 0);
  ASSERT_GE(editIndex, 0);
  const TColor low = manager_->Skin()->Sections[static_cast<std::size_t>(lowIndex)].Props[0].Color;
  ASSERT_NE(ColorToRGB(low), ColorToRGB(manager_->Skin()->Sections[static_cast<std::size_t>(editIndex)].Props[0].Color));
  TacAdapterItem* editItem = ItemOf(edit_);
  ASSERT_NE(editItem, nullptr);
  ASSERT_NE(editItem->Wnd, nullptr);
  EXPECT_EQ(typeid(*GetAdapter(edit_->Handle())), typeid(TacEditWnd));
  EXPECT_EQ(editItem->SkinData->SkinSection(), L"PANEL_LOW");
  EXPECT_EQ(ColorToRGB(edit_->Color()), ColorToRGB(low));
  {
    PrintedWindow printed(edit_->Handle());
    EXPECT_EQ(printed.At(printed.Width() - 8, printed.Height() / 2), static_cast<COLORREF>(ColorToRGB(low)));
  }
  TacAdapterItem* barItem = ItemOf(bar);
  ASSERT_NE(barItem, nullptr);
  ASSERT_NE(barItem->Wnd, nullptr);
  EXPECT_EQ(typeid(*GetAdapter(bar->Handle())), typeid(TacSBWnd));
  EXPECT_EQ(barItem->SkinData->SkinSection(), L"CHECKBOX");
  EXPECT_EQ(barItem->SkinData->SkinIndex, manager_->GetSkinIndex(L"CHECKBOX"));
}

// A form among the controls gets a provider of its own, with the form
// section, and no adapter item.
TEST_F(ChildControlsTest, AFormAmongTheControlsGetsItsOwnProviderWithTheFormSection) {
  MakeForm();
  auto* inner = New<TForm>(form_.get());
  inner->SetParent(form_.get());
  inner->SetBounds(150, 10, 180, 120);
  inner->Show();
  Pump();
  const int items = provider_->Adapter()->Count();
  provider_->Adapter()->AdaptChildControls(nullptr);
  EXPECT_EQ(provider_->Adapter()->Count(), items);
  TsSkinProvider* own = nullptr;
  for (int i = 0; i < inner->ComponentCount(); ++i)
    if (auto* p = dynamic_cast<TsSkinProvider*>(inner->Components(i))) own = p;
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->SkinData()->SkinSection(), L"FORM");
  // The form's window answers for it.
  EXPECT_EQ(SendSkinCommandToWnd(inner->Handle(), scGetProvider, 0),
            reinterpret_cast<LRESULT>(static_cast<TsSkinnedForm*>(own)));
  EXPECT_EQ(SendSkinCommandToWnd(inner->Handle(), scIsSkinned, 0), 1);
}

TEST_F(ChildControlsTest, ListedButtonIsAdaptedOnceAndLabelTakesTheFontColour) {
  MakeForm();
  ASSERT_NE(provider_->Adapter(), nullptr);
  TacAdapterItem* item = ItemOf(button_);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->Wnd, nullptr);
  EXPECT_EQ(item->Wnd->Window(), button_->Handle());
  EXPECT_EQ(item->SkinData->COC, 227);
  EXPECT_EQ(ItemOf(edit_), nullptr);  // not listed
  EXPECT_EQ(provider_->Adapter()->Count(), 1);
  // A second walk adds nothing.
  provider_->Adapter()->AdaptChildControls(nullptr);
  EXPECT_EQ(provider_->Adapter()->Count(), 1);
  EXPECT_EQ(ItemOf(button_), item);

  // Painted transparent; its property keeps what the form set.
  EXPECT_FALSE(label_->ControlStyle().Contains(csOpaque));
  EXPECT_FALSE(label_->Transparent());
  const TColor font = manager_->GetGlobalFontColor();
  ASSERT_NE(font, SkinKeyColor) << "the skin gives a font colour";
  ASSERT_NE(font, 0x00123456);
  EXPECT_EQ(label_->Font()->Color(), font);

  // Out-of-range indexes answer nil and are ignored.
  EXPECT_EQ(provider_->Adapter()->GetItem(-1), nullptr);
  EXPECT_EQ(provider_->Adapter()->GetItem(1), nullptr);
  provider_->Adapter()->RemoveItem(5);
  provider_->Adapter()->RemoveItem(-1);
  EXPECT_EQ(provider_->Adapter()->Count(), 1);
}

// A label of another class than TLabel is met in the component pass only:
// there its Tag 98 keeps it as the form made it. A TLabel is met again in
// the control pass, which asks for no Tag. The application's veto keeps a
// label as it is in both.
namespace {
class TOtherLabel : public TCustomLabel {
 public:
  using TCustomLabel::TCustomLabel;
};
}  // namespace

TEST_F(ChildControlsTest, LabelsKeptByTheirTagOrTheApplicationsVeto) {
  form_.reset(New<TForm>(Application));
  form_->SetBounds(80, 80, 360, 240);
  provider_ = New<TsSkinProvider>(form_.get());
  TCustomLabel* vetoed = nullptr;
  provider_->OnSkinItem = [&](TComponent* item, bool& canBeAdded, std::wstring&) {
    if (item == vetoed) canBeAdded = false;
  };
  struct Case {
    const char* name;
    TCustomLabel* label;
    bool recoloured;
  };
  auto add = [&](TCustomLabel* label, int top) {
    label->SetParent(form_.get());
    label->SetBounds(10, top, 120, 20);
    label->Font()->SetColor(0x00123456);
    return label;
  };
  vetoed = add(New<TLabel>(form_.get()), 130);
  const Case cases[] = {
      {"other class", add(New<TOtherLabel>(form_.get()), 10), true},
      {"other class, Tag 98", add(New<TOtherLabel>(form_.get()), 40), false},
      {"TLabel, Tag 98", add(New<TLabel>(form_.get()), 70), true},
      {"vetoed", vetoed, false},
  };
  cases[1].label->SetTag(98);
  cases[2].label->SetTag(98);
  form_->HandleNeeded();
  provider_->AdaptControls(nullptr);
  const TColor font = manager_->GetGlobalFontColor();
  ASSERT_NE(font, 0x00123456);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.label->Font()->Color(), c.recoloured ? font : 0x00123456);
    EXPECT_EQ(c.label->ControlStyle().Contains(csOpaque), !c.recoloured);
  }
}

TEST_F(ChildControlsTest, RulesOffAdaptNothingAndKeepLabels) {
  manager_->SetSkinningRules(TacSkinningRules{srStdForms, srStdDialogs});
  MakeForm();
  EXPECT_TRUE(!provider_->Adapter() || provider_->Adapter()->Count() == 0);
  EXPECT_TRUE(label_->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(label_->Font()->Color(), 0x00123456);
}

TEST_F(ChildControlsTest, SkinItemEventVetoesOrGivesASection) {
  SetList(0, L"TEdit");
  form_.reset();
  // Veto the edit, give the button a section.
  auto decide = [this](TComponent* item, bool& canBeAdded, std::wstring& section) {
    if (item == edit_) canBeAdded = false;
    if (item == button_) section = L"Speedbutton";
  };
  form_.reset(New<TForm>(Application));
  button_ = New<TButton>(form_.get());
  button_->SetParent(form_.get());
  edit_ = New<TEdit>(form_.get());
  edit_->SetParent(form_.get());
  edit_->SetTop(40);
  provider_ = New<TsSkinProvider>(form_.get());
  provider_->OnSkinItem = decide;
  form_->HandleNeeded();
  form_->Show();
  Pump();
  provider_->AdaptControls(nullptr);
  EXPECT_EQ(ItemOf(edit_), nullptr);
  TacAdapterItem* item = ItemOf(button_);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->SkinData->SkinSection(), L"SPEEDBUTTON");
}

TEST_F(ChildControlsTest, RecreatedWindowGetsANewAdapter) {
  MakeForm();
  TacAdapterItem* item = ItemOf(button_);
  ASSERT_NE(item, nullptr);
  const TacAdaptedWindow* first = item->Wnd.get();
  button_->RecreateWnd();
  button_->HandleNeeded();
  Pump();
  provider_->Adapter()->AddNewItem(button_);
  item = ItemOf(button_);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->Wnd, nullptr);
  EXPECT_FALSE(item->Wnd->Destroyed());
  EXPECT_EQ(item->Wnd->Window(), button_->Handle());
  EXPECT_EQ(provider_->Adapter()->Count(), 1);
  (void)first;
}

// The new item is removed by identity: a nested add that succeeded while
// the outer adapter was being made keeps its item.
TEST_F(ChildControlsTest, ReentrantAdapterCreationLeavesTheListConsistent) {
  SetList(0, L"TEdit");
  manager_->SetSkinningRules(TacSkinningRules{srStdForms, srStdDialogs});  // no walk at creation
  MakeForm();
  manager_->SetSkinningRules(TacSkinningRules{srStdForms, srStdDialogs, srThirdParty});
  provider_->AdaptControls(edit_);  // makes the adapter object, nothing under the edit
  TacCtrlAdapter* adapter = provider_->Adapter();
  ASSERT_NE(adapter, nullptr);
  bool nested = false;
  SetWindowAdapterMaker([&](int kind, HWND wnd, const std::wstring& section, TsSkinManager* manager,
                            TsCommonData* data) -> std::unique_ptr<TacAdaptedWindow> {
    if (wnd == button_->Handle()) {
      if (!nested) {
        nested = true;
        adapter->AddNewItem(edit_);
      }
      return nullptr;  // the button's adapter fails
    }
    InstallAdapterServices();
    auto made = MakeThirdPartyAdapter(kind, wnd, section, manager, data);
    struct Held final : TacAdaptedWindow {
      std::unique_ptr<TacMainWnd> a;
      bool Destroyed() const override { return a->Destroyed; }
      HWND Window() const override { return a->CtrlHandle; }
    };
    auto held = std::make_unique<Held>();
    held->a = std::move(made);
    return held;
  });
  adapter->AddNewItem(button_);
  ASSERT_EQ(adapter->Count(), 1);
  EXPECT_EQ(adapter->GetItem(0)->Ctrl, edit_);
  EXPECT_NE(adapter->GetItem(0)->Wnd, nullptr);
}

TEST_F(ChildControlsTest, SkinRemovalRestoresTheControlsAndFreesTheAdapter) {
  MakeForm();
  ASSERT_NE(ItemOf(button_), nullptr);
  manager_->SetActive(false);
  Pump();
  EXPECT_EQ(provider_->Adapter(), nullptr);
  EXPECT_EQ(GetAdapter(button_->Handle()), nullptr);
}

// The adapter serves the control itself: a listed edit takes the skin's edit
// colours and the opaque style, a listed button writes its caption in the
// control's font, not the system's.
TEST_F(ChildControlsTest, AdaptedControlsTakeTheSkinThroughTheirControl) {
  SetList(0, L"TEdit");
  MakeForm();
  TacAdapterItem* editItem = ItemOf(edit_);
  ASSERT_NE(editItem, nullptr);
  EXPECT_EQ(editItem->SkinData->OwnerControl(), edit_);
  const int section = manager_->GetSkinIndex(L"EDIT");
  ASSERT_GE(section, 0);
  const TsGenState& look = manager_->Skin()->Sections[static_cast<std::size_t>(section)].Props[0];
  ASSERT_NE(ColorToRGB(look.Color), ColorToRGB(clWindow));  // a skin whose edits differ from the system's
  EXPECT_EQ(edit_->Color(), look.Color);
  EXPECT_EQ(edit_->Font()->Color(), look.FontColor);
  EXPECT_TRUE(edit_->ControlStyle().Contains(csOpaque));
  EXPECT_TRUE(button_->ControlStyle().Contains(csOpaque));
  // The edit's window paints with them.
  HDC dc = GetDC(edit_->Handle());
  SendMessageW(form_->Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(edit_->Handle()));
  EXPECT_EQ(GetBkColor(dc), static_cast<COLORREF>(ColorToRGB(look.Color)));
  EXPECT_EQ(GetTextColor(dc), static_cast<COLORREF>(ColorToRGB(look.FontColor)));
  ReleaseDC(edit_->Handle(), dc);
  {
    // And its printed client is the skin's colour, not the system's window colour.
    PrintedWindow printed(edit_->Handle());
    const RECT inner{6, 6, printed.Width() - 6, printed.Height() - 6};
    const int area = (inner.right - inner.left) * (inner.bottom - inner.top);
    EXPECT_GT(printed.Count(ColorToRGB(look.Color), inner, 2), area / 2);
    EXPECT_EQ(printed.Count(ColorToRGB(clWindow), inner, 2), 0);
  }

  // The caption's ink is as wide as the control's big font writes it.
  button_->SetBounds(10, 10, 300, 60);
  button_->SetCaption(L"MMMM");
  button_->Font()->SetHeight(-30);
  button_->Font()->SetStyle(TFontStyles{fsBold});
  Pump();
  const int buttonSection = manager_->GetSkinIndex(L"BUTTON");
  ASSERT_GE(buttonSection, 0);
  const COLORREF ink =
      ColorToRGB(manager_->Skin()->Sections[static_cast<std::size_t>(buttonSection)].Props[0].FontColor);
  PrintedWindow image(button_->Handle());
  int left = image.Width(), right = -1;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (PrintedWindow::Near(image.At(x, y), ink, 24)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  auto extent = [&](HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, L"MMMM", 4, &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return static_cast<int>(size.cx);
  };
  const int own = extent(button_->Font()->Handle());
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  HFONT system = CreateFontIndirectW(&metrics.lfMessageFont);
  const int systemWidth = extent(system);
  DeleteObject(system);
  ASSERT_GT(own, systemWidth * 3 / 2);
  ASSERT_GE(right, left);
  EXPECT_GT(right - left + 1, (own + systemWidth) / 2);
}

// The manager keeps one hot control: a skinned control the mouse enters
// takes that place, and the adapted button left behind is told to cool down.
TEST_F(ChildControlsTest, EnteringASkinnedControlEndsTheAdaptedButtonsHotState) {
  MakeForm();
  auto* panel = New<TsPanel>(form_.get());
  panel->SetParent(form_.get());
  panel->SetBounds(150, 10, 100, 60);
  Pump();
  TacAdapterItem* item = ItemOf(button_);
  ASSERT_NE(item, nullptr);
  auto centre = [](HWND wnd) {
    RECT r{};
    GetWindowRect(wnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  const POINT onButton = centre(button_->Handle());
  SetCursorPos(onButton.x, onButton.y);
  SendMessageW(button_->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ASSERT_EQ(ActiveControl(), button_->Handle());
  ASSERT_TRUE(item->SkinData->FMouseAbove);

  const POINT onPanel = centre(panel->Handle());
  SetCursorPos(onPanel.x, onPanel.y);
  panel->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(ActiveControl(), panel->Handle());
  EXPECT_FALSE(item->SkinData->FMouseAbove);
  SetActiveControl(nullptr);
}

// A picture (under Xvfb): the plain button drawn by its adapter and the
// label over the skinned form's background in the skin's font colour.
TESSARILO_PICTURE_F(ChildControlsTest, PictureOfAPlainButtonAndLabel) {
  MakeForm();
  RECT area;
  GetWindowRect(form_->Handle(), &area);
  ShootShown(form_->Handle(), area, test_support::PicturePath(L"plain-button-and-label.png"));
}

}  // namespace skin_test

namespace skin_test {

TEST_F(ChildControlsTest, WindowsPutOnAShownFormAreSkinnedBeforeTheyPaint) {
  MakeForm();
  const int before = provider_->Adapter()->Count();
  // A listed control of the class library, its window made as it is put on.
  auto* late = New<TButton>(form_.get());
  late->SetBounds(120, 10, 90, 28);
  late->SetParent(form_.get());
  ASSERT_TRUE(late->HandleAllocated());
  TacAdapterItem* item = ItemOf(late);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->Wnd, nullptr);
  EXPECT_EQ(item->Wnd->Window(), late->Handle());
  // Raw windows of the system's classes, by the class as a dialog's are.
  struct Row {
    const wchar_t* cls;
    const std::type_info* adapter;
  } rows[] = {{L"EDIT", &typeid(TacEditWnd)}, {L"LISTBOX", &typeid(TacEditWnd)}};
  for (const Row& row : rows) {
    HWND raw = CreateWindowExW(WS_EX_CLIENTEDGE, row.cls, L"", WS_CHILD | WS_VISIBLE, 10, 120, 150, 60,
                               form_->Handle(), nullptr, nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    // What the queue holds before the window's first paint.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) DispatchMessageW(&msg);
    EXPECT_TRUE(GetUpdateRect(raw, nullptr, FALSE)) << "not painted yet";
    TacMainWnd* adapter = GetAdapter(raw);
    ASSERT_NE(adapter, nullptr) << row.cls;
    EXPECT_EQ(typeid(*adapter), *row.adapter) << row.cls;
    DestroyWindow(raw);
  }
  EXPECT_EQ(provider_->Adapter()->Count(), before + 3);
  provider_->Adapter()->AdaptChildControls(nullptr);
  EXPECT_EQ(provider_->Adapter()->Count(), before + 1) << "the raw windows' items went with them";
}

// A client paint of the form ends the update lock of what its adapter
// holds too: a listed control deeper down and a raw window.
TEST_F(ChildControlsTest, AClientPaintEndsTheLockOfTheAdaptedWindows) {
  MakeForm();
  auto* panel = New<TPanel>(form_.get());
  panel->SetBounds(10, 150, 200, 60);
  panel->SetParent(form_.get());
  auto* deep = New<TButton>(form_.get());
  deep->SetBounds(10, 10, 90, 28);
  deep->SetParent(panel);
  provider_->Adapter()->AdaptChildControls(nullptr);
  ASSERT_NE(ItemOf(deep), nullptr);
  HWND raw = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 230, 150, 120, 24, form_->Handle(),
                             nullptr, nullptr, nullptr);
  Pump();
  ASSERT_NE(GetAdapter(raw), nullptr);
  for (HWND wnd : {deep->Handle(), raw}) {
    TMessageCounter ends(wnd, SkinCommandMessage, [](WPARAM w) { return SkinCommandCode(w) == scEndUpdate; });
    InvalidateRect(form_->Handle(), nullptr, TRUE);
    UpdateWindow(form_->Handle());
    EXPECT_GE(ends.Count(), 1) << (wnd == raw ? "raw" : "deeper");
  }
  DestroyWindow(raw);
}

TEST_F(ChildControlsTest, AControlPutDeeperIsTakenAtTheNextNoticeOfAControl) {
  MakeForm();
  auto* panel = New<TPanel>(form_.get());
  panel->SetBounds(150, 10, 180, 100);
  panel->SetParent(form_.get());
  // On the panel: the form hears neither the list change nor the creation.
  auto* deep = New<TButton>(form_.get());
  deep->SetBounds(10, 10, 90, 28);
  deep->SetParent(panel);
  ASSERT_TRUE(deep->HandleAllocated());
  ASSERT_EQ(ItemOf(deep), nullptr);
  NMHDR notice{button_->Handle(), 0, static_cast<UINT>(NM_CLICK)};
  SendMessageW(form_->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
  ASSERT_NE(ItemOf(deep), nullptr);
  EXPECT_EQ(ItemOf(deep)->Wnd->Window(), deep->Handle());
}

// A pop-up menu given to an adapted control after the skin came up opens
// skinned on a right click: the adapter hooks it, whether or not it skins
// scroll bars too.
TEST_F(ChildControlsTest, AMenuGivenLateToAnAdaptedControlOpensSkinned) {
  skin::InstallSkinableMenus();
  manager_->SetSkinnedPopups(true);
  SetList(1, L"TButton");
  SetList(0, L"TEdit");
  MakeForm();
  for (TWinControl* control : {static_cast<TWinControl*>(button_), static_cast<TWinControl*>(edit_)}) {
    ASSERT_NE(GetAdapter(control->Handle()), nullptr);
    std::unique_ptr<TPopupMenu> menu(New<TPopupMenu>(nullptr));
    auto* item = New<TMenuItem>(menu.get());
    item->SetCaption(L"Wklej");
    menu->Items()->Add(item);
    control->SetPopupMenu(menu.get());
    ASSERT_FALSE(menu->OwnerDraw());
    RECT r{};
    GetWindowRect(control->Handle(), &r);
    SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      EndMenu();
    });
    SendMessageW(control->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()),
                 MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_TRUE(menu->OwnerDraw()) << (control == button_ ? "button" : "edit");
    control->SetPopupMenu(nullptr);
  }
}

// A form adapter emptied because its provider goes (with its form) leaves
// its controls as they are, taking away only what points at the adapters;
// a skin taken off gives each control its own colours back.
TEST_F(ChildControlsTest, ControlsGoingWithTheirProviderAreLeftAsTheyAre) {
  SetList(0, L"TEdit");
  struct Case {
    const char* what;
    bool removeSkin;
  };
  for (const Case c : {Case{"provider freed", false}, Case{"skin removed", true}}) {
    manager_->SetActive(true);
    MakeForm();
    const TColor own = clWindow;
    ASSERT_NE(ItemOf(edit_), nullptr) << c.what;
    const TColor skinned = edit_->Color();
    ASSERT_NE(skinned, own) << c.what;
    if (c.removeSkin) manager_->SetActive(false);
    else delete provider_;
    Pump();
    EXPECT_EQ(edit_->Color(), c.removeSkin ? own : skinned) << c.what;
    EXPECT_EQ(GetAdapter(edit_->Handle()), nullptr) << c.what;
    // The control still works through what is left of the binding.
    edit_->SetText(L"Kaliber");
    EXPECT_EQ(edit_->Text(), L"Kaliber") << c.what;
    form_.reset();
  }
}

}  // namespace skin_test
