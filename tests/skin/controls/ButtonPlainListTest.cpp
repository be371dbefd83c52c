#ifdef _WIN32
// Buttons showing an image of a plain image list (not the skin's alpha
// list), read from the shown windows: the list's background colour is the
// key in every look, the image is mixed into the face when blended or
// disabled, greyed when asked, and shown whole while hot.
#include <cmath>
#include <vector>

#include "SkinnedControlFixture.h"
#include "classlib/menus/ImageList.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/paint/BitmapGlyph.h"

namespace skin_test {
namespace {

using namespace classlib;
using namespace skin;

// Each channel of A taking the share 1 - Share, of B the share Share, rounded.
TColor Mix(TColor a, TColor b, double share) {
  TColor out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    out |= static_cast<TColor>(std::lround(x + (y - x) * share)) << shift;
  }
  return out;
}

// A 16 x 16 picture: a red square (4, 4) - (12, 12) on lime, lime being the
// list's mask colour, so the square alone is opaque.
constexpr int kImage = 16;
constexpr TRect kSquare{4, 4, 12, 12};

class PlainListButtonTest : public SkinnedControlFixture {
 protected:
  const char* SkinFile() const override { return testfiles::MarkerSkinFile(); }
  void SetUp() override {
    SkinnedControlFixture::SetUp();
    images_ = New<TImageList>(form_.get());
    images_->SetSize(kImage, kImage);
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(kImage, kImage);
    picture.Canvas()->Brush()->SetColor(clLime);
    picture.Canvas()->FillRect(TRect{0, 0, kImage, kImage});
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect(kSquare);
    ASSERT_EQ(images_->AddMasked(&picture, clLime), 0);
    ShowForm();
  }
  template <class T>
  T* AddButton() {
    T* button = Add<T>(nullptr, 20, 20, 100, 40);
    button->SetAnimatEvents(paint::TacAnimatEvents{});
    button->SetImages(images_);
    return button;
  }
  // Where the shown square's top-left corner lies: its first red pixel.
  static TPoint SquareAt(const Shown& shown, const TControl* button) {
    for (int y = 0; y < button->Height(); ++y)
      for (int x = 0; x < button->Width(); ++x)
        if (shown.At(x, y) == clRed) return TPoint{x, y};
    ADD_FAILURE() << "no red square shown";
    return TPoint{};
  }
  TImageList* images_ = nullptr;
};

// A bitmap button in each look. The square's middle is judged against the
// rule's mix; the picture's transparent corner shows what the button shows
// there without an image, whatever the list's background colour.
TEST_F(PlainListButtonTest, ABitmapButtonKeysTheListsBackgroundAndMixesGreysOrShowsTheImageByItsLook) {
  auto* button = AddButton<TsBitBtn>();
  button->SetImageIndex(0);
  const TPoint square = SquareAt(Shown(*this, button), button);
  const TPoint middle{square.X + 4, square.Y + 4}, corner{square.X - 3, square.Y - 3};
  const TColor face = MarkerColour("BUTTON");
  const TColor grey = RGB(0x55, 0x55, 0x55);  // red's mean: (255 + 0 + 0) / 3
  enum Expect { kRed, kGrey, kMixedRed, kMixedGrey };
  struct Case {
    const char* what;
    TColor background;  // the list's BkColor
    bool enabled, hot, grayed;
    int blend;
    std::uint8_t glyphKind;
    Expect expect;
    double share;  // of the face in the mix
  } cases[] = {
      {"plain", clNone, true, false, false, 0, paint::dgBlended, kRed, 0},
      {"blend 40", clNone, true, false, false, 40, paint::dgBlended, kMixedRed, 0.4},
      {"blend 40, hot", clNone, true, true, false, 40, paint::dgBlended, kRed, 0},
      {"grayed", clNone, true, false, true, 0, paint::dgBlended, kGrey, 0},
      {"grayed, hot", clNone, true, true, true, 0, paint::dgBlended, kRed, 0},
      {"disabled, blended", clNone, false, false, false, 0, paint::dgBlended, kMixedRed, 0.5},
      {"disabled, grey", clNone, false, false, false, 0, paint::dgGrayed, kGrey, 0},
      {"disabled, grey and blended", clNone, false, false, false, 0, paint::dgGrayed | paint::dgBlended, kMixedGrey,
       0.5},
      {"yellow background", clYellow, true, false, false, 0, paint::dgBlended, kRed, 0},
      {"yellow background, blend 40", clYellow, true, false, false, 40, paint::dgBlended, kMixedRed, 0.4},
      {"yellow background, disabled", clYellow, false, false, false, 0, paint::dgBlended, kMixedRed, 0.5},
  };
  button->SetDisabledKind(0);  // the face itself stays as it is while disabled
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    images_->SetBkColor(c.background);
    button->SetEnabled(c.enabled);
    button->Perform(c.hot ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0);
    button->SetGrayed(c.grayed);
    button->SetBlend(c.blend);
    button->SetDisabledGlyphKind(c.glyphKind);
    button->SetImageIndex(-1);
    const TColor bare = Shown(*this, button).At(corner.X, corner.Y);
    button->SetImageIndex(0);
    const Shown shown(*this, button);
    EXPECT_EQ(shown.At(corner.X, corner.Y), bare);
    const TColor shownMiddle = shown.At(middle.X, middle.Y);
    switch (c.expect) {
      case kRed:
        EXPECT_COLOUR_NEAR(shownMiddle, clRed, 0);
        break;
      case kGrey:
        EXPECT_COLOUR_NEAR(shownMiddle, grey, 1);
        break;
      case kMixedRed:
        EXPECT_COLOUR_NEAR(shownMiddle, Mix(clRed, face, c.share), 1);
        break;
      case kMixedGrey:
        EXPECT_COLOUR_NEAR(shownMiddle, Mix(grey, face, c.share), 1);
        break;
    }
  }
}

// The push button draws a plain list's image by the list itself while
// skinned, and by the glyph painter in the system look: in both the
// transparent part shows the face it would show without the image. (A list
// drawing itself shows its background colour when it has one.)
TEST_F(PlainListButtonTest, APushButtonShowsTheImageOverItsFaceSkinnedAndInTheSystemLook) {
  auto* button = AddButton<TsButton>();
  button->SetImageAlignment(iaCenter);
  for (const bool skinned : {true, false}) {
    SCOPED_TRACE(skinned ? "skinned" : "system look");
    manager_->SetActive(skinned);
    for (const TColor background : skinned ? std::vector<TColor>{clNone} : std::vector<TColor>{clNone, clYellow}) {
      images_->SetBkColor(background);
      button->SetImageIndex(-1);
      const Shown bare(*this, button);
      button->SetImageIndex(0);
      const Shown shown(*this, button);
      const TPoint square = SquareAt(shown, button);
      EXPECT_EQ(square, (TPoint{(100 - kImage) / 2 + kSquare.Left, (40 - kImage) / 2 + kSquare.Top}));
      EXPECT_COLOUR_NEAR(shown.At(square.X + 7, square.Y + 7), clRed, 0);
      for (const TPoint p : {TPoint{square.X - 3, square.Y - 3}, TPoint{square.X + 10, square.Y + 10}})
        EXPECT_EQ(shown.At(p.X, p.Y), bare.At(p.X, p.Y)) << p.X << "," << p.Y;
    }
  }
  manager_->SetActive(true);
}

}  // namespace
}  // namespace skin_test
#endif
