/*
 * Tests the outline drag of a skinned form in rmBorder resize mode, with MemorySurface set as the
 * outline surface in place of the desktop. SetUp installs the surface and TearDown withdraws it.
 * Each test drives a drag through the provider's calls or through sent mouse messages. It then
 * compares the surface's pixels and its acquire and release counts with a copy taken before the
 * drag. Drawing the outline inverts pixels, so a second draw at the same place restores them.
 */
#ifdef _WIN32
// The outline drag of a skinned form (ResizeMode rmBorder), drawn into a
// memory bitmap standing in for the desktop.
#include <windows.h>

#include <vector>

#include "skin/forms/OutlineDrag.h"
#include "tests/skin/forms/MessageCounter.h"
#include "tests/skin/forms/SkinnedFormFixture.h"

namespace skin_test {

using namespace classlib;
using skin::OutlineDrag;

namespace {

// A desktop-sized 32-bit bitmap with a pattern; counts its DCs.
class MemorySurface : public skin::TsOutlineSurface {
 public:
  // The bitmap is top-down (negative height), so row 0 is the top and At(x, y) reads bits_[y *
  // kSize + x] in screen order.
  MemorySurface() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    // Every pixel gets a different 24-bit value, so an inverted or restored pixel can be told
    // apart from its neighbours.
    for (int i = 0; i < kSize * kSize; ++i) bits_[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
  }
  ~MemorySurface() override { DeleteObject(bitmap_); }
  // Each DC is new and gets the one bitmap; old_ keeps only the last replaced object, so Acquire
  // and Release must alternate, never nest.
  HDC Acquire() override {
    ++acquired;
    HDC dc = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc, bitmap_);
    return dc;
  }
  void Release(HDC dc) override {
    ++released;
    // The original object goes back in before DeleteDC, so the bitmap is never left selected into
    // a deleted DC.
    SelectObject(dc, old_);
    DeleteDC(dc);
  }
  std::vector<std::uint32_t> Pixels() const { return std::vector<std::uint32_t>(bits_, bits_ + kSize * kSize); }
  std::uint32_t At(int x, int y) const { return bits_[y * kSize + x]; }

  static constexpr int kSize = 1024;
  int acquired = 0, released = 0;

 private:
  HBITMAP bitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

class OutlineDragTest : public SkinnedFormFixture {
 protected:
  void SetUp() override {
    SkinnedFormFixture::SetUp();
    skin::SetOutlineSurface(&surface_);
  }
  // The form goes first, while the surface is still installed, so a drag that ends when the form
  // is freed still draws into surface_.
  void TearDown() override {
    form_.reset();
    skin::SetOutlineSurface(nullptr);
    SkinnedFormFixture::TearDown();
  }
  void MakeDragForm() {
    MakeForm();
    provider_->SetResizeMode(skin::rmBorder);
  }
  // The mouse at a screen point, as the captured form hears it.
  void MouseTo(POINT p) {
    SetCursorPos(p.x, p.y);
    ScreenToClient(Wnd(), &p);
    SendMessageW(Wnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }
  void ButtonUpAt(POINT p) {
    ScreenToClient(Wnd(), &p);
    SendMessageW(Wnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }
  void DownOn(int code, POINT p) {
    SetCursorPos(p.x, p.y);
    // WM_NCLBUTTONDOWN takes screen coordinates and the hit-test code as it is, so no conversion
    // is made here.
    SendMessageW(Wnd(), WM_NCLBUTTONDOWN, static_cast<WPARAM>(code), MAKELPARAM(p.x, p.y));
  }
  RECT WindowRect() const {
    RECT r{};
    GetWindowRect(Wnd(), &r);
    return r;
  }

  static bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

  MemorySurface surface_;
};

}  // namespace

TEST_F(OutlineDragTest, DrawingTwiceRestoresTheDesktop) {
  MakeDragForm();
  const std::vector<std::uint32_t> before = surface_.Pixels();
  OutlineDrag().Moving = true;
  provider_->StartOutlineDrag(150, 110);
  ASSERT_TRUE(OutlineDrag().Dragging);
  // The outline inverts the form's edges.
  EXPECT_EQ(surface_.At(form_->Left(), form_->Top() + 50) & 0xFFFFFF,
            ~before[(form_->Top() + 50) * 1024 + form_->Left()] & 0xFFFFFF);
  EXPECT_NE(surface_.Pixels(), before);
  // The same Left and Top as the first draw, so this draw inverts the pixels back. The next one
  // draws the outline again, for EndOutlineDrag to remove.
  provider_->DrawOutline(OutlineDrag().Left, OutlineDrag().Top);
  EXPECT_EQ(surface_.Pixels(), before);
  provider_->DrawOutline(OutlineDrag().Left, OutlineDrag().Top);
  provider_->EndOutlineDrag();
  EXPECT_EQ(surface_.Pixels(), before);
  EXPECT_EQ(surface_.released, surface_.acquired);
}

TEST_F(OutlineDragTest, DraggingTheCaptionMovesTheFormOnceAtTheEnd) {
  MakeDragForm();
  const std::vector<std::uint32_t> before = surface_.Pixels();
  const RECT start = WindowRect();
  // The grab point is half the form's width across and 8 pixels down, inside the caption.
  const POINT grab = Screen(form_->Width() / 2, 8);
  DownOn(HTCAPTION, grab);
  ASSERT_TRUE(OutlineDrag().Dragging);
  EXPECT_EQ(GetCapture(), Wnd());
  MouseTo(POINT{grab.x + 30, grab.y + 20});
  MouseTo(POINT{grab.x + 60, grab.y + 40});
  // Only the outline moved so far.
  EXPECT_TRUE(Same(start, WindowRect()));
  // After the moves of +30 and then +60 across, the outline stands 60 pixels right of the start
  // while the window has not moved.
  EXPECT_EQ(OutlineDrag().Left, start.left + 60);
  ButtonUpAt(POINT{grab.x + 60, grab.y + 40});
  EXPECT_FALSE(OutlineDrag().Dragging);
  EXPECT_EQ(WindowRect().left, start.left + 60);
  EXPECT_EQ(WindowRect().top, start.top + 40);
  EXPECT_EQ(surface_.Pixels(), before);
  // One DC serves the whole drag, from the press to the release.
  EXPECT_EQ(surface_.released, 1);
  EXPECT_NE(GetCapture(), Wnd());
}

// The outline is dragged, not the form: a translucent move never starts
// (no layered picture made and dropped around the drag).
TEST_F(OutlineDragTest, TheCaptionDragsTheOutlineAlsoWithBlendOnMoving) {
  skin::TacBlendOnMoving& blend = *manager_->AnimEffects()->BlendOnMoving();
  const bool wasActive = blend.Active();
  const std::uint8_t wasValue = blend.BlendValue();
  blend.SetActive(true);
  blend.SetBlendValue(170);
  MakeDragForm();
  const POINT grab = Screen(form_->Width() / 2, 8);
  // A change to the extended style would be the form turning layered for a translucent move; only
  // those WM_STYLECHANGED messages are counted.
  TMessageCounter layered(Wnd(), WM_STYLECHANGED, [](WPARAM which) { return which == static_cast<WPARAM>(GWL_EXSTYLE); });
  DownOn(HTCAPTION, grab);
  EXPECT_TRUE(OutlineDrag().Dragging);
  EXPECT_EQ(layered.Count(), 0);
  ButtonUpAt(grab);
  EXPECT_FALSE(OutlineDrag().Dragging);
  // Only EXPECTs come before this point, so the manager's blend settings are always restored for
  // later tests.
  blend.SetActive(wasActive);
  blend.SetBlendValue(wasValue);
}

TEST_F(OutlineDragTest, SizingKeepsTheMinimumAndACancelledOneMakesNoMove) {
  MakeDragForm();
  form_->Constraints()->SetMinWidth(200);
  const RECT start = WindowRect();
  const POINT edge = Screen(form_->Width() - 1, form_->Height() / 2);
  DownOn(HTRIGHT, edge);
  ASSERT_TRUE(OutlineDrag().Dragging);
  ASSERT_FALSE(OutlineDrag().Moving);
  MouseTo(POINT{edge.x - 300, edge.y});
  // A 300-pixel pull to the left would make the form narrower than 200, so the right edge stops at
  // Left + 200.
  EXPECT_EQ(OutlineDrag().Right - OutlineDrag().Left, 200);  // held at the minimum width
  MouseTo(POINT{edge.x + 50, edge.y});
  ButtonUpAt(POINT{edge.x + 50, edge.y});
  EXPECT_EQ(WindowRect().right - WindowRect().left, start.right - start.left + 50);

  // Cancelled sizing: the outline goes, the form stays.
  const RECT sized = WindowRect();
  const std::vector<std::uint32_t> before = surface_.Pixels();
  DownOn(HTRIGHT, Screen(form_->Width() - 1, form_->Height() / 2));
  MouseTo(POINT{edge.x + 120, edge.y});
  // Cancelled makes EndOutlineDrag erase the outline without applying its rectangle.
  OutlineDrag().Cancelled = true;
  provider_->EndOutlineDrag();
  EXPECT_TRUE(Same(sized, WindowRect()));
  EXPECT_EQ(surface_.Pixels(), before);
}

TEST_F(OutlineDragTest, LosingTheCaptureEscOrTheFormEndsTheDrag) {
  MakeDragForm();
  const RECT start = WindowRect();
  const std::vector<std::uint32_t> before = surface_.Pixels();
  const POINT grab = Screen(form_->Width() / 2, 8);
  enum Way { kCapture, kEscape, kCancelMode, kFreed };
  // kFreed is last because it frees the form that the earlier ways drag again.
  for (Way way : {kCapture, kEscape, kCancelMode, kFreed}) {
    DownOn(HTCAPTION, grab);
    ASSERT_TRUE(OutlineDrag().Dragging) << way;
    MouseTo(POINT{grab.x + 40, grab.y + 10});
    if (way == kCapture) ReleaseCapture();
    else if (way == kEscape) SendMessageW(Wnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    else if (way == kCancelMode) SendMessageW(Wnd(), WM_CANCELMODE, 0, 0);
    else form_.reset();
    EXPECT_FALSE(OutlineDrag().Dragging) << way;
    EXPECT_EQ(surface_.released, surface_.acquired) << way;
    EXPECT_EQ(surface_.Pixels(), before) << way;
    // With the form freed there is no window left to measure.
    if (way != kFreed) { EXPECT_TRUE(Same(start, WindowRect())) << way; }
  }
}

TEST_F(OutlineDragTest, AStandardFormOrADisabledOneDragsNoOutline) {
  MakeForm();
  OutlineDrag().Moving = true;
  // Without rmBorder no drag starts. The second try shows a disabled form does not start one
  // either, and no DC is ever taken.
  provider_->StartOutlineDrag(10, 10);
  EXPECT_FALSE(OutlineDrag().Dragging);
  provider_->SetResizeMode(skin::rmBorder);
  form_->SetEnabled(false);
  provider_->StartOutlineDrag(10, 10);
  EXPECT_FALSE(OutlineDrag().Dragging);
  EXPECT_EQ(surface_.acquired, 0);
}

}  // namespace skin_test
#endif

namespace skin_test {

TEST_F(OutlineDragTest, AnMdiChildsOutlineAndCaptionCoverLieAtItsPlace) {
  MakeMainMdiFrame();
  New<skin::TsSkinProvider>(form_.get());
  form_->Show();
  Pump();
  std::unique_ptr<TForm> child(New<TForm>(Application));
  child->SetFormStyle(fsMDIChild);
  child->SetBounds(30, 20, 220, 160);
  child->SetCaption(L"Karta");
  auto* provider = New<skin::TsSkinProvider>(child.get());
  provider->SetResizeMode(skin::rmBorder);
  child->Show();
  Pump();
  RECT place{};
  GetWindowRect(child->Handle(), &place);
  // The child's Left is relative to the frame's MDI client, while place is in screen coordinates,
  // so place lies right of it.
  ASSERT_GT(place.left, child->Left()) << "the client lies inside the frame";
  const std::vector<std::uint32_t> before = surface_.Pixels();
  OutlineDrag().Moving = true;
  provider->StartOutlineDrag(place.left + 50, place.top + 8);
  ASSERT_TRUE(OutlineDrag().Dragging);
  const int y = place.top + 50;
  // Both the left column and the column at place.right are inverted at the height of y.
  EXPECT_EQ(surface_.At(place.left, y) & 0xFFFFFF, ~before[y * 1024 + place.left] & 0xFFFFFF);
  EXPECT_EQ(surface_.At(place.right, y) & 0xFFFFFF, ~before[y * 1024 + place.right] & 0xFFFFFF);
  provider->EndOutlineDrag();
  EXPECT_EQ(surface_.Pixels(), before);
  RECT after{};
  GetWindowRect(child->Handle(), &after);
  // The drag ends without a move, so the child keeps its place.
  EXPECT_TRUE(EqualRect(&after, &place)) << "dropped where it was taken";
  // The caption cover stands over the child's own caption.
  provider->ShowCaptionCover(false);
  ASSERT_NE(provider->CaptionCover(), nullptr);
  RECT cover{};
  GetWindowRect(provider->CaptionCover()->Handle(), &cover);
  EXPECT_TRUE(IsWindowVisible(provider->CaptionCover()->Handle()));
  EXPECT_EQ(cover.left, place.left);
  EXPECT_EQ(cover.top, place.top);
  EXPECT_EQ(cover.right, place.right);
  // The cover spans the child's full width from its top, but stops above its bottom edge.
  EXPECT_LT(cover.bottom, place.bottom);
  provider->HideCaptionCover();
  child.reset();
}

}  // namespace skin_test
