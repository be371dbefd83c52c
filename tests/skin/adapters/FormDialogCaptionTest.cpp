// A form and a raw dialog under one skin whose title glows, whose
// "CAPTION" item lies behind the caption text and whose form section has a
// "TITLEBAR" piece: the caption strips are the same picture.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "classlib/controls/Forms.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/adapters/DialogFixture.h"
#include "tools/skingen/CaptionSkin.h"
#include "tests/support/BuiltFiles.h"

namespace skin_test {

namespace caption = skingen::caption;

namespace {

std::uint32_t Pixel(classlib::TBitmap* image, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(image->ScanLine(y))[x] & 0xFFFFFF;
}

// The box of the pixels of one colour in the top Band rows.
std::optional<RECT> BoxOf(classlib::TBitmap* image, int band, std::uint32_t colour) {
  RECT box{image->Width(), band, -1, -1};
  for (int y = 0; y < band; ++y)
    for (int x = 0; x < image->Width(); ++x)
      if (Pixel(image, x, y) == colour) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  if (box.right < 0) return std::nullopt;
  return box;
}

// Pixels whose one channel stands well above the other two.
int Dominant(classlib::TBitmap* image, const RECT& r, int channel) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const std::uint32_t p = Pixel(image, x, y);
      const int c[3] = {static_cast<int>(p >> 16) & 0xFF, static_cast<int>(p >> 8) & 0xFF, static_cast<int>(p) & 0xFF};
      if (c[channel] > c[(channel + 1) % 3] + 80 && c[channel] > c[(channel + 2) % 3] + 80) ++n;
    }
  return n;
}

}  // namespace

class FormDialogCaptionTest : public DialogFixture {
 protected:
  const char* SkinFile() const override { return testfiles::CaptionSkinFile(); }
  void SetUp() override {
    DialogFixture::SetUp();
    skin::RegisterSkinFormsClasses();
  }
  void TearDown() override {
    form_.reset();
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    DestroySomeWindow();
    DialogFixture::TearDown();
  }
  skin::TsSkinProvider* ShowForm() {
    form_.reset(classlib::New<classlib::TForm>(classlib::Application));
    form_->SetBorderStyle(classlib::bsDialog);
    form_->SetCaption(L"Okno karty");
    form_->SetBounds(400, 60, 300, 200);
    auto* provider = classlib::New<skin::TsSkinProvider>(form_.get());
    form_->Show();
    Pump();
    return provider;
  }
  std::unique_ptr<classlib::TForm> form_;
  HWND dialog_ = nullptr;
};

TEST_F(FormDialogCaptionTest, FormAndDialogDrawTheSameCaptionStrip) {
  skin::TsSkinProvider* provider = ShowForm();
  dialog_ = RawDialog(WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE);
  TacDialogWnd* dialog = DialogAdapter(dialog_);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->TitleSection, L"FORMTITLE");
  const int band = GetSystemMetrics(SM_CYCAPTION) + 2;
  for (const bool active : {true, false}) {
    SendMessageW(form_->Handle(), WM_NCACTIVATE, active, 0);
    ASSERT_EQ(provider->FormActive(), active);
    provider->SkinData()->BGChanged = true;
    provider->PaintNonClientArea();
    dialog->Active = active;
    dialog->SkinData->BGChanged = true;
    dialog->PaintNonClientArea();
    classlib::TBitmap* formImage = provider->SkinData()->CacheBmp();
    classlib::TBitmap* dialogImage = dialog->SkinData->CacheBmp();
    // The texts' boxes tell where each strip lies.
    const std::uint32_t font = active ? caption::kTitleHotFont : caption::kTitleFont;
    const std::optional<RECT> formText = BoxOf(formImage, band, font);
    const std::optional<RECT> dialogText = BoxOf(dialogImage, band, font);
    ASSERT_TRUE(formText && dialogText) << "active " << active;
    ASSERT_EQ(formText->right - formText->left, dialogText->right - dialogText->left);
    ASSERT_EQ(formText->bottom - formText->top, dialogText->bottom - dialogText->top);
    // The item and the glow around the text, pixel for pixel.
    const int margin = 4 + caption::kHotGlowSize;
    RECT strip{formText->left - margin, 0, formText->right + margin, band};
    const int dx = dialogText->left - formText->left, dy = dialogText->top - formText->top;
    // Both images start where the nearer one starts.
    strip.left = std::max<LONG>(strip.left, std::max(0, -dx));
    int differ = 0;
    for (int y = std::max(0, -dy); y < band && y + dy < band; ++y)
      for (int x = strip.left; x < strip.right; ++x)
        if (Pixel(formImage, x, y) != Pixel(dialogImage, x + dx, y + dy)) ++differ;
    EXPECT_EQ(differ, 0) << "active " << active;
    // Green glows around the active caption and covers its item; the
    // inactive one shows its item bare.
    EXPECT_EQ(Dominant(formImage, strip, 1) > 0, active);
    if (!active) { EXPECT_TRUE(BoxOf(formImage, band, caption::kCaptionColour).has_value()); }
  }
  // The title's top right corner is the form's "TITLEBAR" piece, frame 1.
  classlib::TBitmap* image = provider->SkinData()->CacheBmp();
  EXPECT_EQ(Pixel(image, image->Width() - 2, 1), caption::kTitleBarColour + 1);
  EXPECT_EQ(Pixel(image, image->Width() - caption::kTitleBarWidth - 2, 1), caption::kTitleColour);
}

}  // namespace skin_test
