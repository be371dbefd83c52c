// An MDI frame whose skin is switched off and on again looks, pixel for
// pixel, as it looked skinned from the start: its client is wrapped again,
// a child made while the skin was off gets a provider, its bar is drawn by
// the skin.
#include <string>
#include <vector>

#include "classlib/core/Utf8.h"
#include "tests/skin/adapters/MDIFrameFixture.h"

namespace skin_test {
namespace {

class MDISkinSwitchTest : public MDIFrameFixture {
 protected:
  // The frame's window as the screen shows it, its children included.
  std::vector<COLORREF> Picture() const {
    RedrawWindow(Frame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT r{};
    GetWindowRect(Frame(), &r);
    std::vector<COLORREF> pixels;
    HDC dc = GetWindowDC(Frame());
    for (int y = 0; y < r.bottom - r.top; ++y)
      for (int x = 0; x < r.right - r.left; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(Frame(), dc);
    return pixels;
  }
  void SwitchSkin(bool active) {
    manager_->SetActive(active);
    PumpFor(100);
  }
};

// Under the program's skin, also with a maximized child, and the textured
// test skin (a translucent form section; a section whose masked texture has
// clear pixels, which the image held before must not show through).
TEST_F(MDISkinSwitchTest, AFrameSkinnedAgainLooksAsSkinnedFromTheStart) {
  ASSERT_TRUE(AddStoredSkin(L"Textured", testfiles::TexturedSkinFile()));
  const struct {
    const wchar_t* skin;
    bool maximized;  // the last child, made and maximized again while the skin is off
    const wchar_t* section = nullptr;  // the frame's, when not the form's
  } cases[] = {{L"Test", false}, {L"Test", true}, {L"Textured", false}, {L"Textured", false, L"PATTERNGRADIENT"}};
  for (const auto& [skin, maximized, section] : cases) {
    SCOPED_TRACE(classlib::WideToUtf8(skin) + (maximized ? ", maximized" : "") +
                 (section ? ", " + classlib::WideToUtf8(section) : std::string()));
    manager_->SetSkinName(skin);
    MakeFrame();
    if (section) provider_->SkinData()->SetSkinSection(section);
    AddChild(L"Karta 1", {{L"Karta", 1}});
    AddChild(L"Karta 2", {}, false);  // given a provider through the client
    if (maximized) Maximize(children_.back().get());
    PumpFor(100);
    RECT r{};
    GetWindowRect(Frame(), &r);
    const int width = r.right - r.left;
    const std::vector<COLORREF> skinned = Picture();

    SwitchSkin(false);
    ASSERT_NE(Picture(), skinned);
    // The last child made again while the skin is off, in its place: it has no provider.
    children_.pop_back();
    Pump();
    AddChild(L"Karta 2", {}, false);
    if (maximized) Maximize(children_.back().get());
    SwitchSkin(true);

    const std::vector<COLORREF> again = Picture();
    ASSERT_EQ(again.size(), skinned.size());
    int unlike = 0, first = -1;
    for (std::size_t i = 0; i < again.size(); ++i)
      if (again[i] != skinned[i]) {
        if (first < 0) first = static_cast<int>(i);
        ++unlike;
      }
    EXPECT_EQ(unlike, 0) << "first at " << first % width << "," << first / width;
    children_.clear();
    frame_.reset();
    Pump();
  }
}

}  // namespace
}  // namespace skin_test
