#ifdef _WIN32
// Button pictures: the alpha image list's renderings (resampled once, then
// cached; damaged items), which image and which frame a button shows in
// each state, and blending only in the normal state.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SkinnedControlFixture.h"
#include "classlib/core/ComponentReader.h"
#include "classlib/graphics/Icon.h"
#include "skin/controls/ButtonGlyph.h"
#include "skin/controls/sAlphaImageList.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "tests/png/core/PngTestFiles.h"
#include "tests/skin/controls/AlphaPngFiles.h"

namespace skin_test {
namespace {

using namespace classlib;
using namespace skin;
using pngtest::Bytes;
using classlib::TButtonLayout;

// The pixel as 0xAARRGGBB.
uint32_t Argb(TBitmap& bmp, int x, int y) { return reinterpret_cast<const uint32_t*>(bmp.ScanLine(y))[x]; }

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

TEST(SkinAlphaImageListRendering, ASmallerPngIsResampledOnceAndThenServedFromTheCache) {
  // Twenty images a round, and the best of five rounds with fresh lists, so
  // that one slow moment of a busy machine does not decide.
  constexpr int kImages = 20;
  std::unique_ptr<TsAlphaImageList> list;
  std::vector<std::unique_ptr<TBitmap>> first(kImages), second(kImages);
  double bestRatio = 0, firstSeconds = 0, cachedSeconds = 0;
  for (int round = 0; round < 5; ++round) {
    list.reset(New<TsAlphaImageList>(nullptr));
    list->SetSize(24, 24);
    for (int i = 0; i < kImages; ++i)
      ASSERT_EQ(AddPng(*list, SolidPng(16, 16, 0x3060C0 + static_cast<uint32_t>(i))), i);
    for (int i = 0; i < kImages; ++i) {
      first[i] = std::make_unique<TBitmap>();
      second[i] = std::make_unique<TBitmap>();
      second[i]->SetPixelFormat(pf32bit);
      second[i]->SetSize(24, 24);
    }
    LARGE_INTEGER t0, t1, t2;
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < kImages; ++i) ASSERT_TRUE(list->GetBitmap32(i, first[i].get()));
    QueryPerformanceCounter(&t1);
    for (int i = 0; i < kImages; ++i) ASSERT_TRUE(list->GetBitmap32(i, second[i].get()));
    QueryPerformanceCounter(&t2);
    const double ratio = Seconds(t0, t1) / std::max(Seconds(t1, t2), 1e-9);
    if (ratio > bestRatio) {
      bestRatio = ratio;
      firstSeconds = Seconds(t0, t1);
      cachedSeconds = Seconds(t1, t2);
    }
  }
  EXPECT_GE(bestRatio, 10.0) << firstSeconds << " s then " << cachedSeconds << " s";
  ASSERT_EQ(first[0]->Width(), 24);
  ASSERT_EQ(first[0]->Height(), 24);
  EXPECT_EQ(Argb(*first[5], 12, 12), 0xFF3060C5u);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(Argb(*second[5], x, y), Argb(*first[5], x, y)) << x << "," << y;
  // Outside the list, or without a bitmap: nothing.
  EXPECT_FALSE(list->GetBitmap32(kImages, first[0].get()));
  EXPECT_FALSE(list->GetBitmap32(-1, first[0].get()));
  EXPECT_FALSE(list->GetBitmap32(0, nullptr));
}

// With the items kept, a change that leaves the system list holding all of
// them tells nobody, and one that leaves it behind them builds it again and
// tells the list's users once. Without kept items every change is told, and
// an image with no alpha at all becomes opaque but for the key colour.
TEST(SkinAlphaImageListChanges, AListBehindItsItemsIsBuiltAgainAndWithoutThemImagesWithoutAlphaGetOpaque) {
  std::unique_ptr<TsAlphaImageList> list(New<TsAlphaImageList>(nullptr));
  list->SetSize(8, 8);
  for (uint32_t rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu}) AddPng(*list, SolidPng(8, 8, rgb));
  int told = 0;
  TChangeLink link;
  link.SetOnChange([&](TObject*) { ++told; });
  list->RegisterChanges(&link);
  TBitmap image;
  list->Clear();
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(told, 1);
  list->Delete(2);
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(told, 2);
  ASSERT_TRUE(list->GetBitmap32(2, &image));
  EXPECT_EQ(Argb(image, 4, 4), 0xFF0000FFu);  // the blue one again, from its file
  list->SetBlendColor(clRed);  // the list is whole: nothing to tell
  EXPECT_EQ(told, 2);
  list->UnRegisterChanges(&link);

  std::unique_ptr<TsAlphaImageList> plain(New<TsAlphaImageList>(nullptr));
  plain->SetSize(8, 8);
  plain->SetKeepItems(false);
  AddPng(*plain, SolidPng(8, 8, 0xFF0000u));
  EXPECT_EQ(plain->Items()->Count(), 0);  // the file is not kept
  EXPECT_EQ(plain->Count(), 1);
  plain->RegisterChanges(&link);
  // An image with no alpha at all: colours, and the key colour in one corner.
  TBitmap noAlpha;
  FillGlyph(noAlpha, 8, 8, 0x0000A000u);
  reinterpret_cast<uint32_t*>(noAlpha.ScanLine(0))[0] = 0x00FF00FFu;
  ASSERT_EQ(plain->Add(&noAlpha, nullptr), 1);
  EXPECT_EQ(told, 3);
  EXPECT_EQ(plain->Count(), 2);
  TBitmap shown;
  ASSERT_TRUE(plain->GetBitmap32(1, &shown));
  EXPECT_EQ(Argb(shown, 4, 4), 0xFF00A000u);
  EXPECT_EQ(Argb(shown, 0, 0) >> 24, 0u);
  plain->UnRegisterChanges(&link);
}

std::wstring Hex(const Bytes& bytes) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring out;
  for (uint8_t b : bytes) out += {kHex[b >> 4], kHex[b & 15]};
  return out;
}

TEST(SkinAlphaImageListRendering, ADamagedItemLeavesABlankImageAndTheLaterImagesInPlace) {
  RegisterSkinControlsClasses();
  const std::wstring text = L"object List: TsAlphaImageList\n  Width = 8\n  Height = 8\n  Items = <\n"
                            L"    item\n      ImgData = {" + Hex(SolidPng(8, 8, 0xFF0000)) + L"}\n    end\n"
                            L"    item\n      ImgData = {89504E470D0A1A0A0000DEADBEEF}\n    end\n"
                            L"    item\n      ImgData = {" + Hex(SolidPng(8, 8, 0x0000FF)) + L"}\n    end>\nend\n";
  std::unique_ptr<TComponent> root(CreateComponentFromText(text, nullptr));
  auto& list = dynamic_cast<TsAlphaImageList&>(*root);
  ASSERT_EQ(list.Count(), 3);
  TBitmap image;
  ASSERT_TRUE(list.GetBitmap32(0, &image));
  EXPECT_EQ(Argb(image, 4, 4), 0xFFFF0000u);
  ASSERT_TRUE(list.GetBitmap32(1, &image));
  EXPECT_EQ(Argb(image, 4, 4) >> 24, 0u);
  ASSERT_TRUE(list.GetBitmap32(2, &image));
  EXPECT_EQ(Argb(image, 4, 4), 0xFF0000FFu);
  // Still usable: a new image goes to the end.
  EXPECT_EQ(AddPng(list, SolidPng(8, 8, 0x00FF00)), 3);
  ASSERT_TRUE(list.GetBitmap32(2, &image));
  EXPECT_EQ(Argb(image, 4, 4), 0xFF0000FFu);
}

TEST(SkinAlphaImageListRendering, AssignBringsTheFilesAlongAndNilDropsTheSystemList) {
  std::unique_ptr<TsAlphaImageList> from(New<TsAlphaImageList>(nullptr)), to(New<TsAlphaImageList>(nullptr));
  from->SetSize(8, 8);
  AddPng(*from, SolidPng(8, 8, 0x102030));
  to->Assign(from.get());
  ASSERT_EQ(to->Count(), 1);
  ASSERT_EQ(to->Items()->Count(), 1);
  EXPECT_EQ(to->Items()->Items(0)->ImgData().Bytes(), from->Items()->Items(0)->ImgData().Bytes());
  TBitmap image;
  ASSERT_TRUE(to->GetBitmap32(0, &image));
  EXPECT_EQ(Argb(image, 1, 1), 0xFF102030u);
  to->Assign(nullptr);
  EXPECT_FALSE(to->HandleAllocated());
}

TEST(SkinAlphaImageListRendering, DrawingWithNoGlyphCountDrawsTheWholeImage) {
  std::unique_ptr<TsAlphaImageList> list(New<TsAlphaImageList>(nullptr));
  list->SetSize(8, 8);
  AddPng(*list, SolidPng(8, 8, 0x00FF00));
  for (const int numGlyphs : {0, 1}) {
    TBitmap target;
    FillGlyph(target, 10, 10, 0xFF000000);
    DrawImageToBitmap(list.get(), 0, &target, 1, 1, false, numGlyphs, 0, clNone, 0);
    EXPECT_EQ(Argb(target, 8, 8) & 0xFFFFFF, 0x00FE00u) << numGlyphs;
    EXPECT_EQ(Argb(target, 9, 9) & 0xFFFFFF, 0u) << numGlyphs;
  }
}

// A 16 x 16 ICO file: opaque red with a one-pixel rim of red at half alpha.
void WriteRimmedIconFile(TMemoryStream& file) {
  TBitmap colour;
  FillGlyph(colour, 16, 16, 0xFFFF0000u);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (x == 0 || y == 0 || x == 15 || y == 15) reinterpret_cast<uint32_t*>(colour.ScanLine(y))[x] = 0x80FF0000u;
  TBitmap mask;
  mask.SetPixelFormat(pf1bit);
  mask.SetSize(16, 16);
  for (int y = 0; y < 16; ++y) std::fill_n(mask.ScanLine(y), 2, uint8_t{0});  // the alpha decides
  ICONINFO info{TRUE, 0, 0, mask.Handle(), colour.Handle()};
  TIcon icon;
  icon.SetHandle(CreateIconIndirect(&info));
  icon.SaveToStream(file);
  file.SetPosition(0);
}

// An icon item is drawn with its own straight colours: over white its half
// transparent rim keeps full red and takes half the white,
// ((s - d) x 128 + d x 256) shr 8 = 255, 127, 127, not the darker red of
// colours weighed by their alpha twice.
TEST(SkinAlphaImageListRendering, AnIconItemsHalfTransparentRimIsDrawnAsItIs) {
  std::unique_ptr<TsAlphaImageList> list(New<TsAlphaImageList>(nullptr));
  list->SetSize(16, 16);
  TMemoryStream file;
  WriteRimmedIconFile(file);
  ASSERT_EQ(list->AddImageFile(file, ifICO), 0);
  TBitmap image;
  ASSERT_TRUE(list->GetBitmap32(0, &image));
  EXPECT_EQ(Argb(image, 0, 8), 0x80FF0000u);
  EXPECT_EQ(Argb(image, 8, 8), 0xFFFF0000u);
  TBitmap target;
  FillGlyph(target, 16, 16, 0xFFFFFFFFu);
  DrawImageToBitmap(list.get(), 0, &target, 0, 0, false, 1, 0, clNone, 0);
  EXPECT_EQ(Argb(target, 0, 8) & 0xFFFFFF, 0xFF7F7Fu);
  EXPECT_EQ(Argb(target, 8, 0) & 0xFFFFFF, 0xFF7F7Fu);
  EXPECT_EQ(Argb(target, 8, 8) & 0xFFFFFF, 0xFF0000u);
  TBitmap listed;
  FillGlyph(listed, 16, 16, 0xFFFFFFFFu);
  list->Draw(*listed.Canvas(), 0, 0, 0, true);
  GdiFlush();
  EXPECT_EQ(Argb(listed, 0, 8) & 0xFFFFFF, 0xFF7F7Fu);
  EXPECT_EQ(Argb(listed, 8, 8) & 0xFFFFFF, 0xFF0000u);
}

// Classic icons keep their shape in the AND mask, not in alpha: 16 x 16,
// a ring two pixels wide masked out (its colour bits black), inside the
// left half kColourLeft and the right half kColourRight.
constexpr uint32_t kColourLeft = 0x2060C0, kColourRight = 0xC04020;
bool InRing(int x, int y) { return x < 2 || y < 2 || x > 13 || y > 13; }

// The AND mask as a 1-bit bitmap (rows of two bytes, top-down).
std::vector<uint8_t> RingMaskRows() {
  std::vector<uint8_t> rows(16 * 2, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (InRing(x, y)) rows[y * 2 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return rows;
}

// With 24-bit colour bits, made by CreateIconIndirect.
HICON Classic24BitIcon() {
  TBitmap colour;
  colour.SetPixelFormat(pf24bit);
  colour.SetSize(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t rgb = InRing(x, y) ? 0 : x < 8 ? kColourLeft : kColourRight;
      uint8_t* p = colour.ScanLine(y) + x * 3;
      p[0] = static_cast<uint8_t>(rgb), p[1] = static_cast<uint8_t>(rgb >> 8), p[2] = static_cast<uint8_t>(rgb >> 16);
    }
  const std::vector<uint8_t> rows = RingMaskRows();
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, rows.data());
  ICONINFO info{TRUE, 0, 0, mask, colour.Handle()};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  return icon;
}

// Without colour bits: the mask is twice as high, the AND half above the
// XOR half, whose set bits are white. The inside: white left, black right.
HICON MonochromeIcon() {
  std::vector<uint8_t> rows = RingMaskRows();
  for (int y = 0; y < 16; ++y) rows.insert(rows.end(), {static_cast<uint8_t>(InRing(8, y) ? 0 : 0x3F), 0});
  HBITMAP mask = CreateBitmap(16, 32, 1, 1, rows.data());
  ICONINFO info{TRUE, 0, 0, mask, nullptr};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  return icon;
}

// An ICO file of one 4-bit image (palette index 1 kColourLeft, 2
// kColourRight, 0 black), rows bottom-up as the format keeps them.
Bytes Classic4BitIcoFile() {
  Bytes file;
  const auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) file.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const uint32_t imageBytes = 40 + 16 * 4 + 16 * 8 + 16 * 4;
  put(0, 2), put(1, 2), put(1, 2);                   // directory: one icon
  put(16, 1), put(16, 1), put(16, 1), put(0, 1);     // 16 x 16, 16 colours
  put(1, 2), put(4, 2), put(imageBytes, 4), put(22, 4);
  put(40, 4), put(16, 4), put(32, 4), put(1, 2), put(4, 2);  // colour and mask halves
  for (int i = 0; i < 6; ++i) put(0, 4);
  for (int i = 0; i < 16; ++i) put(i == 1 ? kColourLeft : i == 2 ? kColourRight : 0, 4);  // 0x00RRGGBB as RGBQUAD
  for (int y = 15; y >= 0; --y)
    for (int x = 0; x < 16; x += 2) {
      const auto index = [&](int px) { return InRing(px, y) ? 0 : px < 8 ? 1 : 2; };
      put(static_cast<uint32_t>(index(x) << 4 | index(x + 1)), 1);
    }
  const std::vector<uint8_t> rows = RingMaskRows();
  for (int y = 15; y >= 0; --y) put(rows[y * 2], 1), put(rows[y * 2 + 1], 1), put(0, 2);
  return file;
}

// A classic icon in the list is transparent where its mask says so and
// opaque in its own colours elsewhere: in the list's image, drawn by the
// alpha drawing the buttons use, and drawn by the list itself.
TEST(SkinAlphaImageListRendering, AClassicIconsMaskedPixelsShowTheBackground) {
  constexpr uint32_t kBackground = 0xC0FFC0;  // neither black nor white
  struct Case {
    const char* name;
    std::function<int(TsAlphaImageList&)> add;
    uint32_t left, right;
  } cases[] = {
      {"24-bit colour bits",
       [](TsAlphaImageList& list) {
         TIcon icon;
         icon.SetHandle(Classic24BitIcon());
         return list.AddGraphic(icon);
       },
       kColourLeft, kColourRight},
      {"24-bit, kept as an item",
       [](TsAlphaImageList& list) {
         TIcon icon;
         icon.SetHandle(Classic24BitIcon());
         TMemoryStream file;
         icon.SaveToStream(file);  // 32-bit colour bits, every alpha 0
         file.SetPosition(0);
         return list.AddImageFile(file, ifICO);
       },
       kColourLeft, kColourRight},
      {"4-bit ICO file",
       [](TsAlphaImageList& list) {
         TMemoryStream file;
         FillStream(file, Classic4BitIcoFile());
         return list.AddImageFile(file, ifICO);
       },
       kColourLeft, kColourRight},
      {"monochrome",
       [](TsAlphaImageList& list) {
         TIcon icon;
         icon.SetHandle(MonochromeIcon());
         return list.AddGraphic(icon);
       },
       0xFFFFFF, 0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TsAlphaImageList> list(New<TsAlphaImageList>(nullptr));
    list->SetSize(16, 16);
    ASSERT_EQ(c.add(*list), 0);
    TBitmap image;
    ASSERT_TRUE(list->GetBitmap32(0, &image));
    EXPECT_EQ(Argb(image, 0, 0) >> 24, 0u);
    EXPECT_EQ(Argb(image, 1, 8) >> 24, 0u);
    EXPECT_EQ(Argb(image, 4, 8), 0xFF000000u | c.left);
    EXPECT_EQ(Argb(image, 11, 8), 0xFF000000u | c.right);
    TBitmap target;
    FillGlyph(target, 16, 16, 0xFF000000u | kBackground);
    DrawImageToBitmap(list.get(), 0, &target, 0, 0, false, 1, 0, clNone, 0);
    TBitmap listed;
    FillGlyph(listed, 16, 16, 0xFF000000u | kBackground);
    list->Draw(*listed.Canvas(), 0, 0, 0, true);
    GdiFlush();
    for (TBitmap* drawn : {&target, &listed}) {
      EXPECT_EQ(Argb(*drawn, 0, 0) & 0xFFFFFF, kBackground);
      EXPECT_EQ(Argb(*drawn, 1, 8) & 0xFFFFFF, kBackground);
      EXPECT_EQ(Argb(*drawn, 8, 14) & 0xFFFFFF, kBackground);
      // The alpha copy weighs an opaque pixel 255/256: one less at most.
      EXPECT_COLOUR_NEAR(Argb(*drawn, 4, 8) & 0xFFFFFF, c.left, 1);
      EXPECT_COLOUR_NEAR(Argb(*drawn, 11, 8) & 0xFFFFFF, c.right, 1);
    }
  }
}

TEST(SkinAlphaImageListRendering, AlphaFixUpKeysTheBottomLeftColourOnlyWhenNoPixelHasAlpha) {
  struct Case {
    uint32_t corner, other;
    uint32_t expectedCorner, expectedOther;
  } cases[] = {
      {0x00FF00FF, 0x00123456, 0x00FF00FF, 0xFF123456},  // no alpha anywhere: the corner colour is clear
      {0x00FF00FF, 0x80123456, 0x00FF00FF, 0x80123456},  // some alpha: left as it is
  };
  for (const Case& c : cases) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf32bit);
    bmp.SetSize(3, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) reinterpret_cast<uint32_t*>(bmp.ScanLine(y))[x] = c.other;
    reinterpret_cast<uint32_t*>(bmp.ScanLine(1))[0] = c.corner;
    reinterpret_cast<uint32_t*>(bmp.ScanLine(0))[2] = c.corner;
    FixAlpha(&bmp);
    EXPECT_EQ(Argb(bmp, 0, 1), c.expectedCorner);
    EXPECT_EQ(Argb(bmp, 2, 0), c.expectedCorner);
    EXPECT_EQ(Argb(bmp, 1, 0), c.expectedOther);
  }
}

TEST(SkinButtonImages, EachStateTakesItsImageAndFallsBackToTheNormalOne) {
  const std::array<int, 5> indexes{0, 99, 2, -1, 3};  // normal, hot, pressed, selected, disabled
  struct Case {
    bool enabled;
    int state;
    bool focused;
    int expected;
  } cases[] = {
      {true, 0, false, 0},  {true, 1, false, 0},  // hot index out of range
      {true, 2, false, 2},  {true, 2, true, 2},   // pressed wins over focus
      {true, 0, true, 0},   {true, 3, false, 0},  // selected unset
      {false, 2, true, 3},                        // disabled wins over everything
  };
  for (const Case& c : cases) {
    const int state = PushButtonImageState(c.enabled, c.state, c.focused);
    EXPECT_EQ(PushButtonImageIndex(indexes, state, 4), c.expected) << c.enabled << c.state << c.focused;
  }
}

class SkinButtonGlyphTest : public SkinnedControlFixture {
 protected:
  void SetUp() override {
    SkinnedControlFixture::SetUp();
    images_ = classlib::New<TsAlphaImageList>(form_.get());
    images_->SetSize(24, 24);
    for (uint32_t rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u}) AddPng(*images_, SolidPng(24, 24, rgb));
    ShowForm();
  }
  // Buttons here change their look at once.
  template <class T>
  T* AddButton(int width) {
    T* button = Add<T>(nullptr, 20, 20, width, 40);
    button->SetAnimatEvents(paint::TacAnimatEvents{});
    return button;
  }
  static TColor Centre(TsCommonData* skinData, const TRect& r) {
    return CachePixel(skinData, TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // The pixel (0xRRGGBB) at the centre of R where the button's glyph is
  // drawn off the cache onto a white canvas.
  static std::uint32_t DrawnOverWhite(TsBitBtn* button, const TRect& r) {
    TBitmap canvas;
    FillGlyph(canvas, button->Width(), button->Height(), 0xFFFFFFFFu);
    PaintButtonGlyph(button, canvas.Canvas());
    GdiFlush();
    return Argb(canvas, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) & 0xFFFFFF;
  }
  // A "Raport" bit button showing GLYPH, filled opaque red.
  TsBitBtn* AddRedGlyphButton(TBitmap& glyph) {
    FillGlyph(glyph, 10, 10, 0xFFFF0000u);
    auto* button = AddButton<TsBitBtn>(140);
    button->SetCaption(L"Raport");
    button->SetGlyph(&glyph);
    return button;
  }
  TsAlphaImageList* images_ = nullptr;
};

TEST_F(SkinButtonGlyphTest, APushButtonShowsTheImageOfItsStateAndAHotIndexOutOfRangeFallsBack) {
  auto* button = AddButton<TsButton>(160);
  button->SetCaption(L"OK");
  button->SetImages(images_);
  button->SetImageIndex(0);
  button->SetPressedImageIndex(2);
  button->SetHotImageIndex(99);
  button->Repaint();
  EXPECT_COLOUR_NEAR(Centre(button->SkinData(), button->GlyphRect()), clRed, 2);
  button->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(button->CurrentImageIndex(), 0);
  EXPECT_COLOUR_NEAR(Centre(button->SkinData(), button->GlyphRect()), clRed, 2);
  button->SetHotImageIndex(1);
  button->Repaint();
  EXPECT_COLOUR_NEAR(Centre(button->SkinData(), button->GlyphRect()), clLime, 2);
  button->SetDown(true);
  button->Repaint();
  EXPECT_COLOUR_NEAR(Centre(button->SkinData(), button->GlyphRect()), clBlue, 2);
}

TEST_F(SkinButtonGlyphTest, ABitmapButtonsGlyphFrameFollowsItsState) {
  // Four opaque 32-bit frames of 10 x 10: red, green, blue, yellow. Each
  // frame is told by its first column.
  TBitmap glyph;
  glyph.SetPixelFormat(pf32bit);
  glyph.SetSize(40, 10);
  const uint32_t frames[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x) reinterpret_cast<uint32_t*>(glyph.ScanLine(y))[x] = frames[x / 10];
  auto* button = AddButton<TsBitBtn>(140);
  button->SetCaption(L"Raport");
  button->SetGlyph(&glyph);
  struct Case {
    int numGlyphs;
    bool hot, down;
    TColor expected;
  } cases[] = {
      {4, false, false, clRed}, {4, true, false, clLime}, {4, false, true, clBlue},
      {2, false, true, clBlue},  // beyond the last frame: the last one (its first column blue)
      {1, true, false, clRed},
  };
  for (const Case& c : cases) {
    button->SetNumGlyphs(c.numGlyphs);
    button->Perform(c.hot ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0);
    button->SetDown(c.down);
    button->SkinData()->Invalidate(true);
    const TRect r = button->GlyphRect();
    EXPECT_COLOUR_NEAR(CachePixel(button->SkinData(), TPoint{r.Left + 2, (r.Top + r.Bottom) / 2}), c.expected, 2)
        << c.numGlyphs << " hot " << c.hot << " down " << c.down;
  }
}

TEST_F(SkinButtonGlyphTest, BlendLightensTheImageOnlyInTheNormalState) {
  auto* button = AddButton<TsBitBtn>(140);
  button->SetCaption(L"Dokument");
  button->SetImages(images_);
  button->SetImageIndex(0);
  button->SetBlend(150);
  EXPECT_EQ(button->Blend(), 100);
  button->SetBlend(-5);
  EXPECT_EQ(button->Blend(), 0);
  button->SetBlend(60);
  button->SkinData()->Invalidate(true);
  const TColor normal = Centre(button->SkinData(), button->GlyphRect());
  EXPECT_GT(ChannelDistance(normal, clRed), 40);
  EXPECT_GT(GetGValue(normal), 0);
  button->Perform(CM_MOUSEENTER, 0, 0);
  button->SkinData()->Invalidate(true);
  EXPECT_COLOUR_NEAR(Centre(button->SkinData(), button->GlyphRect()), clRed, 2);
  button->SetDown(true);
  EXPECT_COLOUR_NEAR(Centre(button->SkinData(), button->GlyphRect()), clRed, 2);
}

// Drawn onto another canvas than the cache, a 32-bit glyph is blended by its
// alpha; a greyed one is made grey first (the mean of its channels), not
// tinted toward the face colour, and its transparency lowers its alpha.
TEST_F(SkinButtonGlyphTest, OffTheCacheAGreyedGlyphIsMadeGreyAndBlendedByItsAlpha) {
  TBitmap glyph;
  auto* button = AddRedGlyphButton(glyph);
  const TRect r = button->GlyphRect();
  const auto drawn = [&] { return DrawnOverWhite(button, r); };
  EXPECT_EQ(drawn(), 0xFF0000u);
  button->SetDisabledGlyphKind(paint::dgGrayed);
  button->SetEnabled(false);
  EXPECT_EQ(drawn(), 0x555555u);  // (255 + 0 + 0) / 3
  // Disabled and blended too: half its alpha over the white canvas.
  button->SetDisabledGlyphKind(paint::dgGrayed | paint::dgBlended);
  const std::uint32_t half = drawn();
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 0xAA, 2);  // midway between 0x55 and 0xFF
  EXPECT_EQ(half & 0xFF, (half >> 8) & 0xFF);
}

// Blend is the picture's transparency wherever it is drawn: off the cache
// too, a Blend of 30 leaves the glyph 70 per cent strong, as on the cache.
TEST_F(SkinButtonGlyphTest, OffTheCacheBlendIsTheGlyphsTransparencyAsOnTheCache) {
  TBitmap glyph;
  auto* button = AddRedGlyphButton(glyph);
  button->SetBlend(30);
  const uint32_t shown = DrawnOverWhite(button, button->GlyphRect());
  EXPECT_EQ((shown >> 16) & 0xFF, 0xFFu);
  EXPECT_NEAR(static_cast<int>(shown & 0xFF), 77, 3);  // 30 per cent of the white: 255 x 0.3
  // On the cache the same glyph lies as strongly over the face (which a
  // wholly transparent glyph shows).
  button->SkinData()->Invalidate(true);
  const TRect laid = button->GlyphRect();  // placed by the cache's layout
  const TColor cached = Centre(button->SkinData(), laid);
  button->SetBlend(100);
  button->SkinData()->Invalidate(true);
  const TColor face = Centre(button->SkinData(), laid);
  EXPECT_NEAR(GetGValue(cached), GetGValue(face) * 3 / 10, 3) << ColourText(cached) << " over " << ColourText(face);
}

// Read right to left, a bitmap button mirrors its layout: the glyph goes to
// the other side and the caption's alignment turns, so that it looks as the
// mirrored settings look read left to right.
TEST_F(SkinButtonGlyphTest, RightToLeftMirrorsTheGlyphsSideAndTheCaptionsAlignment) {
  TBitmap glyph;
  FillGlyph(glyph, 16, 16, 0xFFFF0000u);  // opaque red
  const auto make = [&](int top, TBiDiMode mode, TButtonLayout layout, TAlignment text) {
    auto* button = Add<TsBitBtn>(nullptr, 20, top, 160, 48);
    button->SetAnimatEvents(paint::TacAnimatEvents{});
    button->SetGlyph(&glyph);
    button->SetCaption(L"Raport\nA");  // two lines: the short one shows the alignment
    button->SetBiDiMode(mode);
    button->SetLayout(layout);
    button->SetTextAlignment(text);
    button->SkinData()->Invalidate(true);
    return button;
  };
  TsBitBtn* rtl = make(20, bdRightToLeft, blGlyphLeft, taLeftJustify);
  TsBitBtn* ltr = make(80, bdLeftToRight, blGlyphRight, taRightJustify);
  int redLeft = rtl->Width(), differing = 0;
  for (int y = 0; y < rtl->Height(); ++y)
    for (int x = 0; x < rtl->Width(); ++x) {
      const TColor c = CachePixel(rtl->SkinData(), TPoint{x, y});
      if (c == clRed) redLeft = std::min(redLeft, x);
      if (c != CachePixel(ltr->SkinData(), TPoint{x, y})) ++differing;
    }
  EXPECT_GT(redLeft, rtl->Width() / 2);
  EXPECT_EQ(differing, 0);
}

TEST(SkinPushButtonLayout, CaptionAndGlyphFollowTheStyleAndTheImageAlignment) {
  TPushButtonLayout l;
  l.Width = 200;
  l.Height = 60;
  l.TextSize = TPoint{50, 14};
  struct Case {
    TButtonStyle style;
    bool glyph;
    TImageAlignment alignment;
    TRect caption, image;
    TRect margins{};  // the image's margins: left, top, right, bottom
  } cases[] = {
      // Without images a command link keeps 32 x 32 for the glyph: 32 + 6 + 6.
      {bsCommandLink, false, iaLeft, {44, 6, 194, 20}, {}},
      {bsCommandLink, true, iaLeft, {36, 6, 194, 20}, {6, 6, 30, 30}},
      {bsPushButton, true, iaCenter, {74, 23, 126, 37}, {88, 18, 112, 42}},
      {bsPushButton, true, iaLeft, {30, 23, 194, 37}, {6, 18, 30, 42}},
      {bsPushButton, true, iaRight, {6, 23, 170, 37}, {170, 18, 194, 42}},
      // Image above: the caption centred in the band from 0 + 2 x 6 + 24 down
      // to 60 - 6; below: the caption centred above 60 - (6 + 24).
      {bsPushButton, true, iaTop, {6, 38, 194, 52}, {88, 6, 112, 30}},
      {bsPushButton, true, iaBottom, {6, 8, 194, 22}, {88, 30, 112, 54}},
      // With margins 1, 2, 3, 4: the band from 2 + 12 + 24 = 38 to 54; below,
      // Bottom0 = 60 - (4 + 6 + 24 + 2) = 24 and Top = (24 - 2 - 14) / 2 + 2.
      {bsPushButton, true, iaTop, {6, 39, 194, 53}, {88, 8, 112, 32}, {1, 2, 3, 4}},
      {bsPushButton, true, iaBottom, {6, 6, 194, 20}, {88, 26, 112, 50}, {1, 2, 3, 4}},
      {bsPushButton, false, iaLeft, {74, 23, 126, 37}, {}},
      // A split button lays out in the width left of its arrow part.
      {bsSplitButton, false, iaLeft, {66, 23, 118, 37}, {}},
  };
  for (const Case& c : cases) {
    l.Style = c.style;
    l.HasGlyph = c.glyph;
    l.ImageSize = c.glyph ? TPoint{24, 24} : TPoint{};
    l.Alignment = c.alignment;
    l.MarginLeft = c.margins.Left, l.MarginTop = c.margins.Top;
    l.MarginRight = c.margins.Right, l.MarginBottom = c.margins.Bottom;
    EXPECT_EQ(PushButtonCaptionRect(l), c.caption) << c.style << " " << c.alignment;
    EXPECT_EQ(PushButtonGlyphRect(l), c.image) << c.style << " " << c.alignment;
  }
  l.Style = bsPushButton;
  l.HasGlyph = true;
  l.ImageSize = TPoint{24, 24};
  l.Alignment = iaLeft;
  l.Pressed = true;  // pressed: both move by one pixel
  EXPECT_EQ(PushButtonGlyphRect(l), (TRect{7, 19, 31, 43}));
  EXPECT_EQ(PushButtonCaptionRect(l), (TRect{31, 24, 195, 38}));
}

TEST_F(SkinButtonGlyphTest, ABitmapButtonUsesItsListOnlyForAnIndexInsideIt) {
  auto* button = AddButton<TsBitBtn>(140);
  TBitmap glyph;
  FillGlyph(glyph, 16, 16, 0xFF00FFFF);  // cyan
  button->SetGlyph(&glyph);
  button->SetImages(images_);
  button->SetImageIndex(3);
  EXPECT_TRUE(button->ImageListUsable());
  EXPECT_EQ(button->GlyphSize(), (TPoint{24, 24}));
  button->SetImageIndex(4);  // four images: index 4 is outside, the glyph stands
  EXPECT_FALSE(button->ImageListUsable());
  EXPECT_EQ(button->GlyphSize(), (TPoint{16, 16}));
  button->SkinData()->Invalidate(true);
  EXPECT_COLOUR_NEAR(Centre(button->SkinData(), button->GlyphRect()), static_cast<TColor>(RGB(0, 255, 255)), 2);
  // No caption (or none shown): no text area, whatever the layout.
  for (const TButtonLayout layout : {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom}) {
    button->SetLayout(layout);
    button->SetCaption(L"");
    EXPECT_EQ(button->TextAreaWidth(), 0);
    button->SetCaption(L"Zapisz");
    button->SetShowCaption(false);
    EXPECT_EQ(button->TextAreaWidth(), 0);
    button->SetShowCaption(true);
    EXPECT_GT(button->TextAreaWidth(), 0);
  }
}

TEST_F(SkinButtonGlyphTest, WithDrawOverBorderOffTheBorderLiesOverAGlyphThatFillsTheButton) {
  auto* button = Add<TsBitBtn>(nullptr, 20, 20, 48, 32);
  button->SetAnimatEvents(paint::TacAnimatEvents{});
  TBitmap glyph;
  FillGlyph(glyph, 48, 32, 0xFFFF0000);  // red
  button->SetGlyph(&glyph);
  button->SetMargin(0);
  const TPoint edge{0, 16};  // on the mask's outline, under the glyph
  button->SkinData()->Invalidate(true);
  EXPECT_COLOUR_NEAR(CachePixel(button->SkinData(), edge), clRed, 2);
  button->SetDrawOverBorder(false);
  button->SkinData()->Invalidate(true);
  EXPECT_GT(ChannelDistance(CachePixel(button->SkinData(), edge), clRed), 100)
      << ColourText(CachePixel(button->SkinData(), edge));
}

TEST_F(SkinButtonGlyphTest, ADisabledGlyphWithoutAlphaIsDrawnOpaque) {
  auto* button = AddButton<TsBitBtn>(140);
  TBitmap glyph;
  FillGlyph(glyph, 16, 16, 0x0000FF00);  // green, alpha 0
  reinterpret_cast<uint32_t*>(glyph.ScanLine(15))[0] = 0x00FF00FF;  // the key colour in the corner
  button->SetGlyph(&glyph);
  button->SetEnabled(false);
  button->SkinData()->Invalidate(true);
  const TColor shown = Centre(button->SkinData(), button->GlyphRect());
  EXPECT_GT(GetGValue(shown), GetRValue(shown) + 60) << ColourText(shown);
}

// A glyph whose alpha stays below 255 keeps its translucency while the
// button is enabled: the face shows through it.
TEST_F(SkinButtonGlyphTest, AnEnabledGlyphWithPartialAlphaStaysTranslucent) {
  auto* button = AddButton<TsBitBtn>(140);
  TBitmap glyph;
  FillGlyph(glyph, 16, 16, 0x80FF0000);  // red at half alpha
  button->SetGlyph(&glyph);
  button->SkinData()->Invalidate(true);
  const TColor shown = Centre(button->SkinData(), button->GlyphRect());
  const TColor face = CachePixel(button->SkinData(), TPoint{button->GlyphRect().Left - 3, 20});
  EXPECT_TRUE(StrictlyBetween(shown, clRed, face, 4)) << ColourText(shown) << " over " << ColourText(face);
}

TEST(SkinButtonGlyph, AToolButtonsImageComesFromItsStatesListAtItsPlace) {
  std::unique_ptr<TsAlphaImageList> images(New<TsAlphaImageList>(nullptr)), hot(New<TsAlphaImageList>(nullptr));
  images->SetSize(16, 16);
  hot->SetSize(16, 16);
  AddPng(*images, SolidPng(16, 16, 0xFF0000));
  AddPng(*hot, SolidPng(16, 16, 0x0000FF));
  TToolButtonGlyph button;
  button.Images = images.get();
  button.HotImages = hot.get();
  button.ImageIndex = 0;
  button.ButtonWidth = 40;
  button.ButtonHeight = 30;
  struct Case {
    UINT itemState;
    TPoint topLeft;
    uint32_t colour;
  } cases[] = {
      {0, {13, 7}, 0xFE0000},             // normal: centred, one to the right
      {CDIS_DISABLED, {13, 7}, 0xFE0000},  // disabled alone counts as normal
      {CDIS_HOT, {13, 7}, 0x0000FE},       // hot: the hot list
      {CDIS_SELECTED, {14, 8}, 0x0000FE},  // pressed: one down and right
  };
  for (const Case& c : cases) {
    TBitmap bitmap;
    FillGlyph(bitmap, 40, 30, 0xFF000000);
    PaintToolButtonGlyph(&bitmap, button, c.itemState);
    EXPECT_EQ(Argb(bitmap, c.topLeft.X, c.topLeft.Y) & 0xFFFFFF, c.colour) << c.itemState;
    EXPECT_EQ(Argb(bitmap, c.topLeft.X - 1, c.topLeft.Y) & 0xFFFFFF, 0u) << c.itemState;
  }
  button.ListStyle = true;  // a list-style bar puts the image 5 from the left
  TBitmap bitmap;
  FillGlyph(bitmap, 40, 30, 0xFF000000);
  PaintToolButtonGlyph(&bitmap, button, 0);
  EXPECT_EQ(Argb(bitmap, 5, 7) & 0xFFFFFF, 0xFE0000u);
  EXPECT_EQ(Argb(bitmap, 4, 7) & 0xFFFFFF, 0u);
}

TEST(SkinButtonGlyph, FormClassesTheDialogHookLeavesAlone) {
  EXPECT_TRUE(IsExcludedFormClass(L"TApplication"));
  EXPECT_TRUE(IsExcludedFormClass(L"TfcPopup"));
  EXPECT_FALSE(IsExcludedFormClass(L"TForm1"));
  EXPECT_EQ(ImageListCount(nullptr), 0);
}

}  // namespace
}  // namespace skin_test
#endif
