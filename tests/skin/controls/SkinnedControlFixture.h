#pragma once
// Skinned controls over the program's own packed skin (or another packed
// skin a fixture names), as the main window shows them: the skin loaded
// into the default manager, a form to put controls on, the colours the skin
// generator paints with (its palette), sample points inside a control's
// face away from a centred caption, and pixels read from a control's cache
// bitmap and from its window.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "classlib/core/FileUtilsPath.h"
#include "classlib/core/Utf8.h"
#include "skin/common/sCommonData.h"
#include "skin/controls/SkinControlsRegistration.h"
#include "skin/manager/SkinManagerPlatform.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "tests/skin/controls/SkinnedControlColours.h"
#include "tests/support/GdiObjectCount.h"
#include "tests/support/BuiltFiles.h"

namespace skin_test {

class SkinnedControlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    skin::RegisterSkinControlsClasses();
    classlib::Application->Initialize();
    saved_ = skin::SkinManagerPlatform();
    skin::SkinManagerPlatform().ShowError = [this](const std::wstring& text) { errors_.push_back(text); };
    skin::SkinManagerPlatform().HookMainWindow = [](skin::TsMainWindowHook) { return 1; };
    skin::SkinManagerPlatform().UnhookMainWindow = [](int) {};
    // The skin comes from the stored data alone; the program folder only has to be known.
    classlib::SetProgramFolderSource(
        [] { return classlib::FromFsPath(std::filesystem::temp_directory_path()) + L"\\"; });
    manager_.reset(classlib::New<skin::TsSkinManager>(nullptr));
    ASSERT_TRUE(manager_->IsDefault());
    std::ifstream in(SkinFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(bytes.empty()) << SkinFile();
    skin::TsStoredSkin* item = manager_->InternalSkins()->Add();
    item->SetName(L"Tessarilo");
    item->Data().WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    manager_->SetSkinName(L"Tessarilo");
    ASSERT_TRUE(errors_.empty()) << classlib::WideToUtf8(errors_.front());
    ASSERT_NE(manager_->Skin(), nullptr);
    ASSERT_TRUE(manager_->SkinData().Active);

    form_.reset(classlib::New<classlib::TForm>(classlib::Application));
    form_->SetBounds(100, 100, 480, 320);
    form_->HandleNeeded();
  }
  void TearDown() override {
    form_.reset();
    manager_.reset();
    classlib::SetProgramFolderSource(nullptr);
    skin::SkinManagerPlatform() = saved_;
  }

  // The packed skin the manager loads: the program's own unless a fixture
  // names another.
  virtual const char* SkinFile() const { return testfiles::InternalSkinFile(); }

  // A control of the form (or of Parent) at the given place.
  template <class T>
  T* Add(classlib::TWinControl* parent = nullptr, int left = 10, int top = 10, int width = 120, int height = 32) {
    T* control = classlib::New<T>(form_.get());
    control->SetBounds(left, top, width, height);
    control->SetParent(parent ? parent : form_.get());
    return control;
  }

  // Shows the form, so its controls paint on their windows.
  void ShowForm() {
    form_->Show();
    UpdateWindow(form_->Handle());
  }

  const skin::TsGeneralData& Section(const wchar_t* name) const {
    const int index = manager_->GetSkinIndex(name);
    EXPECT_GE(index, 0) << classlib::WideToUtf8(name);
    return manager_->Skin()->Sections[static_cast<std::size_t>(std::max(index, 0))];
  }

  // A point inside the face of a control, clear of its border mask and left
  // of a centred caption: (border + 2, middle height). Without a mask, 4
  // pixels from the left.
  static classlib::TPoint InnerPoint(const classlib::TControl* control, const skin::TsCommonData* skinData) {
    const skin::TsMaskData* mask = skinData ? skinData->BorderMask() : nullptr;
    const int left = mask ? mask->WL : 2;
    return classlib::TPoint{left + 2, control->Height() / 2};
  }

  // The cache bitmap's pixel as a colour (alpha dropped).
  static classlib::TColor CachePixel(const skin::TsCommonData* skinData, classlib::TPoint p) {
    const std::uint32_t argb = skin::paint::GetBmpPixel32(skinData->CacheBmp(), p.X, p.Y);
    return PaletteColour(argb & 0xFFFFFF);
  }
  // The cache bitmap's alpha at P.
  static int CacheAlpha(const skin::TsCommonData* skinData, classlib::TPoint p) {
    return static_cast<int>(skin::paint::GetBmpPixel32(skinData->CacheBmp(), p.X, p.Y) >> 24);
  }

  // The pixel the window shows at P (client coordinates) once every pending
  // paint has run. The form must be shown.
  static classlib::TColor WindowPixel(classlib::TWinControl* control, classlib::TPoint p) {
    RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = GetDC(control->Handle());
    const COLORREF c = GetPixel(dc, p.X, p.Y);
    ReleaseDC(control->Handle(), dc);
    return static_cast<classlib::TColor>(c);
  }

  // The control painted off-screen through PaintTo (as the screenshot does)
  // into a 32-bit bitmap of its size; the colour at P.
  static classlib::TColor PaintedToPixel(classlib::TWinControl* control, classlib::TPoint p) {
    const int w = control->Width(), h = control->Height();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    control->PaintTo(dc, 0, 0);
    GdiFlush();
    const std::uint32_t argb = static_cast<const std::uint32_t*>(bits)[p.Y * w + p.X];
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    return PaletteColour(argb & 0xFFFFFF);
  }

  // The form's window with its children, as shown (after pending paints),
  // into a picture.
  void FormShot(classlib::TBitmap& shot) const {
    RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const int w = form_->ClientWidth(), h = form_->ClientHeight();
    shot.SetPixelFormat(classlib::pf24bit);
    shot.SetSize(w, h);
    HDC dc = GetDC(form_->Handle());
    BitBlt(shot.Canvas()->Handle(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
    ReleaseDC(form_->Handle(), dc);
  }

  // What the form shows of a control once every pending paint has run, in
  // the control's own client coordinates (placed by the window system).
  class Shown {
   public:
    Shown(const SkinnedControlFixture& fixture, const classlib::TControl* control)
        : origin_(fixture.form_->ScreenToClient(control->ClientToScreen(classlib::TPoint{0, 0}))) {
      fixture.FormShot(shot_);
    }
    classlib::TColor At(int x, int y) const {
      return static_cast<classlib::TColor>(GetPixel(shot_.Canvas()->Handle(), origin_.X + x, origin_.Y + y));
    }

   private:
    classlib::TPoint origin_;
    mutable classlib::TBitmap shot_;
  };

  // Mouse messages to a control, at client point P.
  static void Mouse(classlib::TWinControl* control, UINT msg, classlib::TPoint p, WPARAM keys = 0) {
    SendMessageW(control->Handle(), msg, keys, MAKELPARAM(p.X, p.Y));
  }

  std::unique_ptr<skin::TsSkinManager> manager_;
  std::unique_ptr<classlib::TForm> form_;
  skin::TsSkinManagerPlatform saved_;
  std::vector<std::wstring> errors_;
};

}  // namespace skin_test
