// Pictures of the card list dropped over fifteen cards in the program's
// skin, with its skinned scroll bar: an arrow hot, then the thumb in the
// middle of a drag (scripts/pictures.sh, under Xvfb). The drag itself is
// checked by ComboListTest.
#include "classlib/controls/Forms.h"
#include "classlib/graphics/Bitmap.h"
#include "png/PngObject.h"
#include "skin/adapters/AdapterServices.h"
#include "skin/adapters/EditWnd.h"
#include "skin/controls/sComboBox.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "tests/skin/adapters/ScreenShot.h"
#include "tests/skin/adapters/AdapterFixture.h"
#include "tests/support/BuiltFiles.h"

namespace skin_test {

using namespace classlib;
using namespace skin::adapters;

namespace {

class CardListPicture : public AdapterFixture {
 protected:
  const char* SkinFile() const override { return testfiles::InternalSkinFile(); }
};

TESSARILO_PICTURE_F(CardListPicture, DroppedWithAHotArrowAndAThumbMidDrag) {
  // As in the program, the box adapts its own list when the list first
  // asks for its colours (a second adapter would fight it for the bar).
  InstallAdapterServices();
  std::unique_ptr<TForm> form(New<TForm>(nullptr));
  form->SetBounds(40, 40, 460, 420);
  form->SetColor(static_cast<TColor>(manager_->GetGlobalColor()));
  auto* combo = New<skin::TsComboBox>(form.get());
  combo->SetParent(form.get());
  combo->SetBounds(20, 20, 400, 38);
  combo->SetStyle(csDropDownList);
  // The skinned box drops 16 items by default: 15 cards would need no bar.
  combo->SetDropDownCount(8);
  for (int i = 1; i <= 15; ++i) combo->Items()->Add(L"Karta " + std::to_wstring(i));
  form->Show();
  Settle();

  HWND list = ComboListOf(combo->Handle());
  ASSERT_NE(list, nullptr);
  combo->SetDroppedDown(true);
  Settle();
  auto* adapter = dynamic_cast<TacComboListWnd*>(GetAdapter(list));
  ASSERT_NE(adapter, nullptr);
  RedrawWindow(list, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);

  RECT area;
  GetWindowRect(form->Handle(), &area);
  RECT lr;
  GetWindowRect(list, &lr);
  area.bottom = std::max(area.bottom, lr.bottom + 10);

  RECT v;
  VertScrollBarRect(adapter, list, v);
  const int arrow = GetScrollBarSize(adapter->VertBar.get(), false, true);
  const POINT bottomArrow{(v.left + v.right) / 2, v.bottom - arrow / 2};
  ScrollPlatform().CursorPos = [bottomArrow] { return bottomArrow; };
  SendMessageW(list, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(bottomArrow.x, bottomArrow.y));
  SendMessageW(list, WM_TIMER, kHoverTimer, 0);
  Shoot(area, test_support::PicturePath(L"card-list-hot-arrow.png"));

  const POINT grab{(v.left + v.right) / 2, v.top + arrow + 3};
  SendMessageW(list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(grab.x, grab.y));
  POINT to{grab.x, grab.y + (v.bottom - v.top) / 4};
  ScreenToClient(list, &to);
  SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  Shoot(area, test_support::PicturePath(L"card-list-thumb-drag.png"));
  EXPECT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
  SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  combo->SetDroppedDown(false);
}

}  // namespace
}  // namespace skin_test
