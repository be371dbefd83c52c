#ifdef _WIN32
// The skinning library's small control utilities.
#include <cstdint>

#include "SkinStateFixture.h"
#include "classlib/controls/CustomControl.h"
#include "classlib/controls/GraphicControl.h"
#include "classlib/controls/Panel.h"
#include "skin/common/ControlUtils.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

using ControlUtilsTest = SkinStateFixture;

// A changed container style gets the control a new window; the same value
// leaves the window alone.
TEST_F(ControlUtilsTest, AChangedContainerStyleMakesTheWindowAnew) {
  TPanel* panel = Add<TPanel>(nullptr);
  const HWND first = panel->Handle();
  std::uint8_t style = 2;
  SetContainerStyleByte(*panel, style, 2);
  EXPECT_EQ(panel->Handle(), first);
  EXPECT_TRUE(IsWindow(first));

  SetContainerStyleByte(*panel, style, 0);
  EXPECT_EQ(style, 0);
  EXPECT_FALSE(IsWindow(first));
  const HWND second = panel->Handle();
  EXPECT_TRUE(IsWindow(second));
  SetContainerStyleByte(*panel, style, 2);
  EXPECT_EQ(style, 2);
  EXPECT_FALSE(IsWindow(second));
  EXPECT_TRUE(IsWindow(panel->Handle()));
}

// The heights of the visible children aligned to the top or bottom, the
// widths of those aligned left or right, windowless ones only when asked;
// the client alignment is no side and sums to nothing.
TEST_F(ControlUtilsTest, AlignedChildrenSumTheirSideOfOneAlignment) {
  TPanel* parent = Add<TPanel>(nullptr, 0, 0, 300, 200);
  const auto place = [&](TControl* child, TAlign align, int width, int height, bool visible = true) {
    child->SetBounds(0, 0, width, height);
    child->SetAlign(align);
    child->SetVisible(visible);
    child->SetParent(parent);
  };
  place(New<TPanel>(form_.get()), alTop, 10, 20);
  place(New<TPanel>(form_.get()), alTop, 10, 30, false);
  place(New<TGraphicControl>(form_.get()), alTop, 10, 7);
  place(New<TPanel>(form_.get()), alBottom, 10, 11);
  place(New<TPanel>(form_.get()), alLeft, 13, 10);
  place(New<TGraphicControl>(form_.get()), alRight, 5, 10);
  place(New<TPanel>(form_.get()), alRight, 17, 10);
  place(New<TPanel>(form_.get()), alClient, 40, 40);
  struct Row {
    TAlign align;
    int windowed, withGraphic;
  };
  for (const Row& r : {Row{alTop, 20, 27}, Row{alBottom, 11, 11}, Row{alLeft, 13, 13}, Row{alRight, 17, 22},
                       Row{alClient, 0, 0}, Row{alNone, 0, 0}}) {
    EXPECT_EQ(SumAlignedChildren(parent, r.align, false), r.windowed) << static_cast<int>(r.align);
    EXPECT_EQ(SumAlignedChildren(parent, r.align, true), r.withGraphic) << static_cast<int>(r.align);
  }
}

namespace {

// A window of no form that hears the skin commands it gets.
struct THearingHost {
  THearingHost() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (msg == SkinCommandMessage) ++Heard();
      return DefWindowProcW(wnd, msg, wParam, lParam);
    };
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TessariloHearingHost";
    RegisterClassW(&wc);
    Wnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    Heard() = 0;
  }
  ~THearingHost() { DestroyWindow(Wnd); }
  static int& Heard() {
    static int heard = 0;
    return heard;
  }
  HWND Wnd = nullptr;
};

}  // namespace

// A control on a form tells the form of itself (code 25 with the control);
// one whose window lies in a window of no form tells nobody.
TEST_F(ControlUtilsTest, NotifyParentFormTellsOnlyAForm) {
  TPanel* onForm = Add<TPanel>(nullptr);
  TControl* told = nullptr;
  const TWndMethod own = form_->WindowProc();
  form_->SetWindowProc([&](TMessage& m) {
    if (m.Msg == SkinCommandMessage && SkinCommandCode(m.WParam) == scChildChanged)
      told = reinterpret_cast<TControl*>(m.LParam);
    own(m);
  });
  NotifyParentForm(onForm);
  EXPECT_EQ(told, onForm);
  form_->SetWindowProc(own);

  THearingHost host;
  std::unique_ptr<TPanel> outer(New<TPanel>(nullptr));
  outer->SetParentWindow(host.Wnd);
  TPanel* inner = New<TPanel>(outer.get());
  inner->SetParent(outer.get());
  outer->HandleNeeded();
  inner->HandleNeeded();
  ASSERT_EQ(inner->GetParentForm(), nullptr);
  THearingHost::Heard() = 0;
  NotifyParentForm(inner);
  NotifyParentForm(outer.get());
  EXPECT_EQ(THearingHost::Heard(), 0);
}

// The top of a chain of parents, the window itself without one.
TEST_F(ControlUtilsTest, TheTopParentWindowEndsTheParentChain) {
  TPanel* outer = Add<TPanel>(nullptr, 0, 0, 200, 150);
  TPanel* middle = Add<TPanel>(outer);
  TPanel* inner = Add<TPanel>(middle);
  for (TWinControl* control : {static_cast<TWinControl*>(inner), static_cast<TWinControl*>(middle),
                               static_cast<TWinControl*>(outer), static_cast<TWinControl*>(form_.get())})
    EXPECT_EQ(GetTopParentWnd(control->Handle()), form_->Handle());
  EXPECT_EQ(GetTopParentWnd(nullptr), nullptr);
}

}  // namespace skin_test
#endif
