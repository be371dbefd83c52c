// The menu bar of a form with a border window: its items are written with
// their alpha, so the form's image stays opaque under a hot item's text.
#include "classlib/core/Strings.h"
#include "classlib/menus/Menus.h"
#include "tests/skin/forms/ExBorderFixture.h"

namespace skin_test {
namespace {

using namespace classlib;

class ExtBorderMenuLineTest : public ExBorderFixture {};

TEST_F(ExtBorderMenuLineTest, AHotItemsTextKeepsTheImageOpaque) {
  // The skin lacks the menu's sections: an opaque item face is added to it.
  TStringList common;
  for (const wchar_t* line : {L"[MENUITEM]", L"STATES=2", L"COLOR=8421504", L"HOTCOLOR=12632256", L"FONTCOLOR=0",
                              L"HOTFONTCOLOR=0"})
    common.Add(line);
  manager_->SetCommonSections(&common);
  UseExBorderSkin(false);
  manager_->SetSkinnedPopups(true);
  MakeForm(bsSizeable, false);
  auto* menu = New<TMainMenu>(form_.get());
  auto* item = New<TMenuItem>(form_.get());
  item->SetCaption(L"WWWW");
  item->Add(New<TMenuItem>(form_.get()));
  menu->Items()->Add(item);
  form_->SetMenu(menu);
  Show();
  ASSERT_NE(Border(), nullptr);
  RECT r{}, window{};
  ASSERT_TRUE(GetMenuItemRect(Wnd(), GetMenu(Wnd()), 0, &r));
  GetWindowRect(Wnd(), &window);
  OffsetRect(&r, -window.left, -window.top);
  provider_->RepaintMenuItem(item, r, TOwnerDrawState{odSelected});
  TBitmap* image = provider_->SkinData()->CacheBmp();
  const POINT origin = provider_->ImageOrigin();
  int seen = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image->ScanLine(y + origin.y));
    for (int x = r.left; x < r.right; ++x, ++seen) ASSERT_EQ(row[x + origin.x] >> 24, 255u) << x << "," << y;
  }
  EXPECT_GT(seen, 50);
}

}  // namespace
}  // namespace skin_test
