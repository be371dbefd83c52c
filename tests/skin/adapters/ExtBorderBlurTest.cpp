// The blurred border of a form under a composing desktop: the pure black of
// its picture's corners is left out of the blur, and a new skin whose
// picture has the same size but other corners gets its own blur region.
#include <cstring>
#include <fstream>
#include <iterator>

#include "skin/common/Composition.h"
#include "skin/forms/DwmEntries.h"
#include "tests/skin/forms/ExBorderFixture.h"

namespace skin_test {

class ExtBorderBlurTest : public ExBorderFixture {
 protected:
  void SetUp() override {
    ExBorderFixture::SetUp();
    fake_ = LoadLibraryW(L"fake_dwmapi.dll");
    ASSERT_NE(fake_, nullptr);
    contains_ = reinterpret_cast<TContains>(reinterpret_cast<void*>(GetProcAddress(fake_, "FakeDwmBlurContains")));
    ASSERT_NE(contains_, nullptr);
    skin::SetDwmModuleName("fake_dwmapi.dll");
    oldQuery_ = skin::SetCompositionQuery([] { return true; });
  }
  void TearDown() override {
    form_.reset();
    skin::SetCompositionQuery(oldQuery_);
    skin::SetDwmModuleName("DWMAPI.DLL");
    if (fake_) FreeLibrary(fake_);
    ExBorderFixture::TearDown();
  }
  // The framed skin again under another name, its picture's outer corner
  // squares of Size pixels (both frames) pure black.
  void WriteBlackCornerSkin(const wchar_t* name, int size) {
    CopyExBorderSkin(Skins() / name, false);
    const std::filesystem::path file = Skins() / name / exb::kExBorderFile;
    std::string bmp;
    {
      std::ifstream in(file, std::ios::binary);
      bmp.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto field = [&](size_t at) {
      std::int32_t v = 0;
      std::memcpy(&v, bmp.data() + at, sizeof v);
      return v;
    };
    const std::int32_t offset = field(10), width = field(18), height = field(22);
    ASSERT_EQ(*reinterpret_cast<const std::uint16_t*>(bmp.data() + 28), 32);
    const int h = std::abs(height), frame = width / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < width; ++x) {
        const int fx = x % frame;
        if ((fx < size || fx >= frame - size) && (y < size || y >= h - size)) {
          const int row = height > 0 ? h - 1 - y : y;
          std::memset(bmp.data() + offset + (static_cast<size_t>(row) * width + x) * 4, 0, 4);
        }
      }
    std::ofstream(file, std::ios::binary) << bmp;
  }

  using TContains = int(WINAPI*)(HWND, int, int);
  HMODULE fake_ = nullptr;
  TContains contains_ = nullptr;
  std::function<bool()> oldQuery_;
};

TEST_F(ExtBorderBlurTest, ANewSkinsCornersAreLeftOutOfTheBlur) {
  UseExBorderSkin(false);
  MakeForm(classlib::bsSizeable);
  Activate();
  ASSERT_NE(BorderWnd(), nullptr);
  Border()->UpdateExBorders(true, 255);
  ASSERT_TRUE(Border()->BlurBehind());
  const RECT before = RectOf(BorderWnd());
  // The picture's outermost ring is clear black; inside it the shadow shows.
  EXPECT_EQ(contains_(BorderWnd(), 0, 0), 0);
  EXPECT_EQ(contains_(BorderWnd(), 4, 4), 1);
  WriteBlackCornerSkin(L"ExBorderBlack", 8);
  manager_->SetSkinName(L"ExBorderBlack");
  Pump();
  Border()->UpdateExBorders(true, 255);
  const RECT after = RectOf(BorderWnd());
  ASSERT_EQ(after.right - after.left, before.right - before.left);
  ASSERT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_EQ(contains_(BorderWnd(), 4, 4), 0);
  EXPECT_EQ(contains_(BorderWnd(), 10, 10), 1);
}

}  // namespace skin_test
