/*
 * Writes pictures of the main window, active and inactive, and of the about window. For each one,
 * non-client messages make the skin provider paint the frame into its cache bitmap, and that
 * bitmap is saved as a BMP. A screen shot of the shown window is also saved as a PNG in the
 * pictures folder.
 */
#ifdef _WIN32
// Pictures of the program's two windows as their skin providers compose
// them (active and inactive main window, the about window), to be looked
// at (scripts/pictures.sh).
#include "AppTestFolder.h"
#include "app/Unit2.h"
#include "classlib/graphics/Bitmap.h"
#include "tests/skin/adapters/ScreenShot.h"
#include "tests/support/Pictures.h"

namespace app_test {

using namespace classlib;

using SkinnedFramePicturesTest = AppTestFolder;

TESSARILO_PICTURE_F(SkinnedFramePicturesTest, MainAndAboutWindowsCarryTheSkinnedFrame) {
  const std::wstring dir = test_support::PicturesDir();
  app::TForm1& form = Form();
  app::Form1 = &form;
  form.Show();
  auto save = [&](TForm* window, skin::TsSkinProvider* provider, const std::wstring& name, bool active) {
    // WM_NCACTIVATE chooses the active or inactive caption, and WM_NCPAINT with 1 repaints the
    // whole frame with it; the cache bitmap must not be empty afterwards.
    SendMessageW(window->Handle(), WM_NCACTIVATE, active, 0);
    SendMessageW(window->Handle(), WM_NCPAINT, 1, 0);
    ASSERT_FALSE(provider->SkinData()->CacheBmp()->Empty());
    provider->SkinData()->CacheBmp()->SaveToFile(dir + L"\\" + name + L".bmp");
  };
  save(&form, form.sSkinProvider1, L"main-active", true);
  save(&form, form.sSkinProvider1, L"main-inactive", false);
  RECT r;
  GetWindowRect(form.Handle(), &r);
  skin_test::ShootShown(form.Handle(), r, dir + L"\\main-window.png");
  // The about window is freed when the test returns, after Form2 has been reset to null.
  std::unique_ptr<app::TForm2> about(New<app::TForm2>(nullptr));
  app::Form2 = about.get();
  about->Show();
  save(about.get(), about->sSkinProvider1, L"about", true);
  GetWindowRect(about->Handle(), &r);
  skin_test::ShootShown(about->Handle(), r, dir + L"\\about-window.png");
  about->Hide();
  app::Form2 = nullptr;
  app::Form1 = nullptr;
}

}  // namespace app_test
#endif
