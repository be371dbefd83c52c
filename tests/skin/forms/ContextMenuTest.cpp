// A pop-up menu made or attached after the skin came up opens skinned on a
// right click, with no call from the application: the skinned control hooks
// the menu it is about to show.
#include <gtest/gtest.h>

#include "classlib/controls/Forms.h"
#include "skin/controls/sPanel.h"
#include "tests/skin/forms/SkinMenusFixture.h"

namespace skin_test {
namespace {

using namespace classlib;

class ContextMenuTest : public SkinMenusFixture {
 protected:
  void SetUp() override {
    SkinMenusFixture::SetUp();
    form_.reset(New<TForm>(Application));
    form_->SetBounds(60, 60, 300, 200);
    panel_ = New<skin::TsPanel>(form_.get());
    panel_->SetParent(form_.get());
    panel_->SetBounds(10, 10, 120, 80);
    form_->Show();
    MakeMenu();
    Add(menu_->Items(), L"Wklej");
    Add(menu_->Items(), L"Kopiuj");
  }
  void TearDown() override {
    form_.reset();
    SkinMenusFixture::TearDown();
  }
  // Right click at the control's centre; the open menu's left edge.
  std::uint32_t RightClickEdge(TWinControl* control) {
    RECT r{};
    GetWindowRect(control->Handle(), &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    std::uint32_t edge = 0;
    TOpenMenuScript script;
    script.open = [&](HWND wnd) {
      const RECT item = ItemRect(wnd, menu_.get(), 0);
      edge = MenuPixel(wnd, 1, (item.top + item.bottom) / 2);
    };
    g_openScript = &script;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, DriveOpenMenu);
    SendMessageW(control->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()), MAKELPARAM(x, y));
    KillTimer(nullptr, timer);
    g_openScript = nullptr;
    EXPECT_TRUE(script.sawWindow);
    return edge;
  }

  std::unique_ptr<TForm> form_;
  skin::TsPanel* panel_ = nullptr;
};

TEST_F(ContextMenuTest, AMenuGivenToASkinnedControlLateOpensSkinned) {
  panel_->SetPopupMenu(menu_.get());
  EXPECT_FALSE(menu_->OwnerDraw());
  EXPECT_EQ(RightClickEdge(panel_), kMenuEdge);
  EXPECT_TRUE(menu_->OwnerDraw());
}

}  // namespace
}  // namespace skin_test
