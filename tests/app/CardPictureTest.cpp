#ifdef _WIN32
// The card picture in the main window: choosing a file, cover-fit, crop mode,
// the picture's menu, and its file in the card.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "RealInput.h"
#include "bitmap/Bmp32_Gdi.h"
#include "classlib/controls/Screen.h"
#include "classlib/graphics/JpegCodec.h"
#include "classlib/graphics/Picture.h"
#include "png/PngObject.h"
#include "tests/picture/KernelResamplerDraw.h"
#include "tests/png/core/PngTestFiles.h"
#include "tests/support/ScreenTests.h"
#include "tests/support/TestPhotos.h"
#include "tests/support/XServerCursor.h"

namespace app_test {

using namespace classlib;
using app::TForm1;

class CardPictureTest : public AppTestFolder {
 protected:

  // A width x height BMP in the program folder, filled with one colour.
  std::wstring WriteBmp(int width, int height, bmp32::TColor32 colour = 0xFF3080C0) {
    bmp32::TBitmap32 bitmap;
    bitmap.SetSize(width, height);
    bitmap.Clear(colour);
    const fs::path file = root_ / (std::to_wstring(width) + L"x" + std::to_wstring(height) + L".bmp");
    bitmap.SaveToFile(file.wstring());
    return file.wstring();
  }
  // Runs the picture box's click with the user choosing `file` ("" cancels).
  void Choose(TForm1& form, const std::wstring& file) {
    chosen_ = file;
    form.Image1Click(form.Image1);
  }
  // Opens a saved card with a 600 x 400 picture in crop mode, picked.
  TForm1& CardWithWidePicture() {
    MakeCard(L"Karta");
    TForm1& form = Form();
    Pick(L"Karta");
    Choose(form, WriteBmp(600, 400));
    return form;
  }
  static void Drag(TForm1& form, int fromX, int toX, int fromY = 10, int toY = 10) {
    form.Image1MouseDown(form.Image1, mbLeft, {}, fromX, fromY);
    form.Image1MouseMove(form.Image1, {}, toX, toY);
  }
  // Whether the picture's menu was shown by a right click, and which items
  // it showed; the menu closes itself.
  struct MenuSeen {
    bool shown = false, handled = false, cropItem = false, separator = false;
  };
  MenuSeen RightClick(TForm1& form) {
    MenuSeen seen;
    const TNotifyEvent own = form.PopupMenu1->OnPopup();
    form.PopupMenu1->SetOnPopup([&](TObject* sender) {
      own(sender);
      seen.shown = true;
      seen.cropItem = form.Kadruj1->Visible();
      seen.separator = form.N1->Visible();
      SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        EndMenu();
      });
    });
    form.Image1ContextPopup(form.Image1, TPoint{5, 5}, seen.handled);
    form.PopupMenu1->SetOnPopup(own);
    return seen;
  }
  // The quantisation tables of a baseline JPEG: every entry 1 means
  // quality 100.
  static bool AllQuantisersOne(const std::string& jpeg) {
    bool seen = false;
    for (size_t at = 2; at + 4 <= jpeg.size();) {
      if (static_cast<unsigned char>(jpeg[at]) != 0xFF) return false;
      const unsigned char marker = jpeg[at + 1];
      const size_t length = (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
      if (marker == 0xDA) break;
      if (marker == 0xDB) {
        for (size_t table = at + 4; table < at + 2 + length; table += 65) {
          if ((jpeg[table] & 0xF0) != 0) return false;  // 16-bit tables are not baseline
          for (int i = 1; i <= 64; ++i)
            if (jpeg[table + i] != 1) return false;
          seen = true;
        }
      }
      at += 2 + length;
    }
    return seen;
  }

};

TEST_F(CardPictureTest, WidePictureCoversTheBoxCentredAndStartsCropMode) {
  TForm1& form = CardWithWidePicture();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(startName_, L"");
  EXPECT_EQ(form.OpenDialog1->Filter(),
            L"Pliki graficzne (*.bmp, *.png, *. jpg, *.jpeg)|*.bmp; *.png; *.jpg; *.jpeg");
  EXPECT_EQ(form.Image1->Width(), 447);
  EXPECT_EQ(form.Image1->Height(), 298);
  EXPECT_EQ(form.Image1->Left(), -74);
  EXPECT_EQ(form.Image1->Top(), 0);
  EXPECT_EQ(form.Image1->Tag(), 2);
  EXPECT_TRUE(form.sBitBtn12->Visible());
  EXPECT_EQ(form.sBitBtn12->Tag(), 1);
  EXPECT_EQ(form.Image1->Cursor(), crSizeWE);
  // A flat colour survives the box kernel exactly.
  EXPECT_EQ(form.Image1->Picture()->Bitmap()->Canvas()->Pixels(200, 100), TColor(RGB(0x30, 0x80, 0xC0)));

  // In crop mode a click chooses no new picture and the menu stays away.
  Choose(form, WriteBmp(298, 298));
  EXPECT_EQ(dialogs_, 1);
  EXPECT_FALSE(RightClick(form).shown);
}

TEST_F(CardPictureTest, DraggingStopsFiveMissingPixelsShortOfTheEndAndAtZero) {
  TForm1& form = CardWithWidePicture();
  Drag(form, 100, -1000);
  EXPECT_EQ(form.Image1->Left(), -144);
  EXPECT_EQ(form.Image1->Top(), 0);
  form.Image1MouseMove(form.Image1, {}, 5000, 10);
  EXPECT_EQ(form.Image1->Left(), 0);
  form.Image1MouseMove(form.Image1, {}, 80, 10);
  EXPECT_EQ(form.Image1->Left(), -20);
  form.Image1MouseUp(form.Image1, mbLeft, {}, 80, 10);
  EXPECT_EQ(form.sPanel22->Tag(), 0);
  form.Image1MouseMove(form.Image1, {}, 0, 10);
  EXPECT_EQ(form.Image1->Left(), -20);
  // The right button does not drag.
  form.Image1MouseDown(form.Image1, mbRight, {}, 100, 10);
  form.Image1MouseMove(form.Image1, {}, 0, 10);
  EXPECT_EQ(form.Image1->Left(), -20);

  // "Ok" ends crop mode: the picture no longer moves.
  form.sBitBtn12->Click();
  EXPECT_FALSE(form.sBitBtn12->Visible());
  EXPECT_EQ(form.sBitBtn12->Tag(), 0);
  EXPECT_EQ(form.Image1->Cursor(), crDefault);
  Drag(form, 100, 0);
  EXPECT_EQ(form.Image1->Left(), -20);
}

TEST_F(CardPictureTest, FitsEachShapeToTheBox) {
  struct Case {
    int width, height;
    int fittedWidth, fittedHeight, left, top;
    bool cropMode;
    TCursor cursor;
  };
  const Case cases[] = {
      {298, 298, 298, 298, 0, 0, false, crDefault},
      {1000, 1000, 298, 298, 0, 0, false, crDefault},
      {400, 600, 298, 447, 0, -74, true, crSizeNS},
      {300, 299, 299, 298, 0, 0, true, crSizeWE},
      {100, 50, 596, 298, -149, 0, true, crSizeWE},
  };
  MakeCard(L"Karta");
  TForm1& form = Form();
  Pick(L"Karta");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Choose(form, WriteBmp(c.width, c.height));
    EXPECT_EQ(form.Image1->Width(), c.fittedWidth);
    EXPECT_EQ(form.Image1->Height(), c.fittedHeight);
    EXPECT_EQ(form.Image1->Left(), c.left);
    EXPECT_EQ(form.Image1->Top(), c.top);
    EXPECT_EQ(form.sBitBtn12->Tag() == 1, c.cropMode);
    EXPECT_EQ(form.Image1->Cursor(), c.cursor);
    if (c.cropMode) form.sBitBtn12->Click();
  }
  // A tall picture slides up and down, within 298 - 447 + 5 .. 0.
  Choose(form, WriteBmp(400, 600));
  Drag(form, 10, 10, 100, -1000);
  EXPECT_EQ(form.Image1->Top(), -144);
  EXPECT_EQ(form.Image1->Left(), 0);
  // 300 x 299 overhangs by one pixel: it cannot move from 0.
  form.sBitBtn12->Click();
  Choose(form, WriteBmp(300, 299));
  Drag(form, 100, -1000);
  EXPECT_EQ(form.Image1->Left(), 0);
}

TEST_F(CardPictureTest, SavedPictureComesBackAtItsStoredPlace) {
  TForm1& form = CardWithWidePicture();
  Drag(form, 100, 40);
  ASSERT_EQ(form.Image1->Left(), -134);
  form.sBitBtn12->Click();
  form.SaveCard();
  EXPECT_EQ(form.Image1->Tag(), 1);
  const std::string jpeg = ReadBytes(Card(L"Karta") / L"Obraz.jpg");
  ASSERT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
  EXPECT_TRUE(AllQuantisersOne(jpeg));
  const std::string data = ReadBytes(Card(L"Karta") / L"Dane.ini");
  EXPECT_NE(data.find("KadrujLewo=-134\r\nKadrujGora=0\r\n"), std::string::npos);

  TForm1& again = Form();
  Pick(L"Karta");
  EXPECT_EQ(again.Image1->Tag(), 1);
  EXPECT_EQ(again.Image1->Width(), 447);
  EXPECT_EQ(again.Image1->Height(), 298);
  EXPECT_EQ(again.Image1->Left(), -134);
  EXPECT_EQ(again.Image1->Top(), 0);
  // Quality 100 keeps a flat colour within a step or two.
  const TColor pixel = again.Image1->Picture()->Bitmap()->Canvas()->Pixels(300, 150);
  EXPECT_NEAR(GetRValue(pixel), 0x30, 2);
  EXPECT_NEAR(GetGValue(pixel), 0x80, 2);
  EXPECT_NEAR(GetBValue(pixel), 0xC0, 2);
}

TEST_F(CardPictureTest, StoredOffsetsOutsideTheDragRangeAreClamped) {
  TForm1& form = CardWithWidePicture();
  form.sBitBtn12->Click();
  form.SaveCard();
  struct Case {
    const char* left;
    const char* top;
    int expectedLeft, expectedTop;
  };
  const Case cases[] = {{"-5000", "-30", -144, 0}, {"75", "3", 0, 0}, {"-74", "0", -74, 0}, {"-144", "0", -144, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    std::ofstream(Card(L"Karta") / L"Dane.ini", std::ios::binary)
        << "[Karta]\r\nKadrujLewo=" << c.left << "\r\nKadrujGora=" << c.top << "\r\n";
    Pick(L"Karta");
    EXPECT_EQ(form.Image1->Left(), c.expectedLeft);
    EXPECT_EQ(form.Image1->Top(), c.expectedTop);
  }
  // A picture that cannot be read keeps its stored place through a save.
  std::ofstream(Card(L"Karta") / L"Obraz.jpg", std::ios::binary) << "uszkodzony";
  std::ofstream(Card(L"Karta") / L"Dane.ini", std::ios::binary) << "[Karta]\r\nKadrujLewo=-100\r\n";
  Pick(L"Karta");
  form.SaveCard();
  EXPECT_NE(ReadBytes(Card(L"Karta") / L"Dane.ini").find("KadrujLewo=-100\r\n"), std::string::npos);
}

TEST_F(CardPictureTest, MenuOnlyForAPictureOutsideCropModeAndClearRemovesTheFileAtSave) {
  MakeCard(L"Karta");
  TForm1& form = Form();
  Pick(L"Karta");
  EXPECT_FALSE(RightClick(form).shown);  // empty box

  Choose(form, WriteBmp(600, 400));
  form.sBitBtn12->Click();
  MenuSeen wide = RightClick(form);
  EXPECT_TRUE(wide.shown);
  EXPECT_TRUE(wide.handled);
  EXPECT_TRUE(wide.cropItem);
  EXPECT_TRUE(wide.separator);
  EXPECT_EQ(form.Kadruj1->Caption(), L"Kadruj");
  EXPECT_EQ(form.Wyczy1->Caption(), L"Wyczyść");
  form.Kadruj1->Click();
  EXPECT_EQ(form.sBitBtn12->Tag(), 1);
  EXPECT_EQ(form.Image1->Cursor(), crSizeWE);
  form.sBitBtn12->Click();

  Choose(form, WriteBmp(298, 298));
  MenuSeen square = RightClick(form);
  EXPECT_TRUE(square.shown);
  EXPECT_FALSE(square.cropItem);
  EXPECT_FALSE(square.separator);

  form.SaveCard();
  ASSERT_TRUE(fs::exists(Card(L"Karta") / L"Obraz.jpg"));
  form.Wyczy1->Click();
  EXPECT_EQ(form.Image1->Tag(), 0);
  EXPECT_EQ(form.Image1->Picture()->Graphic(), nullptr);
  EXPECT_TRUE(fs::exists(Card(L"Karta") / L"Obraz.jpg"));  // until the save
  form.SaveCard();
  EXPECT_FALSE(fs::exists(Card(L"Karta") / L"Obraz.jpg"));
}

// The box keeps the size of the picture shown before; a picture that could
// not be read is no picture to crop by that size.
TEST_F(CardPictureTest, APictureThatCouldNotBeReadOffersNoCropping) {
  TForm1& form = CardWithWidePicture();
  form.sBitBtn12->Click();
  form.SaveCard();
  MakeCard(L"Uszkodzona");
  std::ofstream(Card(L"Uszkodzona") / L"Obraz.jpg", std::ios::binary) << "uszkodzony";
  form.RefreshCardList();
  Pick(L"Uszkodzona");
  ASSERT_EQ(form.Image1->Picture()->Graphic(), nullptr);
  const MenuSeen seen = RightClick(form);
  EXPECT_TRUE(seen.shown);
  EXPECT_FALSE(seen.cropItem);
  EXPECT_FALSE(seen.separator);
}

TEST_F(CardPictureTest, RefusedOrCancelledChoiceKeepsThePicture) {
  TForm1& form = CardWithWidePicture();
  form.Image1MouseDown(form.Image1, mbLeft, {}, 100, 10);
  form.Image1MouseMove(form.Image1, {}, 90, 10);
  form.Image1MouseUp(form.Image1, mbLeft, {}, 90, 10);
  form.sBitBtn12->Click();
  form.SaveCard();
  ASSERT_EQ(form.Image1->Left(), -84);

  Choose(form, WriteBmp(3000, 1));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].Text.find(L"Tego obrazu nie można użyć"), std::wstring::npos);
  EXPECT_EQ(boxes_[0].Owner, form.Handle());
  Choose(form, L"");
  EXPECT_EQ(dialogs_, 3);
  // A file that cannot be read is told in Polish with its plain path; the
  // reader's own words follow on the next line.
  const std::wstring missing = (root_ / L"brak.png").wstring();
  Choose(form, missing);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].Text.rfind(L"Nie można wczytać obrazu: " + missing + L"\r", 0), 0u);
  EXPECT_EQ(boxes_[1].Flags, UINT(MB_ICONERROR));
  EXPECT_EQ(form.Image1->Width(), 447);
  EXPECT_EQ(form.Image1->Left(), -84);
  EXPECT_EQ(form.Image1->Tag(), 1);
  EXPECT_EQ(form.sBitBtn12->Tag(), 0);
}

// The pixels Image1 shows, row by row as 32-bit pixels.
std::vector<bmp32::TColor32> Shown(TForm1& form) {
  classlib::TBitmap* shown = form.Image1->Picture()->Bitmap();
  std::vector<bmp32::TColor32> pixels(static_cast<size_t>(shown->Width()) * shown->Height());
  for (int y = 0; y < shown->Height(); ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * shown->Width()], shown->ScanLine(y), shown->Width() * 4u);
  return pixels;
}

// Each kind of file is read straight into the fit, and shows what the
// bitmap library's loading of the whole file drawn through the kernel
// resampler shows: BMP of every depth (32 bits keep their alpha, cells past
// a short colour table are black) and row order, PNG
// opaque, of a palette and blended over white, JPEG, a box-sized picture
// used as it is and a small one enlarged.
TEST_F(CardPictureTest, EveryKindOfFileShowsTheKernelResamplersFit) {
  bmp32::TCustomBitmap32 photo;
  test_support::PaintPhoto(photo, 900, 600);
  const auto bmp = [&](const std::wstring& name, classlib::TPixelFormat format, int width, int height) {
    classlib::TBitmap bitmap;
    bitmap.SetPixelFormat(format);
    if (format == classlib::pf8bit) {
      std::vector<RGBQUAD> ramp(256);
      for (int i = 0; i < 256; ++i) ramp[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
      bitmap.SetColorTable(ramp);
    }
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bmp32::TColor32 c = photo.Pixel(x, y);
        uint8_t* p = bitmap.ScanLine(y);
        if (format == classlib::pf8bit) p[x] = static_cast<uint8_t>(c);
        else if (format == classlib::pf24bit) std::memcpy(p + 3 * x, &c, 3);
        else reinterpret_cast<bmp32::TColor32*>(p)[x] = (c & 0x00FFFFFF) | ((x * 255 / width) << 24);
      }
    const std::wstring file = (root_ / name).wstring();
    bitmap.SaveToFile(file);
    return file;
  };
  const auto write = [&](const std::wstring& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(root_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return (root_ / name).wstring();
  };
  const auto jpeg = [&](const std::wstring& name, int width, int height) {
    bmp32::TCustomBitmap32 pixels;
    test_support::PaintPhoto(pixels, width, height);
    const size_t stride = static_cast<size_t>(width) * 4;
    return write(name, classlib::EncodeJpeg({width, height, classlib::JpegPixelFormat::Bgra32, stride,
                                             {reinterpret_cast<const uint8_t*>(pixels.Bits()), stride * height}},
                                            90));
  };
  const auto png = [&](const std::wstring& name, const std::wstring& from) {
    classlib::TBitmap bitmap;
    bitmap.LoadFromFile(from);
    png::TPNGObject image;
    image.Assign(&bitmap);
    image.SaveToFile((root_ / name).wstring());
    return (root_ / name).wstring();
  };
  const auto pngWithAlpha = [&](const std::wstring& name, int width, int height) {
    pngtest::Bytes rows;
    for (int y = 0; y < height; ++y) {
      rows.push_back(0);
      for (int x = 0; x < width; ++x) {
        const bmp32::TColor32 c = photo.Pixel(x, y);
        rows.insert(rows.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t((x + 2 * y) % 256)});
      }
    }
    return write(name, pngtest::PngFile()
                           .Chunk("IHDR", pngtest::Ihdr(width, height, 8, 6))
                           .Idat(pngtest::Zlib(rows))
                           .End()
                           .bytes);
  };
  // 4 bits a pixel with two colours in the table (the other cells are
  // black), rows stored top row first.
  const auto shortTable = [&](const std::wstring& name) {
    std::vector<uint8_t> bytes(54);
    const auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
    bytes[0] = 'B', bytes[1] = 'M';
    put32(10, 62), put32(14, 40), put32(18, 6), put32(22, static_cast<uint32_t>(-2)), bytes[26] = 1, bytes[28] = 4, put32(46, 2);
    bytes.insert(bytes.end(), {10, 20, 30, 0, 200, 100, 50, 0, 0x01, 0x23, 0x45, 0, 0x54, 0x32, 0x10, 0});
    return write(name, bytes);
  };
  const std::wstring bmp24 = bmp(L"zdjecie.bmp", classlib::pf24bit, 900, 600);
  const std::wstring files[] = {
      bmp24,
      bmp(L"paleta.bmp", classlib::pf8bit, 300, 200),
      bmp(L"alfa.bmp", classlib::pf32bit, 200, 300),
      shortTable(L"dwa-kolory.bmp"),
      jpeg(L"zdjecie.jpg", 900, 600),
      jpeg(L"kwadrat.jpeg", 298, 298),
      png(L"zdjecie.png", bmp24),
      png(L"paleta.png", bmp(L"paleta2.bmp", classlib::pf8bit, 120, 200)),
      pngWithAlpha(L"alfa.png", 400, 300),
      png(L"male.png", bmp(L"male.bmp", classlib::pf24bit, 100, 60)),
  };
  MakeCard(L"Karta");
  TForm1& form = Form();
  Pick(L"Karta");
  for (const std::wstring& file : files) {
    SCOPED_TRACE(fs::path(file).filename().string());
    Choose(form, file);
    ASSERT_TRUE(boxes_.empty());
    bmp32::TBitmap32 source;
    source.LoadFromFile(file);
    const auto drawn = app::DrawnThroughTheKernelResampler(source);
    ASSERT_EQ(form.Image1->Width(), drawn->Width());
    ASSERT_EQ(form.Image1->Height(), drawn->Height());
    EXPECT_TRUE(Shown(form) == std::vector<bmp32::TColor32>(drawn->Bits(), drawn->Bits() + drawn->Width() * drawn->Height()));
    if (form.sBitBtn12->Tag() == 1) form.sBitBtn12->Click();
  }
}

// A picture kind of the tests' own: reading it is the moment decoding
// starts, when `OnRead` looks at the window and the cursor. A wide picture,
// or a file that cannot be read when Refuse is set.
class TObservedPicture : public classlib::TBitmap {
 public:
  static inline std::function<void()> OnRead;
  static inline bool Refuse = false;
  void LoadFromStream(classlib::TStream&) override {
    if (OnRead) OnRead();
    if (Refuse) throw classlib::EInvalidGraphic(L"refused");
    SetPixelFormat(classlib::pf24bit);
    SetSize(600, 400);
  }
};

class PictureWhileItLoads : public CardPictureTest {
 protected:
  void SetUp() override {
    CardPictureTest::SetUp();
    classlib::TPicture::RegisterFileFormat<TObservedPicture>(L"obserwowany", L"Observed");
    file_ = (root_ / L"zdjecie.obserwowany").wstring();
    std::ofstream(fs::path(file_), std::ios::binary) << std::string(100, 'x');
  }
  void TearDown() override {
    classlib::TPicture::UnregisterGraphicClass<TObservedPicture>();
    TObservedPicture::OnRead = nullptr;
    TObservedPicture::Refuse = false;
    CardPictureTest::TearDown();
  }
  // The main window in front with a card picked, painted, the mouse over
  // the picture box as after a click there.
  TForm1& Window() {
    MakeCard(L"Karta");
    TForm1& form = FormInFront();
    Pick(L"Karta");
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    SetCursorPos(CentreOf(form.sPanel22).x, CentreOf(form.sPanel22).y);
    PumpFor(30);
    return form;
  }
  // What the window's surface shows in `area` (client coordinates of the
  // form), children included.
  static int PixelsOf(TForm1& form, const RECT& area, COLORREF colour) {
    HDC dc = GetDCEx(form.Handle(), nullptr, DCX_CACHE);
    int count = 0;
    for (int y = area.top; y < area.bottom; y += 3)
      for (int x = area.left; x < area.right; x += 3) count += GetPixel(dc, x, y) == colour;
    ReleaseDC(form.Handle(), dc);
    return count;
  }
  std::wstring file_;
};

// The open dialog closes over the model's name and the picture box: what it
// covered keeps its stale pixels until the window paints it, and that must
// happen before the long read begins; meanwhile the wait cursor shows, and
// afterwards the cursor that was there before.
TEST_F(PictureWhileItLoads, TheDialogsAreaIsPaintedAndTheWaitCursorShows) {
  TForm1& form = Window();
  const HCURSOR before = GetCursor();
  const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  ASSERT_NE(before, wait);
  // The dialog's area: the model's field, the picture box and the form between them.
  POINT corner{form.sEdit3->Width(), 0};
  ClientToScreen(form.sEdit3->Handle(), &corner);
  ScreenToClient(form.Handle(), &corner);
  const RECT area{corner.x - 700, corner.y, corner.x, corner.y + 300};
  constexpr COLORREF kStale = RGB(255, 0, 255);
  int staleAtClose = 0;
  classlib::SetOpenDialogHandler([&](OPENFILENAMEW& request) {
    HDC dc = GetDCEx(form.Handle(), nullptr, DCX_CACHE);
    HBRUSH stale = CreateSolidBrush(kStale);
    FillRect(dc, &area, stale);
    DeleteObject(stale);
    ReleaseDC(form.Handle(), dc);
    RedrawWindow(form.Handle(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    staleAtClose = PixelsOf(form, area, kStale);
    file_.copy(request.lpstrFile, file_.size());
    request.lpstrFile[file_.size()] = L'\0';
    return true;
  });
  int staleAtRead = -1;
  classlib::TCursor screenAtRead = classlib::crDefault;
  HCURSOR shownAtRead = nullptr;
  TObservedPicture::OnRead = [&] {
    staleAtRead = PixelsOf(form, area, kStale);
    screenAtRead = classlib::Screen->Cursor();
    shownAtRead = GetCursor();
  };
  form.Image1Click(form.Image1);
  EXPECT_GT(staleAtClose, 1000);  // not painted yet when the dialog closes
  EXPECT_EQ(staleAtRead, 0);
  EXPECT_EQ(screenAtRead, classlib::crHourGlass);
  EXPECT_EQ(shownAtRead, wait);
  EXPECT_EQ(classlib::Screen->Cursor(), classlib::crDefault);
  EXPECT_EQ(GetCursor(), before);
  EXPECT_EQ(form.Image1->Width(), 447);  // the picture was read
}

// What the X server shows while the picture is read, when the open dialog
// closed with the mouse over it (the user clicked "Otwórz"): the wait cursor,
// over the window the mouse is over now.
TESSARILO_SCREEN_F(PictureWhileItLoads, TheScreenShowsTheWaitCursorAfterTheDialogUnderTheMouse) {
  TForm1& form = Window();
  const test_support::TXCursor before = test_support::XServerCursor();
  ASSERT_GT(before.width, 0) << "the X server's cursor cannot be read";
  classlib::SetOpenDialogHandler([&](OPENFILENAMEW& request) {
    // The dialog's stand-in under the mouse, which moves on it a little.
    POINT p;
    GetCursorPos(&p);
    const HWND dialog = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, p.x - 100, p.y - 50,
                                        200, 100, nullptr, nullptr, nullptr, nullptr);
    for (const int dx : {2, 0}) {
      SetCursorPos(p.x + dx, p.y);
      PumpFor(60);
    }
    DestroyWindow(dialog);
    file_.copy(request.lpstrFile, file_.size());
    request.lpstrFile[file_.size()] = L'\0';
    return true;
  });
  test_support::TXCursor atRead;
  TObservedPicture::OnRead = [&] { atRead = test_support::XServerCursor(); };
  form.Image1Click(form.Image1);
  EXPECT_EQ(form.Image1->Width(), 447);  // the picture was read
  form.sBitBtn12->Click();  // crop mode off: the box shows the usual cursor
  // The wait cursor as the X server shows it when the window is idle.
  const test_support::TXCursor wait = [&] {
    const classlib::TScreenCursor busy(classlib::crHourGlass);
    POINT p;
    GetCursorPos(&p);
    for (const int dx : {2, 0}) {
      SetCursorPos(p.x + dx, p.y);
      PumpFor(60);
    }
    return test_support::XServerCursor();
  }();
  ASSERT_NE(wait, before);
  EXPECT_EQ(atRead, wait) << "the screen shows no wait cursor while the picture is read";
}

TEST_F(PictureWhileItLoads, TheCursorComesBackWhenThePictureCannotBeRead) {
  TForm1& form = Window();
  const HCURSOR before = GetCursor();
  classlib::TCursor screenAtRead = classlib::crDefault, screenAtMessage = classlib::crHourGlass;
  TObservedPicture::OnRead = [&] { screenAtRead = classlib::Screen->Cursor(); };
  TObservedPicture::Refuse = true;
  classlib::SetMessageBoxHandler([&](const classlib::TMessageBoxRequest& request) {
    boxes_.push_back(request);
    screenAtMessage = classlib::Screen->Cursor();
    return IDOK;
  });
  Choose(form, file_);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(screenAtRead, classlib::crHourGlass);
  EXPECT_EQ(screenAtMessage, classlib::crDefault);  // the message comes with the usual cursor
  EXPECT_EQ(classlib::Screen->Cursor(), classlib::crDefault);
  EXPECT_EQ(GetCursor(), before);
}

}  // namespace app_test
#endif
