// A form's own face: the flat colour of a simple form's client with the
// skin's border reaching into it, a frameless form without a border, a
// form put on a parent showing that parent through its see-through
// section, and where the image lies on the screen. Judged on the window.
#include "classlib/controls/Panel.h"
#include "skin/controls/sPanel.h"
#include "tests/skin/forms/SkinnedFormFixture.h"
#include "tools/skingen/TexturedSkin.h"

namespace skin_test {
namespace {

using namespace classlib;
namespace textured = skingen::textured;

// The rounded skin with a form section that changes colour with the form's
// activity: red when inactive, blue when active.
constexpr COLORREF kInactiveForm = RGB(0xC0, 0x20, 0x20), kActiveForm = RGB(0x20, 0x20, 0xC0);

class FormBackgroundTest : public SkinnedFormFixture {
 protected:
  // The window's own pixel at a client point, once every paint has run.
  COLORREF ClientPixel(int x, int y) {
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = GetDC(Wnd());
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(Wnd(), dc);
    return c;
  }
  static COLORREF Rgb(unsigned rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }
  void UseColouredSkin() {
    std::string options = RoundedSkinDescription();
    const auto n = [](COLORREF c) { return std::to_string(static_cast<unsigned>(c)); };
    options.replace(options.find("[FORM]\r\nCOLOR=5263440\r\nHOTCOLOR=5263440"),
                    std::string("[FORM]\r\nCOLOR=5263440\r\nHOTCOLOR=5263440").size(),
                    "[FORM]\r\nCOLOR=" + n(kInactiveForm) + "\r\nHOTCOLOR=" + n(kActiveForm));
    WriteFile(Skins() / "Coloured" / "Options.dat", options);
    WriteFile(Skins() / "Coloured" / "MASTER.BMP", RoundedSkinMaster());
    manager_->SetSkinName(L"Coloured");
  }
};

TEST_F(FormBackgroundTest, ASimpleFormsClientIsItsColourWithTheSkinsBorderReachingIn) {
  UseColouredSkin();
  MakeForm(bsSizeable);
  SetForegroundWindow(Wnd());
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  ASSERT_TRUE(provider_->SkinData()->CtrlSkinState & skin::StateSimpleBackground);
  // The skin's border (6) is wider than the window's frame: its inner
  // columns lie in the client, whatever the image holds under the client.
  const int reach = 6 - (provider_->ClientOffsetX());
  ASSERT_GT(reach, 0);
  TBitmap* image = provider_->SkinData()->CacheBmp();
  auto* mid = reinterpret_cast<std::uint32_t*>(image->ScanLine(provider_->ClientOffsetY() + 60));
  mid[provider_->ClientOffsetX() + 30] = 0x00FF00u;  // not the client's colour
  EXPECT_EQ(ClientPixel(30, 60), kActiveForm);
  EXPECT_EQ(ClientPixel(reach, 60), kActiveForm);
  EXPECT_EQ(ClientPixel(reach - 1, 60), RGB(0x50, 0x50, 0x50));  // the border's inner column
  EXPECT_EQ(ClientPixel(100, form_->ClientHeight() - 1), RGB(0x50, 0x50, 0x50));  // and its bottom row
  EXPECT_EQ(provider_->FormColor(), static_cast<TColor>(kActiveForm));
}

// The form's own painting reaches the screen whether its flat face is drawn
// straight onto the window (inactive) or through its image (active).
TEST_F(FormBackgroundTest, AFlatFormsOwnPaintingShowsActiveAndInactive) {
  UseColouredSkin();
  MakeForm(bsSizeable);
  form_->OnPaint = [this](TObject*) {
    form_->Canvas()->Brush()->SetColor(0x000000FF);  // red
    form_->Canvas()->FillRect(TRect{20, 20, 50, 50});
  };
  for (const bool active : {false, true}) {
    if (active) SetForegroundWindow(Wnd());
    SendMessageW(Wnd(), WM_NCACTIVATE, active, 0);
    provider_->SkinData()->BGChanged = true;
    ASSERT_TRUE(provider_->SkinData()->CtrlSkinState & skin::StateSimpleBackground);
    EXPECT_EQ(ClientPixel(30, 30), RGB(0xFF, 0, 0)) << "active " << active;
    EXPECT_EQ(ClientPixel(80, 80), active ? kActiveForm : kInactiveForm) << "active " << active;
  }
}

// A see-through panel over a flat form that paints itself shows the form's
// painting, not the form's colour.
TEST_F(FormBackgroundTest, ASeeThroughControlShowsWhatTheFormPaints) {
  std::string options = RoundedSkinDescription() + "[CLEAR]\r\nTRANSPARENCY=100\r\nSTATES=1\r\n";
  WriteFile(Skins() / "Clear" / "Options.dat", options);
  WriteFile(Skins() / "Clear" / "MASTER.BMP", RoundedSkinMaster());
  manager_->SetSkinName(L"Clear");
  MakeForm(bsSizeable);
  form_->OnPaint = [this](TObject*) {
    form_->Canvas()->Brush()->SetColor(0x000000FF);  // red
    form_->Canvas()->FillRect(TRect{20, 20, 50, 50});
  };
  auto* panel = New<skin::TsPanel>(form_.get());
  panel->SkinData()->SetSkinSection(L"CLEAR");
  panel->SetParent(form_.get());
  panel->SetBounds(10, 10, 80, 80);
  SetForegroundWindow(Wnd());
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  provider_->SkinData()->BGChanged = true;
  Pump();
  ASSERT_TRUE(provider_->SkinData()->CtrlSkinState & skin::StateSimpleBackground);
  ASSERT_TRUE(panel->SkinData()->Skinned(true));
  panel->SkinData()->BGChanged = true;
  // Through the panel: the form's painting where it painted, its face beside it.
  EXPECT_EQ(ClientPixel(30, 30), RGB(0xFF, 0, 0));
  EXPECT_EQ(ClientPixel(70, 70), RGB(0x50, 0x50, 0x50));
}

class TexturedBackgroundTest : public FormBackgroundTest {
 protected:
  void SetUp() override {
    FormBackgroundTest::SetUp();
    UseTexturedSkin();
  }
};

TEST_F(TexturedBackgroundTest, AFramelessFormShowsNoBorderAlongItsClient) {
  MakeForm(bsNone);
  ASSERT_FALSE(provider_->SkinData()->CtrlSkinState & skin::StateSimpleBackground);
  for (const POINT p : {POINT{0, 40}, POINT{2, 40}, POINT{60, 0}, POINT{60, 2}})
    EXPECT_NE(ClientPixel(p.x, p.y), Rgb(textured::kFrameColour)) << p.x << "," << p.y;
  EXPECT_EQ(ClientPixel(0, 40), ClientPixel(60, 40));  // the section's face to the edge
}

TEST_F(TexturedBackgroundTest, AFormOnAParentShowsTheParentThroughItsSection) {
  std::unique_ptr<TForm> host(New<TForm>(Application));
  host->SetBounds(50, 50, 500, 400);
  auto* panel = New<TPanel>(host.get());
  panel->SetParent(host.get());
  panel->SetBounds(10, 10, 460, 340);
  panel->SetColor(static_cast<TColor>(RGB(0xFF, 0, 0)));
  host->Show();
  form_.reset(New<TForm>(Application));
  form_->SetBorderStyle(bsNone);
  form_->SetParent(panel);
  form_->SetBounds(20, 20, 200, 150);
  provider_ = New<skin::TsSkinProvider>(form_.get());
  Show();
  const COLORREF shown = ClientPixel(60, 60);
  // 60 % of the red parent, 40 % of the form's own colour.
  const COLORREF own = Rgb(textured::kFormColour);
  EXPECT_GT(GetRValue(shown), GetRValue(own));
  EXPECT_LT(GetGValue(shown), GetGValue(own) - 60);
  EXPECT_GT(GetGValue(shown), 0x30);
  form_.reset();
}

TEST_F(FormBackgroundTest, TheImagesPointsLieWhereTheWindowSystemPutsThem) {
  MakeForm(bsSizeable);
  POINT client{0, 0};
  ClientToScreen(Wnd(), &client);
  POINT p{};
  provider_->ImagePoint(client.x, client.y, p);
  EXPECT_EQ(p.x, provider_->ClientOffsetX());
  EXPECT_EQ(p.y, provider_->ClientOffsetY());
  RECT window{};
  GetWindowRect(Wnd(), &window);
  provider_->FormOrigin(p);
  EXPECT_EQ(p.x, window.left);
  EXPECT_EQ(p.y, window.top);
}

TEST_F(FormBackgroundTest, AFramelessWindowThatSizesGetsOnlyItsFrameFromTheImage) {
  MakeForm(bsNone);
  SetWindowLongPtrW(Wnd(), GWL_STYLE, GetWindowLongPtrW(Wnd(), GWL_STYLE) | WS_THICKFRAME);
  SetWindowPos(Wnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  Pump();
  const int t = provider_->FrameWithBorderWidth(true) + 3;
  TBitmap* image = provider_->SkinData()->CacheBmp();
  ASSERT_FALSE(image->Empty());
  auto* row = reinterpret_cast<std::uint32_t*>(image->ScanLine(100));
  row[t - 1] = row[t + 10] = 0x00FF00u;  // marks in and beyond the frame strip
  provider_->SkinData()->BGChanged = false;
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  HDC dc = GetWindowDC(Wnd());
  EXPECT_EQ(GetPixel(dc, t - 1, 100), RGB(0, 0xFF, 0));
  EXPECT_NE(GetPixel(dc, t + 10, 100), RGB(0, 0xFF, 0));
  ReleaseDC(Wnd(), dc);
}

TEST_F(FormBackgroundTest, ANewRegionOutsideAShowRepaintsTheFrameItself) {
  MakeForm(bsSizeable);
  int ncPaints = 0;
  TWndMethod previous = form_->WindowProc();
  form_->SetWindowProc([&, previous](TMessage& m) {
    if (m.Msg == WM_NCPAINT) ++ncPaints;
    previous(m);
  });
  provider_->RequestRepaint();  // a new caption layout: the region is set again
  form_->SetWindowProc(previous);
  EXPECT_EQ(ncPaints, 2);  // the region's own repaint came inside the first
}

}  // namespace
}  // namespace skin_test
