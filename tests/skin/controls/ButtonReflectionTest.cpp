#ifdef _WIN32
// Reflected button pictures, read from the shown windows over the marker
// skin: a fading mirror band below the picture, and on a bitmap button the
// picture raised by a sixth of its width to make room for it.
#include <memory>

#include "SkinnedControlFixture.h"
#include "skin/controls/sAlphaImageList.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "tests/skin/controls/AlphaPngFiles.h"

namespace skin_test {
namespace {

using namespace classlib;
using namespace skin;

// The picture: opaque red, 36 x 18 (a sixth of its width is 6, of its
// height 3).
constexpr int kWidth = 36, kHeight = 18;

bool Red(TColor c) { return ChannelDistance(c, clRed) <= 2; }

// The red rows of a column as shown: the first and one past the last.
struct Rows {
  int top = -1, bottom = -1;
};

class ButtonReflectionTest : public SkinnedControlFixture {
 protected:
  const char* SkinFile() const override { return testfiles::MarkerSkinFile(); }
  void SetUp() override {
    SkinnedControlFixture::SetUp();
    images_ = New<TsAlphaImageList>(form_.get());
    images_->SetSize(kWidth, kHeight);
    ASSERT_EQ(AddPng(*images_, SolidPng(kWidth, kHeight, 0xFF0000)), 0);
    FillGlyph(glyph_, kWidth, kHeight, 0xFFFF0000u);
    ShowForm();
  }
  // The middle column of the red picture and its rows.
  static std::pair<int, Rows> Picture(const Shown& shown, const TControl* button) {
    for (int y = 0; y < button->Height(); ++y)
      for (int x = 0; x < button->Width(); ++x)
        if (Red(shown.At(x, y))) {
          Rows rows{y, y};
          const int column = x + kWidth / 2;
          while (rows.bottom < button->Height() && Red(shown.At(column, rows.bottom))) ++rows.bottom;
          return {column, rows};
        }
    ADD_FAILURE() << "no picture shown";
    return {};
  }
  TsAlphaImageList* images_ = nullptr;
  TBitmap glyph_;
};

TEST_F(ButtonReflectionTest, APictureGetsAFadingMirrorBandAndABitmapButtonsPictureRisesBySixthOfItsWidth) {
  enum Source { kPushButtonList, kBitmapButtonList, kBitmapButtonGlyph };
  struct Case {
    const char* what;
    Source source;
    int rise;
  } cases[] = {
      {"push button, image list", kPushButtonList, 0},
      {"bitmap button, image list", kBitmapButtonList, 6},
      {"bitmap button, 32-bit glyph", kBitmapButtonGlyph, 6},
  };
  const TColor face = MarkerColour("BUTTON");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TsButton* push = nullptr;
    TsBitBtn* bitmap = nullptr;
    if (c.source == kPushButtonList) {
      push = Add<TsButton>(nullptr, 20, 20, 120, 60);
      push->SetImages(images_);
      push->SetImageIndex(0);
    } else {
      bitmap = Add<TsBitBtn>(nullptr, 20, 20, 120, 60);
      if (c.source == kBitmapButtonGlyph) bitmap->SetGlyph(&glyph_);
      else bitmap->SetImages(images_);
      bitmap->SetImageIndex(0);
    }
    std::unique_ptr<TWinControl> button(push ? static_cast<TWinControl*>(push) : bitmap);
    const auto [column, plain] = Picture(Shown(*this, button.get()), button.get());
    ASSERT_EQ(plain.bottom - plain.top, kHeight);
    if (push) push->SetReflected(true);
    else bitmap->SetReflected(true);
    const Shown shown(*this, button.get());
    const auto [reflectedColumn, rows] = Picture(shown, button.get());
    EXPECT_EQ(reflectedColumn, column);
    EXPECT_EQ(rows.top, plain.top - c.rise);
    ASSERT_EQ(rows.bottom - rows.top, kHeight);
    // The row under the picture is left as it was; then kHeight / 2 - 1
    // rows mirror it, the first at a third of its strength, each fainter.
    EXPECT_EQ(shown.At(column, rows.bottom), face);
    const int band = kHeight / 2 - 1;
    int redBefore = 256;
    for (int y = rows.bottom + 1; y <= rows.bottom + band; ++y) {
      const TColor c = shown.At(column, y);
      EXPECT_TRUE(StrictlyBetween(c, face, clRed)) << y << ": " << ColourText(c);
      EXPECT_LT(GetRValue(c), redBefore) << y;
      redBefore = GetRValue(c);
    }
    const TColor first = shown.At(column, rows.bottom + 1);
    EXPECT_NEAR(GetGValue(first), GetGValue(face) * 2 / 3, 3) << ColourText(first);
    EXPECT_EQ(shown.At(column, rows.bottom + band + 1), face);
  }
}

}  // namespace
}  // namespace skin_test
#endif
