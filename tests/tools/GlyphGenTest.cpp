// The main window's generated pictures: each decodes at the size its place
// asks for with a real alpha channel, and the composed main window
// description carries them where the form reader looks for them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "classlib/core/FormParser.h"
#include "classlib/core/Stream.h"
#include "png/PngMemoryDecoder.h"
#include "tools/glyphgen/AppIcon.h"
#include "tools/glyphgen/FormComposer.h"
#include "tools/glyphgen/MainWindowPictures.h"
#include "tools/glyphgen/Pictures.h"
#include "tools/glyphgen/Shapes.h"
#include "tests/support/BuiltFiles.h"

namespace {

using namespace glyphgen;

// Drawn once, on the first call, into a function-local static. Every test here shares that one
// set, so the drawing cost is paid once per process.
const TMainWindowPictures& Pictures() {
  static const TMainWindowPictures pictures = DrawMainWindowPictures();
  return pictures;
}

// The stream is rewound to 0 after the write, so the decoder starts at the file's first byte
// rather than after the bytes just written.
png::TPngMemoryImage Decode(const TBytes& file) {
  classlib::TMemoryStream in;
  in.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
  in.SetPosition(0);
  return png::DecodePng(in);
}

// Builds 2 + 4 + 19 = 25 cases, each a picture with the size its place expects, and checks them
// all the same way.
TEST(GlyphGen, EveryPictureIsAnRgbaPngOfItsPlacesSizeWithSeeThroughAndSolidPixels) {
  struct TCase {
    std::string name;
    const TBytes* file;
    uint32_t width, height;
  };
  std::vector<TCase> cases{{"about", &Pictures().AboutGlyphPng, kAboutGlyphSize, kAboutGlyphSize},
                           {"welcome", &Pictures().Welcome, kWelcomeWidth, kWelcomeHeight}};
  // These counts bound the loops below: with a shorter vector, indexing DocumentGlyphs[i] for i <
  // 4 or MenuIcons[i] for i < 19 would run past its end.
  ASSERT_EQ(Pictures().DocumentGlyphs.size(), 4u);
  ASSERT_EQ(Pictures().MenuIcons.size(), 19u);
  for (size_t i = 0; i < 4; ++i)
    cases.push_back({"document " + std::to_string(i), &Pictures().DocumentGlyphs[i], 24, 24});
  for (size_t i = 0; i < 19; ++i) cases.push_back({"menu " + std::to_string(i), &Pictures().MenuIcons[i], 16, 16});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const png::TPngMemoryImage image = Decode(*c.file);
    EXPECT_EQ(image.Header.Width, c.width);
    EXPECT_EQ(image.Header.Height, c.height);
    // In PNG, colour type 6 is truecolour with alpha, and bit depth 8 means one byte per channel.
    EXPECT_EQ(image.Header.ColorType, 6);
    EXPECT_EQ(image.Header.BitDepth, 8);
    const png::TPngImageView& v = image.Pixels->View();
    // Each pixel lands in exactly one bucket: alpha 0 is clear, 255 is solid, and anything between
    // is partial.
    int clear = 0, solid = 0, partial = 0;
    for (uint32_t y = 0; y < v.Height; ++y)
      for (uint32_t x = 0; x < v.Width; ++x) {
        const uint8_t a = v.AlphaRow(y)[x];
        (a == 0 ? clear : a == 255 ? solid : partial)++;
      }
    // A see-through background, a visible body and smoothed edges.
    EXPECT_GT(clear, 0);
    EXPECT_GT(solid, 0);
    EXPECT_GT(partial, 0);
  }
  // No two menu icons are the same picture.
  for (size_t i = 0; i < 19; ++i)
    for (size_t j = i + 1; j < 19; ++j) EXPECT_NE(Pictures().MenuIcons[i], Pictures().MenuIcons[j]) << i << " " << j;
}

// Three rows are checked: top, middle and bottom. In each, alpha is 0 at both ends and below 255
// at the centre, so the bar always shows through. The centre is also stronger than the quarter
// point, so the gleam rises toward the middle.
TEST(GlyphGen, GaugeGleamFadesToNothingAtBothEndsAndNeverHidesTheBar) {
  const png::TPngMemoryImage image = Decode(Pictures().GaugeHighlight);
  ASSERT_EQ(image.Header.Width, static_cast<uint32_t>(kGaugeHighlightWidth));
  ASSERT_EQ(image.Header.Height, static_cast<uint32_t>(kGaugeHighlightHeight));
  ASSERT_EQ(image.Header.ColorType, 6);
  const png::TPngImageView& v = image.Pixels->View();
  for (uint32_t y : {0u, v.Height / 2, v.Height - 1}) {
    SCOPED_TRACE(y);
    const uint8_t* alpha = v.AlphaRow(y);
    EXPECT_EQ(alpha[0], 0);
    EXPECT_EQ(alpha[v.Width - 1], 0);
    EXPECT_GT(alpha[v.Width / 2], 60);
    EXPECT_LT(alpha[v.Width / 2], 255);
    EXPECT_GT(alpha[v.Width / 2], alpha[v.Width / 4]);
  }
  // Stronger near the top edge than the bottom one.
  EXPECT_GT(v.AlphaRow(0)[v.Width / 2], v.AlphaRow(v.Height - 1)[v.Width / 2]);
}

// A TSdf gives a signed distance that is negative inside. For the square 0..10, (5,5) lies 5 from
// every edge, giving -5, and (12,5) lies 2 right of x = 10, giving +2; both corner orders must
// agree.
TEST(GlyphGen, ShapesAreNegativeInsideWhicheverWayTheirCornersRun) {
  const TSdf clockwise = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const TSdf counter = Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  for (const TSdf& square : {clockwise, counter}) {
    EXPECT_NEAR(square(5, 5), -5, 1e-4);
    EXPECT_NEAR(square(12, 5), 2, 1e-4);
  }
  // A quarter arc from right (0) to bottom (90), clockwise on screen.
  const TSdf arc = Arc(0, 0, 10, 0, 90, 1);
  // (7.07, 7.07) is at radius 10 and 45 degrees, on the arc itself.
  EXPECT_LT(arc(7.07f, 7.07f), 0);
  EXPECT_GT(arc(-7.07f, -7.07f), 5);
  // The nearest arc point is the end (10,0), 3 away; less the last argument, 1, acting as a
  // half-width, that gives 2.
  EXPECT_NEAR(arc(10, -3), 2, 1e-4);  // beyond the round end at (10, 0)
  // Turning the square 90 degrees about its own centre (5,5) maps it onto itself, so the centre
  // still reads -5.
  EXPECT_NEAR(Turned(clockwise, 5, 5, 90)(5, 5), -5, 1e-4);
}

// Reads in binary, so bytes come back untranslated. A missing file gives an empty string, which
// the caller asserts against.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Depth-first: a child's whole subtree is searched before its next sibling, and the first match in
// that order wins. The parent itself is never compared, and nullptr means no match anywhere below
// it.
const classlib::TFormObject* Child(const classlib::TFormObject& parent, const std::wstring& name) {
  for (const classlib::TFormObject& child : parent.Children) {
    if (child.Name == name) return &child;
    if (const classlib::TFormObject* found = Child(child, name)) return found;
  }
  return nullptr;
}

// Returns the first property of that name as a pointer into the object's own vector, valid while
// the object lives; nullptr if none.
const classlib::TFormValue* Property(const classlib::TFormObject& object, const std::wstring& name) {
  for (const classlib::TFormProperty& p : object.Properties)
    if (p.Name == name) return &p.Value;
  return nullptr;
}

TEST(GlyphGen, TheComposedMainWindowHoldsEveryPictureWhereTheReaderTakesIt) {
  const std::string source = ReadFile(std::string(testfiles::SourceDir()) + "/app/forms/TForm1.txt");
  ASSERT_FALSE(source.empty());
  // Arbitrary bytes: the test only checks that they come back unchanged from the parsed form.
  const TBytes skin{'A', 'S', 'z', 'f', 0, 1, 2, 0xFF};
  const classlib::TFormObject form = classlib::ParseFormBytes(ComposeMainWindowForm(source, Pictures(), skin));

  // The skin manager keeps the packed skin under the name it selects.
  const classlib::TFormValue* skins = Property(*Child(form, L"sSkinManager1"), L"InternalSkins");
  ASSERT_NE(skins, nullptr);
  ASSERT_EQ(skins->Items.size(), 1u);
  ASSERT_EQ(skins->Items[0].Properties.size(), 2u);
  // The first item property holds the skin's name and the second its packed bytes.
  EXPECT_EQ(skins->Items[0].Properties[0].Value.Text, L"Tessarilo");
  EXPECT_EQ(skins->Items[0].Properties[1].Name, L"Data");
  EXPECT_EQ(skins->Items[0].Properties[1].Value.Bytes, skin);

  const std::pair<std::wstring, const std::vector<TBytes>*> lists[] = {
      {L"sAlphaImageList1", &Pictures().DocumentGlyphs}, {L"sAlphaImageList2", &Pictures().MenuIcons}};
  // Each image list must hold its generated vector's files in order, one ImgData property per
  // item.
  for (const auto& [name, files] : lists) {
    const classlib::TFormObject* list = Child(form, name);
    ASSERT_NE(list, nullptr);
    const classlib::TFormValue* items = Property(*list, L"Items");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Items.size(), files->size());
    for (size_t i = 0; i < files->size(); ++i) {
      ASSERT_EQ(items->Items[i].Properties.size(), 1u);
      EXPECT_EQ(items->Items[i].Properties[0].Name, L"ImgData");
      EXPECT_EQ(items->Items[i].Properties[0].Value.Bytes, (*files)[i]);
    }
  }

  // A picture stores its graphic's class name, then the file as a sized block.
  const classlib::TFormValue* picture = Property(*Child(form, L"Image2"), L"Picture.Data");
  ASSERT_NE(picture, nullptr);
  const std::vector<uint8_t>& data = picture->Bytes;
  // Layout is a length byte, the class name, a little-endian 32-bit size, then the file. With
  // "TPNGGraphic" (11 characters), data[0] is 11, the size sits in bytes 12..15 and the file
  // starts at 16, hence more than 15 bytes.
  ASSERT_GT(data.size(), 15u);
  EXPECT_EQ(std::string(data.begin() + 1, data.begin() + 1 + data[0]), "TPNGGraphic");
  const size_t at = 1 + data[0];
  const uint32_t size = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t{data[at + 3]} << 24;
  EXPECT_EQ(size, Pictures().WelcomeBmp.size());
  EXPECT_EQ(TBytes(data.begin() + at + 4, data.end()), Pictures().WelcomeBmp);

  // The about button's glyph: a 32-bit BMP of the glyph's size in a sized block.
  const classlib::TFormValue* glyph = Property(*Child(form, L"sBitBtn1"), L"Glyph.Data");
  ASSERT_NE(glyph, nullptr);
  const std::vector<uint8_t>& bmp = glyph->Bytes;
  // A 4-byte size comes first, then the BMP file with its 14-byte file header and 40-byte info
  // header (54). The width is at file offset 18 and bits per pixel at 28. Only the width's low
  // byte is compared.
  ASSERT_GT(bmp.size(), 4u + 54u);
  EXPECT_EQ(bmp[4], 'B');
  EXPECT_EQ(bmp[5], 'M');
  EXPECT_EQ(bmp[4 + 18], kAboutGlyphSize);  // width, little-endian
  EXPECT_EQ(bmp[4 + 28], 32);               // bits per pixel
}

// A line whose only content is %A% is replaced by A's lines, keeping the placeholder's indent (4
// spaces here) and its \r\n endings. A placeholder with no entry (B) throws, and so does an entry
// whose placeholder never appears.
TEST(GlyphGen, ComposingRefusesAPlaceWithoutPictureAndAPictureWithoutPlace) {
  const std::map<std::string, TLines> one{{"A", {"X = 1", "Y = 2"}}};
  EXPECT_EQ(ComposeForm("object F: TF\r\n    %A%\r\nend\r\n", one), "object F: TF\r\n    X = 1\r\n    Y = 2\r\nend\r\n");
  EXPECT_THROW(ComposeForm("object F: TF\n  %B%\nend\n", one), std::runtime_error);
  EXPECT_THROW(ComposeForm("object F: TF\nend\n", one), std::runtime_error);
  // Percent signs inside values are left alone.
  EXPECT_EQ(ComposeForm("  Caption = '%A%'\n  %A%\n", one), "  Caption = '%A%'\n  X = 1\n  Y = 2\n");
}

}  // namespace

namespace {

// Reads a little-endian 32-bit value. The top byte is widened to uint32_t before the 24-bit shift,
// so a byte of 0x80 or more does not land in an int's sign bit.
uint32_t U32At(const TBytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

// The program's icon file: one directory entry per size, 32-bit images whose
// alpha keeps a see-through background, an AND mask that agrees with the
// alpha, and the 256-pixel image as PNG.
TEST(GlyphGen, TheProgramIconHoldsTheWatchAtFourSizesWithAlpha) {
  const TBytes ico = Pictures().AppIcon;
  // The ICO header is reserved (2), type (2) and count (2), followed by one 16-byte entry per
  // image: 6 + 4 * 16 = 70 bytes at least.
  ASSERT_GE(ico.size(), 6u + 4 * 16);
  EXPECT_EQ(ico[2] | ico[3] << 8, 1);  // icon, not cursor
  ASSERT_EQ(ico[4] | ico[5] << 8, 4);
  for (size_t i = 0; i < kAppIconSizes.size(); ++i) {
    const int side = kAppIconSizes[i];
    SCOPED_TRACE(side);
    const size_t entry = 6 + 16 * i;
    // In an ICO entry, a width or height byte of 0 stands for 256.
    EXPECT_EQ(ico[entry], side == 256 ? 0 : side);
    EXPECT_EQ(ico[entry + 1], side == 256 ? 0 : side);
    EXPECT_EQ(ico[entry + 6] | ico[entry + 7] << 8, 32);
    const uint32_t size = U32At(ico, entry + 8), offset = U32At(ico, entry + 12);
    // Summed in 64 bits so that offset plus size cannot wrap past the file's end.
    ASSERT_LE(uint64_t{offset} + size, ico.size());
    const TBytes image(ico.begin() + offset, ico.begin() + offset + size);
    const skingen::TLayer drawn = AppIconPicture(side);
    if (side == 256) {
      const png::TPngMemoryImage png = Decode(image);
      EXPECT_EQ(png.Header.Width, 256u);
      EXPECT_EQ(png.Header.ColorType, 6);
      EXPECT_EQ(png.Pixels->View().AlphaRow(0)[0], 0);  // a corner is see-through
      EXPECT_EQ(png.Pixels->View().AlphaRow(128)[128], 255);
      continue;
    }
    // A 40-byte info header, then the width. The height is doubled because the colour rows and the
    // AND mask rows are stacked; byte 14 is bits per pixel.
    ASSERT_EQ(U32At(image, 0), 40u);
    EXPECT_EQ(U32At(image, 4), static_cast<uint32_t>(side));
    EXPECT_EQ(U32At(image, 8), static_cast<uint32_t>(2 * side));  // colour and mask
    EXPECT_EQ(image[14], 32);
    // Mask rows hold 1 bit per pixel, padded to 4 bytes: side 16 gives (16+31)/32*4 = 4 bytes, and
    // side 48 gives 8.
    const size_t maskStride = (side + 31) / 32 * 4;
    // For side 16 this is 40 + 16*16*4 + 4*16 = 1128 bytes.
    ASSERT_EQ(image.size(), 40 + size_t(side) * side * 4 + maskStride * side);
    int clear = 0, solid = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        // Rows run bottom-up in both the colour part and the mask.
        const size_t row = size_t(side - 1 - y);
        const uint8_t alpha = image[40 + (row * side + x) * 4 + 3];
        // Mask bits run from the most significant bit first: pixel x is in byte x/8, under bit
        // 0x80 >> (x % 8).
        const bool masked = image[40 + size_t(side) * side * 4 + row * maskStride + x / 8] & (0x80 >> (x % 8));
        EXPECT_EQ(masked, alpha == 0) << x << "," << y;
        // The drawn alpha lies in 0..1; scaled to 255, the stored byte must be its rounding,
        // within 0.5.
        EXPECT_NEAR(alpha, drawn.At(x, y).a * 255, 0.5) << x << "," << y;
        if (alpha == 0) ++clear;
        if (alpha == 255) ++solid;
      }
    EXPECT_GT(clear, 0);
    EXPECT_GT(solid, side * side / 4);
    // The centre is the dial's hub, drawn opaque.
    EXPECT_EQ(image[40 + (size_t(side / 2) * side + side / 2) * 4 + 3], 255);
  }
  // A layer built as TLayer(16, 8) makes EncodeIco throw invalid_argument.
  EXPECT_THROW(EncodeIco({skingen::TLayer(16, 8)}), std::invalid_argument);
}

}  // namespace
