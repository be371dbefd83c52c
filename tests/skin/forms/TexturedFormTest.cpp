// Forms under the textured fixture skin, whose form section is more than
// half transparent and gives its own font colour.
#include <vector>

#include "SkinnedFormFixture.h"
#include "classlib/controls/Label.h"
#include "skin/controls/sPanel.h"
#include "skin/common/BackgroundQueries.h"
#include "tests/skin/controls/SkinnedControlColours.h"
#include "tools/skingen/TexturedSkin.h"

namespace skin_test {
namespace {

using namespace classlib;
namespace textured = skingen::textured;

class TexturedFormTest : public SkinnedFormFixture {
 protected:
  void SetUp() override {
    SkinnedFormFixture::SetUp();
    UseTexturedSkin();
  }
};

TEST_F(TexturedFormTest, TextOnATranslucentTopLevelSectionTakesThatSectionsFontColour) {
  // A panel of the form's section laid straight into a window of its own
  // (no parent control to hand the question on to) answers for itself.
  MakeForm();
  std::unique_ptr<skin::TsPanel> panel(New<skin::TsPanel>(nullptr));
  panel->SkinData()->SetSkinSection(L"FORM");
  panel->SetBounds(10, 10, 200, 100);
  panel->SetParentWindow(Wnd());
  auto* label = New<TLabel>(panel.get());
  label->SetParent(panel.get());
  EXPECT_EQ(skin::GetFontIndex(label, -1, manager_.get(), 0), manager_->GetSkinIndex(L"FORM"));
}

// A top-level form has no parent to show through the clear pixels of its
// section's masked texture: its image comes out the same whatever it held
// before, active (a mode-10 texture) and inactive (mode 0).
TEST_F(TexturedFormTest, ATexturedFormsImageDoesNotDependOnWhatItHeldBefore) {
  MakeForm();
  provider_->SkinData()->SetSkinSection(L"PATTERNGRADIENT");
  Pump();
  TBitmap* image = provider_->SkinData()->CacheBmp();
  const auto rebuilt = [&](std::uint32_t before) {
    ASSERT_EQ(image->PixelFormat(), pf32bit);
    for (int y = 0; y < image->Height(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(image->ScanLine(y));
      for (int x = 0; x < image->Width(); ++x) row[x] = before;
    }
    provider_->SkinData()->BGChanged = true;
    provider_->PaintNonClientArea();
  };
  const auto pixels = [&] {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < image->Height(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(image->ScanLine(y));
      all.insert(all.end(), row, row + image->Width());
    }
    return all;
  };
  for (const BOOL active : {TRUE, FALSE}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    SendMessageW(Wnd(), WM_NCACTIVATE, active, 0);
    ASSERT_EQ(provider_->FormActive(), active == TRUE);
    rebuilt(0);
    const std::vector<std::uint32_t> fresh = pixels();
    rebuilt(0x80FF8000u);
    const std::vector<std::uint32_t> over = pixels();
    ASSERT_EQ(over.size(), fresh.size());
    int unlike = 0, first = -1;
    for (std::size_t i = 0; i < fresh.size(); ++i)
      if (over[i] != fresh[i] && unlike++ == 0) first = static_cast<int>(i);
    EXPECT_EQ(unlike, 0) << "first at " << first % image->Width() << "," << first / image->Width() << std::hex
                         << ": " << fresh[first] << " then " << over[first];
  }
}

// The fixture skin's user title buttons are TITLEBUTTON frames of one colour
// each (frame f: 0x606870 + f).
constexpr std::uint32_t kUserButtonFrame = 0x606870;

TEST_F(TexturedFormTest, AThirtyTwoBitUserGlyphIsBlendedByItsAlpha) {
  MakeForm(bsSizeable, false);
  auto* button = static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Add());
  TBitmap* glyph = button->Glyph();
  glyph->SetPixelFormat(pf32bit);
  glyph->SetSize(8, 8);
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(glyph->ScanLine(y));
    for (int x = 0; x < 8; ++x) row[x] = 0x80FF0000u;  // half-transparent red
  }
  glyph->ScanLine(7)[3] = 0;  // a transparent bottom-left corner
  Show();
  provider_->SkinData()->BGChanged = true;
  provider_->PaintNonClientArea();
  const RECT r = button->BtnData.Rect;
  const COLORREF shown = ImagePixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // Half red over the button's face: neither the face nor red alone.
  EXPECT_GT(GetRValue(shown), (kUserButtonFrame >> 16) + 40);
  EXPECT_LT(GetRValue(shown), 0xF0);
  EXPECT_GT(GetBValue(shown), 0x20);
}

TEST_F(TexturedFormTest, AHotDisabledButtonIsDimmedAloneAndInAWholeCaption) {
  manager_->Effects()->SetAllowGlowing(false);  // repainted at once, not faded
  MakeForm(bsSizeable, false);
  auto* button = static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Add());
  button->SetEnabled(false);
  Show();
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  const RECT r = button->BtnData.Rect;
  const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  const POINT at = Screen(centre.x, centre.y);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, skin::htUserButton, MAKELPARAM(at.x, at.y));
  ASSERT_EQ(button->BtnData.State, 1);
  // Its hot frame, dimmed over the title.
  const COLORREF shown = ImagePixel(centre.x, centre.y);
  EXPECT_EQ(shown, DimmedGlyphColour(kUserButtonFrame + 1, textured::kTitleColour)) << ColourText(shown);
  // The whole caption composed again while the button is still hot: the same look.
  provider_->SkinData()->BGChanged = true;
  provider_->PaintNonClientArea();
  ASSERT_EQ(button->BtnData.State, 1);
  EXPECT_EQ(ImagePixel(centre.x, centre.y), shown);
}

TEST_F(TexturedFormTest, TheCaptionIsWrittenInTheFormsCharset) {
  MakeForm(bsSizeable, false);
  form_->Font()->SetCharset(RUSSIAN_CHARSET);  // not the caption font's own here
  Show();
  provider_->SkinData()->BGChanged = true;
  provider_->PaintNonClientArea();
  EXPECT_EQ(provider_->SkinData()->CacheBmp()->Canvas()->Font()->Charset(), RUSSIAN_CHARSET);
}

}  // namespace
}  // namespace skin_test
