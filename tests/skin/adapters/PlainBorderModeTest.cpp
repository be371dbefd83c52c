// The skin's other border mode, where the extended border's picture carries
// the frame and the title: a form and a system dialog under it show the
// same caption strip; so they do when the skin lacks the picture and both
// draw their own title inside the library's shadow.
#include <functional>
#include <random>

#include "classlib/controls/Forms.h"
#include "classlib/core/FileUtilsPath.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/adapters/DialogFixture.h"
#include "tests/skin/forms/ExBorderSkinFiles.h"
#include "tests/skin/forms/LayeredPushRecorder.h"

namespace skin_test {

using namespace classlib;

// The parameter: whether the skin has its "EXBORDER" picture.
class PlainBorderModeTest : public DialogFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    skin::RegisterSkinFormsClasses();
    folder_ = std::filesystem::temp_directory_path() / ("tessarilo-plainborder-" + std::to_string(std::random_device()()));
    CopyExBorderSkin(folder_ / "ExBorderPlain", true, GetParam());
    manager_->SetSkinDirectory(FromFsPath(folder_));
    manager_->SetExtendedBorders(true);
    manager_->SetSkinName(L"ExBorderPlain");
    ASSERT_EQ(manager_->SkinData().BorderMode, 1);
    ASSERT_EQ(manager_->ConstData().ExBorder >= 0, GetParam());
  }
  void TearDown() override {
    form_.reset();
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    DestroySomeWindow();
    DialogFixture::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // The caption strip of a pushed border picture: the rows of the skin's
  // title above the client, from the frame's left edge.
  static std::vector<std::uint32_t> Strip(const TPushedFrame& f, HWND wnd, int width) {
    RECT c{};
    GetClientRect(wnd, &c);
    MapWindowPoints(wnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&c), 2);
    std::vector<std::uint32_t> strip;
    for (int y = c.top - exb::kTitleHeight; y < c.top; ++y)
      for (int x = c.left - exb::kFrameWidth; x < c.left - exb::kFrameWidth + width; ++x)
        strip.push_back(f.At(x - f.Rect.left, y - f.Rect.top));
    return strip;
  }
  static const TPushedFrame* LastOf(const TLayeredPushRecorder& recorder, HWND wnd) {
    for (auto it = recorder.Frames.rbegin(); it != recorder.Frames.rend(); ++it)
      if (it->Wnd == wnd) return &*it;
    return nullptr;
  }

  std::filesystem::path folder_;
  std::unique_ptr<TForm> form_;
  HWND dialog_ = nullptr;
};

TEST_P(PlainBorderModeTest, AFormAndADialogShowTheSameCaptionStrip) {
  TLayeredPushRecorder recorder;
  dialog_ = CreateWindowExW(WS_EX_DLGMODALFRAME, MAKEINTATOM(32770), L"Karta zegarka",
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 90, 90, 300, 200, nullptr,
                            nullptr, nullptr, nullptr);
  TacDialogWnd* adapter = DialogAdapter(dialog_);
  ASSERT_NE(adapter, nullptr);
  ASSERT_NE(adapter->BorderForm(), nullptr);
  form_.reset(New<TForm>(Application));
  form_->SetBorderStyle(bsDialog);
  form_->SetCaption(L"Karta zegarka");
  form_->SetBounds(420, 90, 300, 200);
  auto* provider = New<skin::TsSkinProvider>(form_.get());
  form_->Show();
  // Both inactive: the host window takes the activation.
  SetForegroundWindow(host_);
  SetActiveWindow(host_);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  ASSERT_NE(provider->BorderForm(), nullptr);
  adapter->SkinData->BGChanged = true;
  adapter->UpdateBorder(true);
  provider->SkinData()->BGChanged = true;
  provider->BorderForm()->UpdateExBorders(true, 255);
  const TPushedFrame* dialogPicture = LastOf(recorder, adapter->BorderForm()->BorderWindow());
  const TPushedFrame* formPicture = LastOf(recorder, provider->BorderForm()->BorderWindow());
  ASSERT_NE(dialogPicture, nullptr);
  ASSERT_NE(formPicture, nullptr);
  // The same windows' width: the strips up to the buttons.
  const int width = 300 - 60;
  const std::vector<std::uint32_t> a = Strip(*dialogPicture, dialog_, width), b = Strip(*formPicture, form_->Handle(), width);
  ASSERT_EQ(a.size(), b.size());
  int differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  EXPECT_EQ(differ, 0);

  // And the strip is the picture's title when there is one, else the title section's.
  const auto isPicture = [](std::uint32_t pixel, std::uint32_t picture) { return (pixel & 0xFFFFFF) == picture; };
  EXPECT_EQ(isPicture(b[static_cast<size_t>(exb::kTitleHeight / 2 * width + 2)], exb::kPlainInactive), GetParam());

  // Each active in turn: the active picture's strip, the same for both.
  const auto activeStrip = [&](HWND wnd, const std::function<void()>& push, HWND border) {
    SetForegroundWindow(wnd);
    SetActiveWindow(wnd);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    push();
    const TPushedFrame* picture = LastOf(recorder, border);
    return picture ? Strip(*picture, wnd, width) : std::vector<std::uint32_t>{};
  };
  const std::vector<std::uint32_t> activeDialog = activeStrip(
      dialog_,
      [&] {
        adapter->SkinData->BGChanged = true;
        adapter->UpdateBorder(true);
      },
      adapter->BorderForm()->BorderWindow());
  const std::vector<std::uint32_t> activeForm = activeStrip(
      form_->Handle(),
      [&] {
        provider->SkinData()->BGChanged = true;
        provider->BorderForm()->UpdateExBorders(true, 255);
      },
      provider->BorderForm()->BorderWindow());
  ASSERT_EQ(activeDialog.size(), a.size());
  ASSERT_EQ(activeForm.size(), a.size());
  differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += activeDialog[i] != activeForm[i];
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(isPicture(activeForm[static_cast<size_t>(exb::kTitleHeight / 2 * width + 2)], exb::kPlainActive),
            GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pictures, PlainBorderModeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OwnPicture" : "DrawnShadow";
                         });

}  // namespace skin_test
