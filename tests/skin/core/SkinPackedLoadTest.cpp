// A skin loaded from an unpacked container: the description from its
// "Options.dat" entry, the images from its other entries.
#include <gtest/gtest.h>

#include "skin/core/PackedSkin.h"
#include "skin/core/SkinDataLoad.h"
#include "skin/core/SkinFiles.h"
#include "skin/core/SkinImages.h"
#include "skin/core/SkinLookups.h"
#include "tests/skin/core/PackedSkinBytes.h"
#include "tests/skin/core/SkinTestImages.h"

namespace skin {
namespace {

// The master has the key colour in column 0, so the border mask at (0, 0) gets corner type 1.
// "Glyph.bmp" is stored as the entry "glyph.BMP", which shows names in the container match
// regardless of case.
TEST(SkinPackedLoad, DescriptionAndImagesComeFromTheContainer) {
  const std::string master = testing::Bmp24(40, 20, [](int x, int) { return x == 0 ? 0xFF00FFu : 0x303030u; });
  const std::string options =
      "[GLOBALINFO]\r\nVERSION=8.0\r\nMASTERBITMAP=MASTER.BMP\r\n"
      "[BUTTON]\r\nBORDERSMASK=^0000,0000,0030,0020,0003,0003,0003,0003,3,1,0,0\r\nGLYPHMASK=!Glyph.bmp!1!0!2\r\n";
  // Three entries are packed: the CRLF description, the master bitmap and the glyph bitmap.
  const auto bytes = skintest::Container(3, {skintest::Entry("Options.dat", skintest::Text(options)),
                                             skintest::Entry("Master.bmp", skintest::Text(master)),
                                             skintest::Entry("glyph.BMP", skintest::Text(testing::PlainBmp(8, 8)))});
  auto source = std::make_unique<classlib::TMemoryStream>();
  source->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  auto convertor = std::make_unique<TacSkinConvertor>();
  convertor->SetSource(std::move(source));
  ReadPackedSkin(convertor);
  // Both the convertor and its Options entry are checked before use.
  ASSERT_TRUE(convertor && convertor->Options);

  const auto& text = convertor->Options->Bytes();
  // The description is parsed from the raw bytes of the Options entry. Images come through
  // TsSkinPackedFiles over the same convertor, and the empty settings mean no common sections.
  const auto description =
      TsSkinOptions::FromBytes(L"Options.dat", std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
  const auto skin = LoadSkinModel(description, TsSkinPackedFiles(*convertor), {});
  EXPECT_EQ(skin->MasterBitmap->Width(), 40);
  const int border = FindMaskIndex(*skin, L"BUTTON", L"BORDERSMASK");
  ASSERT_GE(border, 0);
  EXPECT_EQ(skin->Masks[static_cast<std::size_t>(border)].CornerType, 1);
  const int glyph = FindMaskIndex(*skin, L"BUTTON", L"GLYPHMASK");
  ASSERT_GE(glyph, 0);
  EXPECT_EQ(skin->Masks[static_cast<std::size_t>(glyph)].Bmp->Width(), 8);
}

// Images left packed decode as they inflate, to the same pixels as from
// their unpacked bytes: a plain BMP, one whose pixels start inside its
// headers (read again from the entry's start), and one too short for its
// pixels, which raises the same error.
TEST(SkinPackedLoad, ImagesKeptPackedDecodeAsTheirBytesDo) {
  // Each pixel gets a different colour from its x and y, so a shifted or misread row shows.
  const auto color = [](int x, int y) { return 0x10000u * x + 0x100u * y + 0x35u; };
  std::string early = testing::Bmp24(7, 3, color);
  // Byte 10 starts the BMP pixel-data offset. Writing 20 in its low byte moves the pixels into the
  // info header.
  early[10] = 20;  // pixels from byte 20, inside the info header
  const std::string full = testing::Bmp24(7, 3, color);
  const struct {
    const char* what;
    std::string bmp;
  } cases[] = {
      {"plain", testing::Bmp24(61, 33, color)},
      {"32 bits", testing::BmpFile(5, 4, 32, [](int x, int y) { return 0x80000000u + 0x101u * x + 0x10000u * y; })},
      {"pixels inside the headers", early},
      {"truncated", full.substr(0, full.size() - 1)},
  };
  // Each case is first decoded from its unpacked bytes to record the pixels or the error message.
  // The same bytes are then decoded from the packed entry.
  for (const auto& c : cases) {
    std::wstring expectedError;
    std::shared_ptr<bmp32::TCustomBitmap32> expected;
    try {
      expected = DecodeSkinBitmap(c.bmp);
    } catch (const ESkinImageError& e) {
      expectedError = e.Message();
    }
    const auto bytes = skintest::Container(2, {skintest::Entry("Options.dat", skintest::Text("[GLOBALINFO]\r\n")),
                                               skintest::Entry("M.BMP", skintest::Text(c.bmp))});
    auto source = std::make_unique<classlib::TMemoryStream>();
    source->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    auto convertor = std::make_unique<TacSkinConvertor>();
    // With KeepImagesPacked set, the image entry holds no inflated data after reading.
    convertor->KeepImagesPacked = true;
    convertor->SetSource(std::move(source));
    ReadPackedSkin(convertor);
    ASSERT_EQ(convertor->Images.size(), 1u);
    EXPECT_EQ(convertor->Images[0].Data, nullptr) << c.what;

    std::string holder;
    // The lower-case name finds the entry "M.BMP". holder is passed along as the storage for the
    // opened stream.
    const auto stream = TsSkinPackedFiles(*convertor).Open(L"m.bmp", holder);
    ASSERT_NE(stream, nullptr) << c.what;
    // An error case must raise the same message from the packed entry as from the plain bytes.
    if (!expectedError.empty()) {
      try {
        DecodeSkinBitmap(*stream);
        ADD_FAILURE() << c.what << ": no error";
      } catch (const ESkinImageError& e) {
        EXPECT_EQ(e.Message(), expectedError) << c.what;
      }
      continue;
    }
    const auto bitmap = DecodeSkinBitmap(*stream);
    ASSERT_EQ(bitmap->Width(), expected->Width()) << c.what;
    ASSERT_EQ(bitmap->Height(), expected->Height()) << c.what;
    // Every pixel must equal the one decoded from the unpacked bytes.
    for (int y = 0; y < bitmap->Height(); ++y)
      for (int x = 0; x < bitmap->Width(); ++x)
        ASSERT_EQ(bitmap->ScanLine(y)[x], expected->ScanLine(y)[x]) << c.what << " at " << x << "," << y;
  }
}

}  // namespace
}  // namespace skin
