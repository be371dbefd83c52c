// The MDI client of a frame whose skin draws an extended border window:
// printing the client draws nothing of the frame's image (the border window
// holds the picture), while a frame without one prints its area.
#include "classlib/graphics/Bitmap.h"
#include "skin/adapters/AdapterServices.h"
#include "tests/skin/forms/ExBorderFixture.h"

namespace skin_test {

using namespace classlib;

namespace {

class ExtBorderMDIClientTest : public ExBorderFixture {
 protected:
  void SetUp() override {
    ExBorderFixture::SetUp();
    skin::adapters::InstallAdapterServices();
  }
  void TearDown() override {
    child_.reset();
    form_.reset();
    ExBorderFixture::TearDown();
  }
  // Pixels the client's WM_PRINT changed in a picture filled with one colour.
  int PixelsPrinted() {
    HWND client = form_->ClientHandle();
    RECT r{};
    GetClientRect(client, &r);
    TBitmap picture;
    picture.SetPixelFormat(pf32bit);
    picture.SetSize(r.right, r.bottom);
    HDC dc = picture.Canvas()->Handle();
    HBRUSH marker = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    FillRect(dc, &r, marker);
    DeleteObject(marker);
    SendMessageW(client, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    int changed = 0;
    for (int y = 0; y < r.bottom; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(picture.ScanLine(y));
      for (int x = 0; x < r.right; ++x) changed += (row[x] & 0xFFFFFF) != 0x123456;
    }
    return changed;
  }
  std::unique_ptr<TForm> child_;
};

}  // namespace

TEST_F(ExtBorderMDIClientTest, PrintingTheClientDrawsNothingUnderABorderWindow) {
  for (const bool borders : {true, false}) {
    UseExBorderSkin(false);
    manager_->SetExtendedBorders(borders);
    MakeMainMdiFrame();
    provider_ = New<skin::TsSkinProvider>(form_.get());
    Show();
    child_.reset(New<TForm>(Application));
    child_->SetFormStyle(fsMDIChild);
    child_->SetBounds(10, 10, 220, 160);
    child_->Show();
    Pump();
    ASSERT_EQ(BorderWnd() != nullptr, borders);
    if (borders)
      EXPECT_EQ(PixelsPrinted(), 0);
    else
      EXPECT_GT(PixelsPrinted(), 0);
    child_.reset();
    form_.reset();
    Pump();
  }
}

}  // namespace skin_test
