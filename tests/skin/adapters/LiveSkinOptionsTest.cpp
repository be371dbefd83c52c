// The skin's colour options and its extended borders changed under a shown
// form: every control on it, the skinned ones and an adapted one of the
// class library, stays skinned and takes the reloaded skin's colours, and a
// later change of the skin's name still finds them all.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/Button.h"
#include "classlib/controls/Forms.h"
#include "classlib/core/FileUtilsPath.h"
#include "classlib/core/Utf8.h"
#include "classlib/graphics/Bitmap.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sComboBox.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sGauge.h"
#include "skin/controls/sLabels.h"
#include "skin/controls/sPanel.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "tests/skin/adapters/FormAdapterFixture.h"
#include "tests/skin/controls/SkinnedControlColours.h"
#include "tests/support/RealInput.h"

namespace skin_test {
namespace {

using namespace classlib;
using namespace skin;

// The form's client area as the screen shows it, one COLORREF a pixel.
class FormPicture {
 public:
  explicit FormPicture(HWND form) : form_(form) {
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    test_support::PumpFor(30);
    RECT r{};
    GetClientRect(form, &r);
    width_ = r.right;
    height_ = r.bottom;
    std::unique_ptr<TBitmap> shot(paint::NewBitmap32(width_, height_));
    HDC dc = GetDC(form);
    BitBlt(shot->Canvas()->Handle(), 0, 0, width_, height_, dc, 0, 0, SRCCOPY);
    ReleaseDC(form, dc);
    GdiFlush();
    pixels_.reserve(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
      const auto* line = reinterpret_cast<const std::uint32_t*>(shot->ScanLine(y));
      for (int x = 0; x < width_; ++x)
        pixels_.push_back(RGB((line[x] >> 16) & 0xFF, (line[x] >> 8) & 0xFF, line[x] & 0xFF));
    }
  }
  COLORREF At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  // A control's rectangle in the form's client area, as the window system
  // places it (a control without a window: on its parent's window).
  RECT Place(TControl* control) const {
    RECT r{};
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
      GetWindowRect(windowed->Handle(), &r);
      MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&r), 2);
    } else {
      r = RECT{control->Left(), control->Top(), control->Left() + control->Width(), control->Top() + control->Height()};
      MapWindowPoints(control->Parent()->Handle(), form_, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
  }

 private:
  HWND form_;
  int width_ = 0, height_ = 0;
  std::vector<COLORREF> pixels_;
};

int Distance(COLORREF a, COLORREF b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

class LiveSkinOptionsTest : public FormAdapterFixture {
 protected:
  void SetUp() override {
    FormAdapterFixture::SetUp();
    ASSERT_TRUE(AddStoredSkin(L"Textured", testfiles::TexturedSkinFile()));
    BuildForm();
  }
  void TearDown() override {
    form_.reset();
    FormAdapterFixture::TearDown();
  }

  // The shown form with one control of each kind, the first button focused.
  void BuildForm() {
    controls_.clear();
    form_.reset(New<TForm>(Application));
    form_->SetBounds(60, 60, 560, 300);
    form_->SetCaption(L"Kolekcja");
    New<TsSkinProvider>(form_.get());
    auto* button = Add<TsButton>(form_.get(), 10, 10, 120, 30);
    button->SetAnimatEvents(paint::TacAnimatEvents{});
    button->SetCaption(L"Zapisz");
    auto* bitBtn = Add<TsBitBtn>(form_.get(), 140, 10, 120, 30);
    bitBtn->SetAnimatEvents(paint::TacAnimatEvents{});
    bitBtn->SetCaption(L"Raport");
    // A control of the class library, adapted through the manager's class lists.
    auto* plain = Add<TButton>(form_.get(), 270, 10, 120, 30);
    plain->SetCaption(L"Zwykły");
    auto* edit = Add<TsEdit>(form_.get(), 10, 50, 180, 26);
    edit->SetText(L"Omega");
    auto* combo = Add<TsComboBox>(form_.get(), 200, 50, 190, 26);
    combo->SetStyle(csDropDownList);
    combo->Items()->Add(L"Seiko 5");
    combo->SetItemIndex(0);
    auto* box = Add<TsCheckBox>(form_.get(), 10, 90, 180, 24);
    box->SetAnimatEvents(paint::TacAnimatEvents{});
    box->SetCaption(L"Zaznaczony");
    box->SetChecked(true);
    auto* gauge = Add<TsGauge>(form_.get(), 10, 125, 240, 26);
    gauge->SetAnimated(false);
    gauge->SetProgress(60);
    auto* label = Add<TsLabel>(form_.get(), 270, 125, 150, 30);
    label->Font()->SetHeight(-22);
    label->Font()->SetStyle(TFontStyles{fsBold});
    label->SetCaption(L"Etykieta");
    auto* panel = Add<TsPanel>(form_.get(), 10, 160, 380, 90);
    panel->SetCaption(L"Panel");
    auto* inner = Add<TsButton>(panel, 10, 10, 110, 28);
    inner->SetAnimatEvents(paint::TacAnimatEvents{});
    inner->SetCaption(L"W panelu");
    auto* innerLabel = Add<TsLabel>(panel, 140, 10, 120, 24);
    innerLabel->Font()->SetHeight(-18);
    innerLabel->SetCaption(L"Na panelu");
    form_->Show();
    button->SetFocus();
    test_support::PumpFor(100);
  }

  template <class T>
  T* Add(TWinControl* parent, int left, int top, int width, int height) {
    T* control = New<T>(form_.get());
    control->SetBounds(left, top, width, height);
    control->SetParent(parent);
    controls_.push_back(control);
    return control;
  }
  static std::string NameOf(TControl* control) { return WideToUtf8(control->ClassName()); }

  // Every pixel of every control shows Expected of the pixel it showed in
  // Before, give or take the tolerance.
  void ExpectControlsShow(const FormPicture& before, const std::function<COLORREF(COLORREF)>& expected) {
    const FormPicture after(form_->Handle());
    for (TControl* control : controls_) {
      const RECT r = after.Place(control);
      int pixels = 0, wrong = 0;
      COLORREF firstWrong = 0, firstWanted = 0;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
          ++pixels;
          const COLORREF wanted = expected(before.At(x, y));
          if (Distance(after.At(x, y), wanted) <= kTolerance) continue;
          if (wrong++ == 0) {
            firstWrong = after.At(x, y);
            firstWanted = wanted;
          }
        }
      EXPECT_EQ(wrong, 0) << NameOf(control) << ": " << wrong << " of " << pixels << " pixels off, the first "
                          << ColourText(static_cast<TColor>(firstWrong)) << " for "
                          << ColourText(static_cast<TColor>(firstWanted));
    }
  }
  // The share of a control's pixels the transform moves by more than the
  // tolerance: a comparison with it can fail.
  static double MovedShare(const FormPicture& picture, TControl* control,
                           const std::function<COLORREF(COLORREF)>& transform) {
    const RECT r = picture.Place(control);
    int moved = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        moved += Distance(transform(picture.At(x, y)), picture.At(x, y)) > kTolerance;
    return static_cast<double>(moved) / ((r.right - r.left) * (r.bottom - r.top));
  }

  // Half-transparent mask pixels are turned before they are mixed over what
  // lies below them, which moves the mixed colour by up to 3.
  static constexpr int kTolerance = 3;
  std::unique_ptr<TForm> form_;
  std::vector<TControl*> controls_;
};

TEST_F(LiveSkinOptionsTest, EveryControlKeepsItsSkinAndTakesTheNewColours) {
  const FormPicture original(form_->Handle());
  const auto hue = [](COLORREF c) { return static_cast<COLORREF>(paint::ChangeHue(180, static_cast<TColor>(c))); };
  const auto hueAndSaturation = [&](COLORREF c) {
    return static_cast<COLORREF>(paint::ChangeSaturation(static_cast<TColor>(hue(c)), -60));
  };
  const auto same = [](COLORREF c) { return c; };
  for (TControl* control : controls_) EXPECT_GT(MovedShare(original, control, hue), 0.5) << NameOf(control);

  manager_->SetHueOffset(180);
  ExpectControlsShow(original, hue);

  manager_->SetSaturation(-60);
  ExpectControlsShow(original, hueAndSaturation);

  manager_->SetExtendedBorders(true);
  ExpectControlsShow(original, hueAndSaturation);

  // The options stay with the manager through a change of skin and back.
  manager_->SetSkinName(L"Textured");
  manager_->SetSkinName(L"Test");
  test_support::PumpFor(100);
  ExpectControlsShow(original, hueAndSaturation);

  manager_->SetExtendedBorders(false);
  manager_->SetSaturation(0);
  manager_->SetHueOffset(0);
  ExpectControlsShow(original, same);
  EXPECT_TRUE(errors_.empty());
}

// A colour change reloads the skin; when its folder has gone meanwhile and
// no internal skin stands in, the manager switches off: every control goes
// back to the system's look, the same as its twin on a form made under no
// skin, and the replaced skin's model is freed.
TEST_F(LiveSkinOptionsTest, AReloadThatFindsNoSkinGivesEveryControlTheSystemLook) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tessarilo-reload-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "Folder");
  for (const char* name : {"Options.dat", "MASTER.BMP"}) {
    std::ifstream in(std::filesystem::path(testfiles::InternalSkinDir()) / name, std::ios::binary);
    std::ofstream(folder / "Folder" / name, std::ios::binary) << in.rdbuf();
  }
  manager_->SetSkinDirectory(FromFsPath(folder));
  manager_->SetSkinName(L"Folder");
  manager_->InternalSkins()->Clear();
  ASSERT_TRUE(manager_->Active());
  ASSERT_NE(manager_->Skin(), nullptr);
  const FormPicture skinned(form_->Handle());
  std::filesystem::remove_all(folder);

  manager_->SetHueOffset(180);
  test_support::PumpFor(100);
  EXPECT_FALSE(manager_->Active());
  EXPECT_EQ(manager_->Skin(), nullptr) << "the replaced skin's model is freed";
  const FormPicture after(form_->Handle());
  std::vector<RECT> places;
  std::vector<std::string> names;
  for (TControl* control : controls_) {
    places.push_back(after.Place(control));
    names.push_back(NameOf(control));
    // The edit's face is the system's window colour right of its text.
    if (dynamic_cast<TsEdit*>(control))
      EXPECT_EQ(after.At(places.back().right - 6, (places.back().top + places.back().bottom) / 2),
                GetSysColor(COLOR_WINDOW));
  }

  // The same form made while no skin is active.
  form_.reset();
  BuildForm();
  const FormPicture system(form_->Handle());
  ASSERT_EQ(controls_.size(), places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    const RECT twin = system.Place(controls_[i]);
    // A check box keeps the width it sized itself to under the skin (as
    // after any removal of the skin): the twin's width is compared.
    ASSERT_TRUE(twin.left == places[i].left && twin.top == places[i].top) << names[i];
    RECT r{};
    IntersectRect(&r, &places[i], &twin);
    int wrong = 0, differs = 0;
    COLORREF firstWrong = 0, firstWanted = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        differs += skinned.At(x, y) != system.At(x, y);
        if (after.At(x, y) == system.At(x, y)) continue;
        if (wrong++ == 0) {
          firstWrong = after.At(x, y);
          firstWanted = system.At(x, y);
        }
      }
    EXPECT_GT(differs, 0) << names[i] << ": the skinned look differs from the system's";
    EXPECT_EQ(wrong, 0) << names[i] << ": " << wrong << " pixels off the system look, the first "
                        << ColourText(static_cast<TColor>(firstWrong)) << " for "
                        << ColourText(static_cast<TColor>(firstWanted));
  }
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace skin_test
