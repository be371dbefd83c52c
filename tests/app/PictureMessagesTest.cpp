/*
 * Checks the message box shown when a picture cannot be loaded. In the first test the card's
 * stored Obraz.jpg is read when the card is picked; in the second the file is chosen by clicking
 * the image box or dropped on sPanel22. Each case must produce exactly one box whose text is a
 * fixed prefix, the file's path, a carriage return and the Polish reason. The fixture's helpers
 * build the bad inputs: valid JPEG and PNG bytes from a painted gradient, then copies that are cut
 * in half, damaged, resized in the header or given the wrong extension.
 */
#ifdef _WIN32
// What the user reads when a picture file cannot be read or written: the
// file's path, then in Polish what is wrong with it; never the readers' own
// English texts.
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/JpegImage.h"
#include "png/PngObject.h"

namespace app_test {

using namespace classlib;
using app::TForm1;

class PictureMessagesTest : public AppTestFolder {
 protected:
  // A small picture with a gradient, so that every coder has data to work on.
  static void Paint(TBitmap& b) {
    b.SetPixelFormat(pf24bit);
    // Forty pixels at 24 bits make 120 bytes a row, which is why x runs to 120. The value x*7 +
    // y*3 wraps in the uint8_t cast: x=119, y=29 gives 920, stored as 152.
    b.SetSize(40, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 120; ++x) b.ScanLine(y)[x] = static_cast<uint8_t>(x * 7 + y * 3);
  }
  std::string SavedBytes(TGraphic& graphic) {
    // Every call saves to this one file, so each call overwrites the last result before reading it
    // back.
    const fs::path file = root_ / L"zapis.tmp";
    graphic.SaveToFile(file.wstring());
    return ReadBytes(file);
  }
  std::string Jpeg() {
    TBitmap pixels;
    Paint(pixels);
    TJPEGImage jpeg;
    jpeg.Assign(&pixels);
    return SavedBytes(jpeg);
  }
  std::string Png() {
    TBitmap pixels;
    Paint(pixels);
    png::TPNGObject image;
    image.Assign(&pixels);
    return SavedBytes(image);
  }
  // A JPEG whose header claims 30000 x 30000 pixels.
  std::string HugeJpeg() {
    std::string bytes = Jpeg();
    // FF C0 starts the baseline frame header. The marker is followed by a two-byte length and a
    // one-byte precision, so the big-endian height is at sof+5 and the width at sof+7; both are
    // overwritten below.
    const std::size_t sof = bytes.find("\xFF\xC0");
    for (const std::size_t at : {sof + 5, sof + 7}) bytes.replace(at, 2, "\x75\x30");
    return bytes;
  }
  // The headers of a BMP of this size, without its pixels.
  static std::string BmpHeaders(std::uint32_t width, std::uint32_t height, int bits) {
    std::string bytes(54, '\0');
    // Writes v little-endian, as BMP fields are stored: 54 becomes the bytes 54, 0, 0, 0.
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // Offset 10 holds where the pixels start, right after these 54 bytes. Offset 14 holds the
    // 40-byte info header's size, 18 and 22 the width and height, 26 the plane count and 28 the
    // bits per pixel. All other bytes stay zero.
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;
    bytes[28] = static_cast<char>(bits);
    return bytes;
  }
  static std::string Damaged(std::string bytes) {
    // XOR with a nonzero mask always changes the byte, and the middle lies past the signature, so
    // the file is still taken for its format but fails inside.
    bytes[bytes.size() / 2] ^= 0x5A;
    return bytes;
  }
  static std::string Cut(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }
  std::wstring File(const std::wstring& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(root_ / name, std::ios::binary) << bytes;
    return (root_ / name).wstring();
  }
};

// The card's own picture, read when the card is picked.
TEST_F(PictureMessagesTest, StoredPictureIsToldInPolish) {
  const struct {
    const char* what;
    std::string bytes;
    const wchar_t* told;
  } cases[] = {
      {"empty", "", L"Plik jest pusty."},
      {"cut short", Cut(Jpeg()), L"Plik jest uszkodzony."},
      {"a PNG under its name", Png(), L"Plik nie jest obrazem JPEG."},
      {"text", "to nie jest JPEG", L"Plik nie jest obrazem JPEG."},
      {"30000 x 30000 pixels", HugeJpeg(), L"Obraz jest zbyt duży, by go wczytać."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without a cards folder, so nothing from an earlier case can remain.
    fs::remove_all(Cards());
    MakeCard(L"Karta", "[Ogolne]\r\nModel=X\r\n");
    std::ofstream(Card(L"Karta") / L"Obraz.jpg", std::ios::binary) << c.bytes;
    boxes_.clear();
    TForm1& form = Form();
    Pick(L"Karta");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Text,
              L"Nie można wczytać obrazu karty: " + FromFsPath(Card(L"Karta") / L"Obraz.jpg") + L"\r" + c.told);
    // A picture that fails to load leaves the image box with no graphic.
    EXPECT_EQ(form.Image1->Picture()->Graphic(), nullptr);
  }
}

// A picture chosen in the dialog or dropped on the box.
TEST_F(PictureMessagesTest, ChosenOrDroppedPictureIsToldInPolish) {
  MakeCard(L"Karta");
  TForm1& form = Form();
  Pick(L"Karta");
  const struct {
    const char* what;
    std::wstring file;
    const wchar_t* told;
  } cases[] = {
      {"missing", (root_ / L"brak.png").wstring(), L"Plik nie istnieje."},
      {"empty", File(L"pusty.jpg", ""), L"Plik jest pusty."},
      {"JPEG cut short", File(L"urwany.jpg", Cut(Jpeg())), L"Plik jest uszkodzony."},
      {"PNG with a damaged byte", File(L"zepsuty.png", Damaged(Png())), L"Plik jest uszkodzony."},
      {"PNG cut short", File(L"urwany.png", Cut(Png())), L"Plik jest uszkodzony."},
      {"a JPEG named .png", File(L"jpeg.png", Jpeg()), L"Plik nie jest obrazem PNG."},
      {"no BMP", File(L"tekst.bmp", std::string(80, 'x')), L"Plik nie jest obrazem BMP."},
      {"BMP cut short", File(L"urwany.bmp", BmpHeaders(100, 100, 24) + "\x01\x02"), L"Plik jest uszkodzony."},
      {"30000 x 30000 BMP", File(L"wielki.bmp", BmpHeaders(30000, 30000, 32)), L"Obraz jest zbyt duży, by go wczytać."},
      {"30000 x 30000 JPEG", File(L"wielki.jpg", HugeJpeg()), L"Obraz jest zbyt duży, by go wczytać."},
      {"another kind", File(L"obraz.gif", "GIF89a" + std::string(200, '\0')),
       L"Plik nie jest obrazem w formacie BMP, PNG ani JPEG."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    // The "missing" case names a file that is never written.
    chosen_ = c.file;
    form.Image1Click(form.Image1);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Text, L"Nie można wczytać obrazu: " + c.file + L"\r" + c.told);
  }
  boxes_.clear();
  const std::wstring dropped = File(L"upuszczony.jpg", Cut(Jpeg()));
  // The drop point is the centre of sPanel22 converted to screen coordinates, so the drop lands on
  // that panel.
  form.DropFiles({dropped}, form.sPanel22->ClientToScreen(TPoint{form.sPanel22->Width() / 2, form.sPanel22->Height() / 2}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Text, L"Nie można wczytać obrazu: " + dropped + L"\rPlik jest uszkodzony.");
}

}  // namespace app_test
#endif
