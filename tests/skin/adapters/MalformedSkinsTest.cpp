// Skins whose numbers no painter can take as they stand: masks of no frames
// or of no mask rows, rectangles before, beyond or inside out of their
// bitmap, a missing master bitmap, an extended border outside its picture.
// Each is shown on every kind of window the library skins: a form (a menu
// line, a size grip, its system menu open, every skinned control on it;
// with extended borders off and on), a maximized MDI child in its frame, a
// system dialog and an open pop-up menu. Nothing may crash, and every window
// must paint. One row of the table is a change to a well-formed skin and its
// name.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "classlib/core/Utf8.h"
#include "classlib/menus/Menus.h"
#include "skin/adapters/AdapterServices.h"
#include "skin/adapters/DialogProviders.h"
#include "skin/adapters/DialogWnd.h"
#include "skin/controls/SkinControlsRegistration.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sComboBox.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sGauge.h"
#include "skin/controls/sLabels.h"
#include "skin/controls/sPanel.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/core/SkinTestImages.h"
#include "tests/skin/forms/LayeredPushRecorder.h"
#include "tests/skin/manager/SkinManagerFixture.h"
#include "tests/support/BuiltFiles.h"
#include "tests/support/RealInput.h"

namespace skin_test {
namespace {

using namespace classlib;

// A skin folder: its description and the further files it names.
struct TCraftedSkin {
  std::string options;
  std::map<std::string, std::string> files;
};
using TSkinTweak = std::function<void(TCraftedSkin&)>;

struct TSkinRow {
  const char* name;
  TSkinTweak tweak;
};

// Every value of the given forms ("^" borders, "@" glyphs, "~" textures)
// passed through `edit`.
TSkinTweak EveryMask(const std::string& forms, std::function<std::string(const std::string&)> edit) {
  return [forms, edit](TCraftedSkin& skin) {
    std::istringstream in(skin.options);
    std::string line, out;
    while (std::getline(in, line)) {
      const std::size_t eq = line.find('=');
      if (eq != std::string::npos && eq + 1 < line.size() && line[0] != '[' &&
          forms.find(line[eq + 1]) != std::string::npos) {
        const bool cr = line.back() == '\r';
        std::string value = line.substr(eq + 1, line.size() - eq - 1 - (cr ? 1 : 0));
        line = line.substr(0, eq + 1) + edit(value) + (cr ? "\r" : "");
      }
      out += line + "\n";
    }
    skin.options = out;
  };
}

// `text` written over the value from the 1-based column on.
std::string At(std::string value, std::size_t column, const std::string& text) {
  if (value.size() < column - 1 + text.size()) value.resize(column - 1 + text.size(), '0');
  return value.replace(column - 1, text.size(), text);
}

std::string BeforeTheBitmap(const std::string& v) { return At(At(v, 2, "-050"), 7, "-040"); }
std::string BeyondTheBitmap(const std::string& v) { return At(At(v, 12, "9999"), 17, "9999"); }
std::string InsideOut(const std::string& v) {
  return At(At(At(At(v, 2, v.substr(11, 4)), 7, v.substr(16, 4)), 12, v.substr(1, 4)), 17, v.substr(6, 4));
}

// Every value of the given forms replaced by an image file of its own,
// OWN.BMP of w x h pixels, with that ImageCount and MaskType; borders keep
// border widths of 4.
TSkinTweak AsFiles(const std::string& forms, const std::string& count, const std::string& type, int w = 48,
                   int h = 32) {
  const TSkinTweak files = [w, h](TCraftedSkin& skin) {
    skin.files["OWN.BMP"] = skin::testing::Bmp24(w, h, [](int x, int y) -> std::uint32_t {
      return x == 0 && y == 0 ? 0xFF00FF : (x * 5 + y * 3) % 2 ? 0x2060A0 : 0xC0C0C0;
    });
  };
  const TSkinTweak values = EveryMask(forms, [count, type](const std::string& v) {
    const std::string kind = v[0] == '^' ? "0!4!4!4!4" : v[0] == '@' ? "2" : "1";
    return "!OWN.BMP!" + count + "!" + type + "!" + kind;
  });
  return [files, values](TCraftedSkin& skin) {
    files(skin);
    values(skin);
  };
}

// The value of GLOBALINFO's extended border.
TSkinTweak ExBorder(const std::string& value) {
  return [value](TCraftedSkin& skin) {
    const std::size_t at = skin.options.find("EXBORDER=");
    const std::size_t end = skin.options.find('\r', at);
    skin.options.replace(at, end - at, "EXBORDER=" + value);
  };
}

// KEY=VALUE lines put first into a section ("" for every section but
// GLOBALINFO), so they win over the skin's own lines of those keys.
TSkinTweak Keys(const std::string& section, const std::string& lines) {
  return [section, lines](TCraftedSkin& skin) {
    std::istringstream in(skin.options);
    std::string line, out;
    while (std::getline(in, line)) {
      out += line + "\n";
      if (line.empty() || line[0] != '[') continue;
      const std::string name = line.substr(1, line.find(']') - 1);
      if (section.empty() ? name != "GLOBALINFO" : name == section) out += lines;
    }
    skin.options = out;
  };
}

const TSkinRow kRows[] = {
    {"WellFormed", [](TCraftedSkin&) {}},
    {"BordersOfNoFrames", EveryMask("^", [](const std::string& v) { return At(v, 42, "0"); })},
    {"GlyphsOfNoFrames", EveryMask("@", [](const std::string& v) { return At(v, 22, "0"); })},
    {"BordersBeforeTheBitmap", EveryMask("^", BeforeTheBitmap)},
    {"GlyphsBeforeTheBitmap", EveryMask("@", BeforeTheBitmap)},
    {"TexturesBeforeTheBitmap", EveryMask("~", BeforeTheBitmap)},
    {"BordersBeyondTheBitmap", EveryMask("^", BeyondTheBitmap)},
    {"GlyphsBeyondTheBitmap", EveryMask("@", BeyondTheBitmap)},
    {"TexturesBeyondTheBitmap", EveryMask("~", BeyondTheBitmap)},
    {"BordersInsideOut", EveryMask("^", InsideOut)},
    {"GlyphsInsideOut", EveryMask("@", InsideOut)},
    {"BordersAsFilesWithoutMaskRows", AsFiles("^", "3", "-1")},
    {"GlyphsAsFilesWithoutMaskRows", AsFiles("@", "3", "-1")},
    {"TexturesAsFilesWithoutMaskRows", AsFiles("~", "1", "-1")},
    {"FilesOfNoFrames", AsFiles("^@~", "0", "1")},
    {"FilesOfOnePixel", AsFiles("^@~", "3", "1", 1, 1)},
    {"NoMasterBitmap",
     [](TCraftedSkin& skin) {
       const std::size_t at = skin.options.find("MASTERBITMAP=MASTER.BMP");
       skin.options.replace(at, 23, "MASTERBITMAP=NONE.BMP");
     }},
    {"ExBorderBeforeTheBitmap", ExBorder("^-005,-005,0040,0040,0010,0010,0010,0010,2,1,1,0")},
    {"ExBorderBeyondTheBitmap", ExBorder("^0000,0000,9999,9999,0010,0010,0010,0010,2,1,1,0")},
    {"ExBorderWhollyOutside", ExBorder("^-999,-999,-500,-500,0010,0010,0010,0010,2,1,1,0")},
    {"BorderWidthsOfThousands", EveryMask("^", [](const std::string& v) { return At(v, 22, "9999,9999,9999,9999"); })},
    {"BorderWidthsBelowZero", EveryMask("^", [](const std::string& v) { return At(v, 22, "-999,-999,-999,-999"); })},
    {"PercentsOutOfRange", Keys("", "TRANSPARENCY=-2147483648\r\nGRADIENTPERCENT=2147483647\r\n"
                                    "IMAGEPERCENT=2147483647\r\nHOTTRANSPARENCY=150\r\nHOTIMAGEPERCENT=-5\r\n")},
    {"GradientsOfHostileSteps", Keys("", "GRADIENTPERCENT=60\r\nGRADIENTDATA=255;65280;-2147483648;2;0;9;9;999;-7;0\r\n")},
    {"EndlessFades", Keys("", "FADINGENABLED=1\r\nFADINGITERATIONS=2147483647\r\nSTATES=2147483647\r\n")},
    {"GlowsReachingFar",
     [](TCraftedSkin& skin) {
       Keys("", "GLOW=3\r\nGLOWMARGIN=-30000\r\nGLOW0=^0000,0000,0030,0030,0008,0008,0008,0008,1,0,0,0\r\n")(skin);
       Keys("GLOBALINFO", "BICONCLOSEGLOW=4\r\nBICONCLOSEGLOWMARGIN=-32768\r\n")(skin);
     }},
    {"FrameSizesOfThousands", Keys("GLOBALINFO", "BORDERWIDTH=32767\r\nFORMOFFSET=32767\r\n")},
    {"FrameSizesBelowZero", Keys("GLOBALINFO", "BORDERWIDTH=-32768\r\nFORMOFFSET=-32768\r\n")},
    {"TitleNumbersFarOut", Keys("GLOBALINFO", "TITLEHEIGHT=-32768\r\nMAXHEIGHT=32767\r\nCENTEROFFSET=32767\r\n"
                                              "BITOP=-32768\r\nBISPACE=32767\r\n")},
    {"ShadowNumbersFarOut",
     Keys("GLOBALINFO", "SHADOW1BLUR=32767\r\nSHADOW1OFFSET=-32768\r\nEXTSHADOW=2147483647\r\n")},
};

// The program's skin, with what it lacks of the format added: an extended
// border, masked textures and corner images.
TCraftedSkin BaseSkin() {
  const std::filesystem::path dir = testfiles::InternalSkinDir();
  TCraftedSkin skin;
  std::ifstream options(dir / "Options.dat", std::ios::binary);
  skin.options.assign(std::istreambuf_iterator<char>(options), {});
  std::ifstream master(dir / "MASTER.BMP", std::ios::binary);
  skin.files["MASTER.BMP"].assign(std::istreambuf_iterator<char>(master), {});
  const auto addTo = [&](const std::string& section, const std::string& lines) {
    const std::size_t at = skin.options.find("[" + section + "]\r\n");
    if (at != std::string::npos) skin.options.insert(at + section.size() + 4, lines);
  };
  addTo("GLOBALINFO", "EXBORDER=^0478,0190,0502,0214,0010,0010,0010,0010,2,1,1,0\r\n");
  for (const char* section : {"FORM", "BUTTON", "PANEL", "EDIT", "MENUITEM", "DIALOG"})
    addTo(section, "PATTERN=~0106,0052,0130,0100,10,1\r\nHOTPATTERN=~0106,0052,0130,0076,00\r\n"
                   "HOTIMAGEPERCENT=30\r\n");
  addTo("PANEL", "IMGTOPLEFT=@0108,0224,0120,0248,1,1\r\nIMGBTMRIGHT=@0108,0224,0120,0248,1,1\r\n");
  return skin;
}

// How many colours (up to 16) the block r of a DC shows.
int ColoursIn(HDC from, RECT r) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w < 1 || h < 1) return 0;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bits) {
    DeleteDC(dc);
    ADD_FAILURE() << "no pixels for a block of " << w << " x " << h;
    return 0;
  }
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, w, h, from, r.left, r.top, SRCCOPY);
  GdiFlush();
  std::set<std::uint32_t> colours;
  const auto* p = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < w * h && colours.size() < 16; ++i) colours.insert(p[i] & 0xFFFFFF);
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  return static_cast<int>(colours.size());
}

int ColoursOf(TBitmap* image) {
  if (!image || image->Empty()) return 0;
  return ColoursIn(image->Canvas()->Handle(), RECT{0, 0, image->Width(), image->Height()});
}

// A window's client as it shows after every pending paint.
int ClientColours(HWND wnd) {
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT r{};
  GetClientRect(wnd, &r);
  HDC dc = GetDC(wnd);
  const int n = ColoursIn(dc, r);
  ReleaseDC(wnd, dc);
  return n;
}

// Opens a menu with `open`; the colours its window showed once painted
// (-1 when none opened), then closes it.
int OpenMenuColours(const std::function<void()>& open) {
  static int colours, ticks;
  colours = -1;
  ticks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, [](HWND, UINT, UINT_PTR id, DWORD) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if ((!menu || !IsWindowVisible(menu)) && ++ticks < 25) return;
    KillTimer(nullptr, id);
    if (menu && IsWindowVisible(menu)) {
      UpdateWindow(menu);
      RECT r{};
      GetWindowRect(menu, &r);
      HDC dc = GetWindowDC(menu);
      colours = ColoursIn(dc, RECT{0, 0, r.right - r.left, r.bottom - r.top});
      ReleaseDC(menu, dc);
    }
    EndMenu();
  });
  open();
  KillTimer(nullptr, timer);
  return colours;
}

class MalformedSkins : public SkinManagerFixture, public ::testing::WithParamInterface<TSkinRow> {
 protected:
  void SetUp() override {
    test_support::ParkCursor();
    skin::InstallSkinableMenus();
    skin::RegisterSkinControlsClasses();
    skin::RegisterSkinFormsClasses();
    skin::adapters::InstallAdapterServices();
    SkinManagerFixture::SetUp();
    skin::SetSkinChangeHandler(oldHandler_);
    Application->Initialize();
    // What a window procedure throws reaches the application, which would
    // show it in a box: each such message is a fault here.
    Application->OnException = [this](TObject*, const Exception& e) { thrown_.push_back(e.Message()); };
    hook_ = SetWindowsHookExW(WH_CBT, skin::adapters::DialogHookProc, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook_, nullptr);

    TCraftedSkin skin = BaseSkin();
    ASSERT_NE(skin.files["MASTER.BMP"].size(), 0u) << testfiles::InternalSkinDir();
    GetParam().tweak(skin);
    WriteFile(Skins() / "Crafted" / "Options.dat", skin.options);
    for (const auto& [name, bytes] : skin.files) WriteFile(Skins() / "Crafted" / name, bytes);
    manager_ = Manager();
    ASSERT_TRUE(manager_->IsDefault());
    manager_->SetSkinnedPopups(true);
    manager_->SetSkinName(L"Crafted");
    manager_->SetActive(true);
    // The row's skin is the one loaded, not a failure kept away from the painters.
    ASSERT_TRUE(errors_.empty()) << WideToUtf8(errors_.front());
    ASSERT_TRUE(manager_->SkinData().Active);
    ASSERT_GE(manager_->GetSkinIndex(L"FORM"), 0);
  }
  void TearDown() override {
    forms_.clear();
    Pump();
    Application->OnException = nullptr;
    for (const std::wstring& message : thrown_) ADD_FAILURE() << "shown: " << WideToUtf8(message);
    UnhookWindowsHookEx(hook_);
    skin::adapters::FreeAllProviders();
    skin::ClearMenuCache();
    manager_.reset();
    SkinManagerFixture::TearDown();
  }

  static void Pump() {
    for (int i = 0; i < 3; ++i) {
      Application->ProcessMessages();
      Sleep(10);
    }
  }

  // A sizable form with a provider, a menu bar, a size grip and every
  // skinned control, shown.
  TForm* MakeForm() {
    auto form = std::unique_ptr<TForm>(New<TForm>(Application));
    form->SetCaption(L"Karta zegarka");
    form->SetBounds(80, 80, 520, 380);
    auto* provider = New<skin::TsSkinProvider>(form.get());
    provider->SetGripMode(skin::gmRightBottom);
    auto* bar = New<TMainMenu>(form.get());
    auto* file = New<TMenuItem>(form.get());
    file->SetCaption(L"Plik");
    file->Add(New<TMenuItem>(form.get()));
    bar->Items()->Add(file);
    form->SetMenu(bar);
    AddControls(form.get());
    form->Show();
    Pump();
    forms_.push_back(std::move(form));
    return forms_.back().get();
  }
  template <class T>
  static T* Add(TForm* form, int left, int top, int width, int height) {
    T* control = New<T>(form);
    control->SetBounds(left, top, width, height);
    control->SetParent(form);
    return control;
  }
  void AddControls(TForm* form) {
    auto* button = Add<skin::TsButton>(form, 10, 10, 120, 30);
    button->SetCaption(L"Zapisz");
    TBitmap glyph;
    glyph.SetPixelFormat(pf32bit);
    glyph.SetSize(16, 16);
    auto* bitBtn = Add<skin::TsBitBtn>(form, 140, 10, 120, 30);
    bitBtn->SetGlyph(&glyph);
    bitBtn->SetCaption(L"Raport");
    auto* box = Add<skin::TsCheckBox>(form, 270, 10, 140, 24);
    box->SetCaption(L"Serwis");
    box->SetChecked(true);
    Add<skin::TsEdit>(form, 10, 50, 190, 26)->SetText(L"Omega Seamaster");
    auto* combo = Add<skin::TsComboBox>(form, 210, 50, 200, 30);
    combo->SetStyle(csDropDownList);
    combo->Items()->Add(L"Seiko 5");
    combo->SetItemIndex(0);
    Add<skin::TsLabel>(form, 10, 90, 120, 20)->SetCaption(L"Etykieta");
    Add<skin::TsWebLabel>(form, 10, 115, 120, 20)->SetCaption(L"Odnośnik");
    auto* fx = Add<skin::TsLabelFX>(form, 10, 140, 125, 30);
    fx->SetCaption(L"Z cieniem");
    fx->Shadow()->SetMode(skin::smCustom);
    Add<skin::TsPanel>(form, 140, 90, 200, 80)->SetCaption(L"Panel");
    auto* gauge = Add<skin::TsGauge>(form, 10, 180, 240, 28);
    gauge->SetAnimated(false);
    gauge->SetProgress(60);
    // Hot, so a section's glow and fade start.
    button->Perform(CM_MOUSEENTER, 0, 0);
  }
  static skin::TsSkinProvider* ProviderOf(TCustomForm* form) {
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (auto* provider = dynamic_cast<skin::TsSkinProvider*>(form->Components(i))) return provider;
    return nullptr;
  }

  // The form's whole-window picture and each of its controls paint.
  void ExpectFormPaints(TForm* form, const char* what) {
    skin::TsSkinProvider* provider = ProviderOf(form);
    ASSERT_NE(provider, nullptr);
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    EXPECT_GE(ColoursOf(provider->SkinData()->CacheBmp()), 2) << what << ": the frame";
    for (int i = 0; i < form->ControlCount(); ++i) {
      TControl* control = form->Controls(i);
      if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        EXPECT_GE(ClientColours(windowed->Handle()), 2) << what << ": " << WideToUtf8(control->ClassName());
      } else {
        HDC dc = GetDC(form->Handle());
        const TRect b = control->BoundsRect();
        EXPECT_GE(ColoursIn(dc, RECT{b.Left, b.Top, b.Right, b.Bottom}), 2)
            << what << ": " << WideToUtf8(control->ClassName());
        ReleaseDC(form->Handle(), dc);
      }
    }
  }

  HHOOK hook_ = nullptr;
  std::vector<std::wstring> thrown_;
  std::unique_ptr<skin::TsSkinManager> manager_;
  std::vector<std::unique_ptr<TForm>> forms_;
};

TEST_P(MalformedSkins, EveryWindowPaints) {
  // A form without and with extended borders.
  TForm* form = MakeForm();
  ExpectFormPaints(form, "form");
  // Dropped as from the caption (where the title buttons lie depends on the
  // skin's numbers).
  EXPECT_GE(OpenMenuColours([&] { ProviderOf(form)->DropSysMenu(200, 200); }), 2)
      << "the system menu";
  forms_.clear();

  {
    TLayeredPushRecorder recorder;
    manager_->SetExtendedBorders(true);
    ASSERT_TRUE(errors_.empty()) << WideToUtf8(errors_.front());
    form = MakeForm();
    ExpectFormPaints(form, "form with extended borders");
    if (skin::TacBorderForm* border = ProviderOf(form)->BorderForm(); border && border->BorderWindow()) {
      border->UpdateExBorders(true, 255);
      bool pushed = false;
      for (const TPushedFrame& f : recorder.Frames) pushed |= f.Wnd == border->BorderWindow() && f.Width > 0;
      EXPECT_TRUE(pushed) << "the extended border";
    }
    forms_.clear();
    manager_->SetExtendedBorders(false);
  }

  // A maximized MDI child in its frame.
  {
    TForm* frame = nullptr;
    Application->CreateForm(frame);
    std::unique_ptr<TForm> owned(frame);
    frame->SetFormStyle(fsMDIForm);
    frame->RecreateWnd();
    frame->SetBounds(60, 60, 560, 420);
    frame->SetCaption(L"Kolekcja");
    auto* bar = New<TMainMenu>(frame);
    auto* window = New<TMenuItem>(frame);
    window->SetCaption(L"Okno");
    bar->Items()->Add(window);
    frame->SetMenu(bar);
    New<skin::TsSkinProvider>(frame);
    frame->Show();
    Pump();
    auto child = std::unique_ptr<TForm>(New<TForm>(Application));
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(10, 10, 230, 170);
    child->SetCaption(L"Karta");
    New<skin::TsSkinProvider>(child.get());
    child->Show();
    Pump();
    SendMessageW(frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->Handle()), 0);
    Pump();
    RedrawWindow(frame->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    EXPECT_GE(ColoursOf(ProviderOf(frame)->SkinData()->CacheBmp()), 2) << "the MDI frame";
    child.reset();
    owned.reset();
    Pump();
  }

  // A system dialog under the creation hook.
  {
    HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME, MAKEINTATOM(32770), L"Okno karty",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                                  60, 60, 320, 200, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 110, 100, 90, 28, dialog, nullptr,
                    nullptr, nullptr);
    ShowWindow(dialog, SW_SHOWNORMAL);
    Pump();
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    auto* adapter = dynamic_cast<skin::adapters::TacDialogWnd*>(skin::adapters::GetAdapter(dialog));
    ASSERT_NE(adapter, nullptr);
    EXPECT_GE(ColoursOf(adapter->SkinData->CacheBmp()), 2) << "the dialog";
    DestroyWindow(dialog);
    DestroyWindow(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  }

  // An open pop-up menu: plain, checked and radio items, a line, a sub-menu.
  {
    std::unique_ptr<TPopupMenu> menu(New<TPopupMenu>(nullptr));
    const auto item = [&](const wchar_t* caption, TMenuItem* parent) {
      auto* i = New<TMenuItem>(menu.get());
      i->SetCaption(caption);
      parent->Add(i);
      return i;
    };
    item(L"Nowa karta", menu->Items());
    item(L"Serwis", menu->Items())->SetChecked(true);
    auto* radio = item(L"Automat", menu->Items());
    radio->SetRadioItem(true);
    radio->SetChecked(true);
    item(L"-", menu->Items());
    item(L"Mechanizm", item(L"Więcej", menu->Items()));
    EXPECT_GE(OpenMenuColours([&] { menu->Popup(200, 150); }), 2) << "the pop-up menu";
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, MalformedSkins, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<TSkinRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skin_test
