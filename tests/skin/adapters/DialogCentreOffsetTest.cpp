// A system dialog under the generated extended-border skins, framed and
// plain: CENTEROFFSET moves its caption only in the plain border mode, and
// its close button answers where it is drawn either way.
#include <vector>

#include "skin/adapters/DialogWnd.h"
#include "skin/forms/BorderForm.h"
#include "tests/skin/adapters/ExBorderDialogFixture.h"

namespace skin_test {

using namespace classlib;
using namespace skin::adapters;

namespace {

// What the dialog's picture shows: every pixel, and the close glyph's box.
struct TitleSeen {
  std::vector<COLORREF> pixels;
  int width = 1;
  int clientTop = 0;  // in the picture
  RECT close{};
  LRESULT hit = 0;
};

class DialogCentreOffsetTest : public ExBorderDialogFixture {
 protected:
  void SetUp() override {
    ExBorderDialogFixture::SetUp();
    ASSERT_EQ(manager_->SkinData().CenterOffset, exb::kCenterOffset);
  }
  // The dialog's picture with the skin's centre offset set to Offset.
  TitleSeen Seen(int offset) {
    manager_->Skin()->SkinData.CenterOffset = static_cast<std::int16_t>(offset);
    HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME, MAKEINTATOM(32770), L"Karta zegarka",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 90, 90, 300, 200,
                                  nullptr, nullptr, nullptr, nullptr);
    TitleSeen seen;
    TacDialogWnd* adapter = DialogAdapter(dialog);
    EXPECT_NE(adapter, nullptr);
    if (!adapter || !adapter->BorderForm()) {
      ADD_FAILURE() << "no border window";
      DestroyWindow(dialog);
      return seen;
    }
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    classlib::TBitmap* cache = adapter->SkinData->CacheBmp();
    HDC dc = cache->Canvas()->Handle();
    RECT box{cache->Width(), cache->Height(), 0, 0};
    for (int y = 0; y < cache->Height(); ++y)
      for (int x = 0; x < cache->Width(); ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        seen.pixels.push_back(c);
        // The close glyph's colour, any of its frames.
        if (GetRValue(c) == 0xE0 && GetGValue(c) == 0x20)
          box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                     std::max<LONG>(box.bottom, y + 1)};
      }
    seen.close = box;
    seen.width = cache->Width();
    seen.clientTop = adapter->ClientOffsetY();
    if (box.right > box.left) {
      RECT wr;
      GetWindowRect(dialog, &wr);
      const POINT o = adapter->ImageOrigin();
      const POINT c = BoxCentre(box);
      seen.hit = SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(wr.left - o.x + c.x, wr.top - o.y + c.y));
    }
    DestroyWindow(dialog);
    DestroySomeWindow();
    return seen;
  }
};

INSTANTIATE_TEST_SUITE_P(Modes, DialogCentreOffsetTest, ::testing::Bool(), BorderModeName);

TEST_P(DialogCentreOffsetTest, TheOffsetMovesTheTitleOnlyInThePlainMode) {
  const TitleSeen with = Seen(exb::kCenterOffset), without = Seen(0);
  ASSERT_GT(with.close.right, with.close.left);
  ASSERT_GT(without.close.right, without.close.left);
  // The close button answers where it is drawn.
  EXPECT_EQ(with.hit, HTCLOSE);
  EXPECT_EQ(without.hit, HTCLOSE);
  // The skin's big glyphs sit on its BITOP line in either mode.
  EXPECT_EQ(with.close.top, without.close.top);
  EXPECT_EQ(with.close.left, without.close.left);
  ASSERT_EQ(with.pixels.size(), without.pixels.size());
  // Plain, the caption comes down; framed, the offset changes nothing the
  // dialog shows.
  RECT moved{with.width, static_cast<LONG>(with.pixels.size()) / with.width, 0, 0};
  for (std::size_t i = 0; i < with.pixels.size(); ++i)
    if (with.pixels[i] != without.pixels[i]) {
      const int x = static_cast<int>(i) % with.width, y = static_cast<int>(i) / with.width;
      moved = RECT{std::min<LONG>(moved.left, x), std::min<LONG>(moved.top, y), std::max<LONG>(moved.right, x + 1),
                   std::max<LONG>(moved.bottom, y + 1)};
    }
  if (GetParam()) {
    ASSERT_LT(moved.left, moved.right);
    // Only the caption: in the title band, left of the buttons.
    EXPECT_LE(moved.right, with.close.left);
    EXPECT_LE(moved.bottom, with.clientTop);
  } else {
    EXPECT_GE(moved.left, moved.right);
  }
}

}  // namespace
}  // namespace skin_test
