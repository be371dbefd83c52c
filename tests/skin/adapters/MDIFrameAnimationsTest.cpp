// The picture an MDI frame's show and skin-change animations carry holds
// its children, each where the window system shows it.
#include "skin/common/WindowAnimations.h"
#include "tests/skin/adapters/MDIFrameFixture.h"
#include "tests/skin/forms/LayeredPushRecorder.h"

namespace skin_test {
namespace {

class MDIFrameAnimationsTest : public MDIFrameFixture {
 protected:
  // The frame and two children, the second over the first.
  void MakeFrameWithChildren() {
    MakeFrame();
    AddChild(L"Karta 1", {});
    AddChild(L"Karta 2", {}, false);
    PumpFor(50);
  }
  // Points of the children (a grid over each one's window) where the last
  // full picture pushed differs from what the frame's window shows.
  int UnlikeTheWindow(const TPushedFrame& picture) const {
    RedrawWindow(Frame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT frame{};
    GetWindowRect(Frame(), &frame);
    HDC dc = GetWindowDC(Frame());
    int unlike = 0;
    for (const auto& child : children_) {
      RECT r{};
      GetWindowRect(child->Handle(), &r);
      for (int y = r.top + 1; y < r.bottom; y += 6)
        for (int x = r.left + 1; x < r.right; x += 6) {
          const std::uint32_t p = picture.At(x - picture.Rect.left, y - picture.Rect.top);
          unlike += GetPixel(dc, x - frame.left, y - frame.top) != RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    }
    ReleaseDC(Frame(), dc);
    return unlike;
  }
  static const TPushedFrame* LastOpaque(const TLayeredPushRecorder& pushes) {
    for (auto it = pushes.Frames.rbegin(); it != pushes.Frames.rend(); ++it)
      if (it->Alpha == 255) return &*it;
    return nullptr;
  }
};

TEST_F(MDIFrameAnimationsTest, TheShowAnimationsPictureHoldsTheChildren) {
  MakeFrameWithChildren();
  frame_->Hide();
  Pump();
  skin::TacFormShow& show = *manager_->AnimEffects()->FormShow();
  const std::uint16_t time = show.Time();
  const skin::TacAnimType mode = show.Mode();
  show.SetTime(36);
  show.SetMode(skin::atFading);
  TLayeredPushRecorder pushes;
  frame_->Show();
  Pump();
  show.SetTime(time);
  show.SetMode(mode);
  const TPushedFrame* picture = LastOpaque(pushes);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(UnlikeTheWindow(*picture), 0);
}

TEST_F(MDIFrameAnimationsTest, TheSkinChangesPictureHoldsTheChildren) {
  MakeFrameWithChildren();
  TLayeredPushRecorder pushes;
  skin::AnimChange(frame_.get(), 36, 255, skin::atFading);
  Pump();
  const TPushedFrame* picture = LastOpaque(pushes);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(UnlikeTheWindow(*picture), 0);
}

}  // namespace
}  // namespace skin_test
