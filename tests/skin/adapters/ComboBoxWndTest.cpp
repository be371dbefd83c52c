// The combo box under its adapter: the list's colours answered with one
// brush per adapter (gone with the adapter), only the combo's own list
// adopted, long items read whole, the button from "COMBOBTN".
#include "classlib/controls/ComboBox.h"
#include "classlib/controls/Forms.h"
#include "skin/adapters/ComboBoxWnd.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/adapters/AdapterFixture.h"

namespace skin_test {

using namespace skin::adapters;

namespace {

// Fixture around one raw combo box and its TacComboBoxWnd. The fixture owns the adapter and
// deletes it in TearDown, so a test that frees it earlier must set adapter_ to null first.
class ComboBoxWndTest : public AdapterFixture {
 protected:
  void TearDown() override {
    delete adapter_;
    AdapterFixture::TearDown();
  }
  // Builds a combo of the given style, adds three items and adapts it with the "COMBOBOX" section,
  // then looks up its list window. The assertion ends the test if the combo shows no list.
  void Make(DWORD kind) {
    combo_ = Child(L"COMBOBOX", kind | WS_VSCROLL, 10, 10, 200, 160);
    for (const wchar_t* item : {L"Omega", L"Seiko", L"Zenith"})
      SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    adapter_ = MakeAdapter<TacComboBoxWnd>(combo_, false, L"COMBOBOX", manager_.get(), nullptr);
    list_ = ComboListOf(combo_);
    ASSERT_NE(list_, nullptr);
  }
  // Forwards to the shared helper, which asks for the colours of the given list window on behalf
  // of combo_. The answer is the brush handle as an LRESULT, and zero means no brush.
  LRESULT AskListColours(HWND list) { return skin_test::AskListColours(combo_, list); }

  HWND combo_ = nullptr;
  HWND list_ = nullptr;
  TacComboBoxWnd* adapter_ = nullptr;
};

TEST_F(ComboBoxWndTest, TheListGetsOneBrushThatGoesWithTheAdapter) {
  Make(CBS_DROPDOWNLIST);
  const LRESULT first = AskListColours(list_);
  ASSERT_NE(first, 0);
  EXPECT_EQ(adapter_->ListWnd, list_);
  ASSERT_NE(adapter_->ListAdapter, nullptr);
  EXPECT_EQ(GetAdapter(list_), adapter_->ListAdapter);
  // Fifty more asks must return the same handle, so the adapter makes the brush once rather than
  // once per ask.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(AskListColours(list_), first);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(first), adapter_->ListBrush());
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectW(reinterpret_cast<HBRUSH>(first), sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
  // The brush takes the marker colour of the "EDIT" section, not that of "COMBOBOX".
  EXPECT_EQ(lb.lbColor, Marker(MarkerSection("EDIT").colour));
  // Dropping the list asks again: still the same brush.
  SendMessageW(combo_, CB_SHOWDROPDOWN, TRUE, 0);
  RedrawWindow(list_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  SendMessageW(combo_, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_EQ(adapter_->ListBrush(), reinterpret_cast<HBRUSH>(first));

  // Deleting the adapter must free the brush and unhook the list. GetObjectType returns 0 for a
  // handle that no longer names a GDI object.
  delete adapter_;
  adapter_ = nullptr;
  EXPECT_EQ(GetObjectType(reinterpret_cast<HBRUSH>(first)), 0u);
  EXPECT_EQ(GetAdapter(list_), nullptr);
}

TEST_F(ComboBoxWndTest, AListHandleThatIsNotTheCombosOwnIsRefused) {
  Make(CBS_DROPDOWN);
  HWND stranger = ListBox(3);
  // A list box that is not the combo's own is ignored: no window, adapter or brush is recorded for
  // it.
  AskListColours(stranger);
  EXPECT_EQ(adapter_->ListWnd, nullptr);
  EXPECT_EQ(adapter_->ListAdapter, nullptr);
  EXPECT_EQ(GetAdapter(stranger), nullptr);
  EXPECT_EQ(adapter_->ListBrush(), nullptr);
  // The combo's own list is still taken afterwards.
  AskListColours(list_);
  EXPECT_EQ(adapter_->ListWnd, list_);
}

TEST_F(ComboBoxWndTest, RemovingTheSkinGivesTheListItsPlainBorderBack) {
  Make(CBS_DROPDOWNLIST);
  AskListColours(list_);
  ASSERT_NE(adapter_->ListAdapter, nullptr);
  skin::SendSkinCommandToWnd(combo_, skin::scRemoveSkin, reinterpret_cast<LPARAM>(manager_.get()));
  EXPECT_EQ(adapter_->ListAdapter, nullptr);
  EXPECT_EQ(adapter_->ListWnd, nullptr);
  EXPECT_EQ(GetAdapter(list_), nullptr);
  // With the skin removed, the list goes back to a plain WS_BORDER frame without WS_THICKFRAME.
  const LONG_PTR style = GetWindowLongPtrW(list_, GWL_STYLE);
  EXPECT_TRUE(style & WS_BORDER);
  EXPECT_FALSE(style & WS_THICKFRAME);
}

TEST_F(ComboBoxWndTest, ALongSelectedItemIsReadWhole) {
  Make(CBS_DROPDOWNLIST);
  // 4000 characters forces SelectedText to read the whole item. After the selection is cleared
  // with -1, it returns an empty string.
  const std::wstring item(4000, L'ł');
  const LRESULT index = SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  EXPECT_EQ(adapter_->SelectedText(), item);
  SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(adapter_->SelectedText(), L"");
}

TEST_F(ComboBoxWndTest, TheButtonIsPaintedFromItsSectionAtTheRightOrLeft) {
  // Runs once left to right and once with WS_EX_RTLREADING. The adapter is local and freed in each
  // round.
  for (const DWORD ex : {0ul, static_cast<unsigned long>(WS_EX_RTLREADING)}) {
    SCOPED_TRACE(ex);
    combo_ = Child(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 200, 160, ex);
    auto* adapter = MakeAdapter<TacComboBoxWnd>(combo_, false, L"COMBOBOX", manager_.get(), nullptr);
    RECT b;
    adapter->GetButtonRect(b);
    RECT wr;
    GetWindowRect(combo_, &wr);
    // The button is as wide as a system vertical scroll bar and sits 2 pixels in from the far
    // edge. For a 200-pixel window without RTL, b.right must be 198; with RTL, b.left must be 2.
    EXPECT_EQ(b.right - b.left, GetSystemMetrics(SM_CXVSCROLL));
    if (ex) { EXPECT_EQ(b.left, 2); }
    else EXPECT_EQ(b.right, wr.right - wr.left - 2);
    MemoryDC dc(wr.right - wr.left, wr.bottom - wr.top);
    SendMessageW(combo_, WM_PRINT, reinterpret_cast<WPARAM>(dc.Handle()), PRF_CLIENT | PRF_NONCLIENT);
    // In the printed client and non-client image, the button's centre shows the "COMBOBTN" glyph
    // marker. A point 20 pixels past the button, on the field side, shows the "COMBOBOX" colour.
    EXPECT_EQ(GetPixel(dc.Handle(), (b.left + b.right) / 2, (b.top + b.bottom) / 2),
              Marker(MarkerSection("COMBOBTN").glyph));
    const int fieldX = ex ? b.right + 20 : b.left - 20;
    EXPECT_EQ(GetPixel(dc.Handle(), fieldX, 4), Marker(MarkerSection("COMBOBOX").colour));
    delete adapter;
    DestroyWindow(combo_);
  }
}

TEST_F(ComboBoxWndTest, ADataAwareComboWithoutADropDownHasNoButton) {
  std::unique_ptr<classlib::TForm> form(classlib::New<classlib::TForm>(nullptr));
  for (const auto style : {classlib::csSimple, classlib::csDropDownList}) {
    auto* combo = classlib::New<classlib::TComboBox>(form.get());
    combo->SetParent(form.get());
    combo->SetStyle(style);
    combo->SetBounds(10, 10, 150, 24);
    combo->HandleNeeded();
    // The data holder built over the class-library combo goes to the data-aware adapter. A
    // csSimple combo has no drop-down, so HasButton is false and the button rectangle is zero
    // wide.
    skin::TsCommonData data(combo, true);
    auto* adapter = MakeAdapter<TacWWComboBoxWnd>(combo->Handle(), false, L"COMBOBOX", manager_.get(), &data);
    RECT b;
    adapter->GetButtonRect(b);
    EXPECT_EQ(adapter->HasButton, style != classlib::csSimple);
    EXPECT_EQ(b.right - b.left, style == classlib::csSimple ? 0 : GetSystemMetrics(SM_CXVSCROLL));
    delete adapter;
  }
}

}  // namespace
}  // namespace skin_test
