#ifdef _WIN32
// The program's own skin with one number of its description replaced by a
// hostile value (negative, zero, past any sensible size), shown on a skinned
// form with every skinned control, a hot button and an open pop-up menu:
// nothing may crash, and the form and its controls still paint.
#include <memory>
#include <string>
#include <vector>

#include "SkinnedFormFixture.h"
#include "classlib/core/Stream.h"
#include "classlib/core/Utf8.h"
#include "classlib/menus/Menus.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sComboBox.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sGauge.h"
#include "skin/controls/sLabels.h"
#include "skin/controls/sPanel.h"
#include "skin/core/PackedSkin.h"

namespace skin_test {
namespace {

using namespace classlib;

// A description line KEY=VALUE put first into SECTION ("" for every
// section), so it wins over the skin's own line of that key.
struct Override {
  std::string Section, Key, Value;
};

std::string WithOverrides(const std::string& options, const std::vector<Override>& overrides) {
  std::string out;
  std::size_t pos = 0;
  while (pos < options.size()) {
    std::size_t end = options.find('\n', pos);
    end = end == std::string::npos ? options.size() : end + 1;
    const std::string line = options.substr(pos, end - pos);
    out += line;
    if (!line.empty() && line[0] == '[') {
      const std::string name = line.substr(1, line.find(']') - 1);
      for (const Override& o : overrides)
        if (o.Section.empty() ? name != "GLOBALINFO" : o.Section == name) out += "\r\n" + o.Key + "=" + o.Value + "\r\n";
    }
    pos = end;
  }
  return out;
}

class HostileSkinNumbers : public SkinnedFormFixture {
 protected:
  void SetUp() override {
    SkinnedFormFixture::SetUp();
    std::ifstream in(testfiles::InternalSkinFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto source = std::make_unique<TMemoryStream>();
    source->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    auto convertor = std::make_unique<skin::TacSkinConvertor>();
    convertor->SetSource(std::move(source));
    skin::ReadPackedSkin(convertor);
    options_.assign(reinterpret_cast<const char*>(convertor->Options->Memory()),
                    static_cast<std::size_t>(convertor->Options->Size()));
    for (const skin::TacImageItem& image : convertor->Images)
      images_.push_back({std::string(image.Name.begin(), image.Name.end()),
                         std::string(reinterpret_cast<const char*>(image.Data->Memory()),
                                     static_cast<std::size_t>(image.Data->Size()))});
    manager_->Effects()->SetAllowGlowing(true);
    // A window procedure hands what it throws to the application, which
    // would show it in a box: each such message is a fault here.
    Application->OnException = [this](TObject*, const Exception& e) { thrown_.push_back(e.Message()); };
  }
  void TearDown() override {
    Application->OnException = nullptr;
    SkinnedFormFixture::TearDown();
  }

  // Loads the skin with the overrides under a name of its own.
  void UseSkin(const std::vector<Override>& overrides) {
    form_.reset();  // the last case's form sees no skin but its own
    const std::string name = "Hostile" + std::to_string(++skins_);
    WriteFile(Skins() / name / "Options.dat", WithOverrides(options_, overrides));
    for (const auto& [file, data] : images_) WriteFile(Skins() / name / file, data);
    manager_->SetSkinName(std::wstring(name.begin(), name.end()));
    ASSERT_EQ(manager_->SkinName(), std::wstring(name.begin(), name.end()));
    Pump();
  }

  // Every skinned control on the form; the form painted whole, a button hot,
  // a pop-up menu open. With `framed`: extended borders, a menu line, and
  // the form maximized.
  void ShowEverything(bool framed) {
    manager_->SetExtendedBorders(framed);
    MakeForm(bsSizeable, false);
    form_->SetBounds(60, 60, 520, 380);
    auto* bar = classlib::New<TMainMenu>(form_.get());
    auto* file = classlib::New<TMenuItem>(form_.get());
    file->SetCaption(L"Plik");
    auto* open = classlib::New<TMenuItem>(form_.get());
    open->SetCaption(L"Otwórz");
    open->SetChecked(true);
    file->Add(open);
    bar->Items()->Add(file);
    if (framed) form_->SetMenu(bar);
    auto* panel = Add<skin::TsPanel>(form_.get(), 4, 4, 500, 320);
    auto* button = Add<skin::TsButton>(panel, 10, 10, 120, 30);
    button->SetCaption(L"Przycisk");
    Add<skin::TsBitBtn>(panel, 140, 10, 120, 30)->SetCaption(L"Raport");
    Add<skin::TsCheckBox>(panel, 10, 50, 140, 24)->SetCaption(L"Serwis");
    auto* edit = Add<skin::TsEdit>(panel, 10, 80, 200, 24);
    edit->SetText(L"Tekst");
    auto* combo = Add<skin::TsComboBox>(panel, 10, 110, 200, 24);
    combo->Items()->Add(L"Pierwszy");
    combo->SetItemIndex(0);
    auto* gauge = Add<skin::TsGauge>(panel, 10, 140, 200, 20);
    gauge->SetProgress(40);
    auto* label = classlib::New<skin::TsLabel>(form_.get());
    label->SetParent(panel);
    label->SetBounds(10, 170, 120, 20);
    label->SetCaption(L"Etykieta");
    auto* fx = classlib::New<skin::TsLabelFX>(form_.get());
    fx->SetParent(panel);
    fx->SetBounds(10, 200, 120, 24);
    fx->SetCaption(L"Cień");
    Show();
    if (framed) form_->SetWindowState(wsMaximized);
    Pump();
    button->Perform(CM_MOUSEENTER, 0, 0);
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    // The frame and the client as the window draws them.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, form_->Width(), form_->Height());
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_TRUE(PrintWindow(Wnd(), dc, 0));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    button->Perform(CM_MOUSELEAVE, 0, 0);
    std::unique_ptr<TPopupMenu> popup(classlib::New<TPopupMenu>(nullptr));
    auto* item = classlib::New<TMenuItem>(popup.get());
    item->SetCaption(L"Pozycja");
    item->SetChecked(true);
    popup->Items()->Add(item);
    bool shown = false;
    InNextMenu([&] { shown = true; });
    popup->Popup(200, 200);
    EXPECT_TRUE(shown);
  }

  template <class T>
  T* Add(TWinControl* parent, int left, int top, int width, int height) {
    T* control = classlib::New<T>(form_.get());
    control->SetBounds(left, top, width, height);
    control->SetParent(parent);
    return control;
  }

  std::string options_;
  std::vector<std::pair<std::string, std::string>> images_;
  int skins_ = 0;
  std::vector<std::wstring> thrown_;
};

// A section key ("" section: every section but GLOBALINFO) or a GLOBALINFO
// key, with a hostile value.
const Override kHostileValues[] = {
    {"", "GLOWMARGIN", "-30000"},
    {"", "GLOW", "2147483647"},
    {"", "TRANSPARENCY", "-2147483648"},
    {"", "TRANSPARENCY", "2147483647"},
    {"", "HOTTRANSPARENCY", "150"},
    {"", "GRADIENTPERCENT", "2147483647"},
    {"", "IMAGEPERCENT", "-5"},
    {"", "FADINGITERATIONS", "-2147483648"},
    {"", "STATES", "2147483647"},
    {"", "GSIZE", "-1000"},
    {"GLOBALINFO", "BORDERWIDTH", "32767"},
    {"GLOBALINFO", "BORDERWIDTH", "-32768"},
    {"GLOBALINFO", "FORMOFFSET", "32767"},
    {"GLOBALINFO", "FORMOFFSET", "-32768"},
    {"GLOBALINFO", "TITLEHEIGHT", "-32768"},
    {"GLOBALINFO", "MAXHEIGHT", "32767"},
    {"GLOBALINFO", "CENTEROFFSET", "32767"},
    {"GLOBALINFO", "BITOP", "-32768"},
    {"GLOBALINFO", "BICONCLOSEGLOWMARGIN", "-32768"},
    {"GLOBALINFO", "SHADOW1BLUR", "32767"},
    {"GLOBALINFO", "SHADOW1OFFSET", "-32768"},
    {"GLOBALINFO", "EXTSHADOW", "2147483647"},
    {"", "BORDERSMASK", "^0000,0000,0030,0030,9999,9999,9999,9999,1,0,0,0"},
    {"", "BORDERSMASK", "^0000,0000,0030,0030,-999,-999,-999,-999,1,0,0,0"},
    {"", "PATTERN", "~0000,0000,0030,0030,99,0"},
    {"", "GRADIENTDATA", "255;65280;50;2;0;65280;16711680;50;0;0"},
    {"", "GRADIENTDATA", "255;65280;-2147483648;-2147483648;0"},
    {"GLOBALINFO", "GRIPIMAGE", "^0000,0000,0030,0030,9999,9999,9999,9999,1,0,0,0"},
};

TEST_F(HostileSkinNumbers, PaintEverything) {
  for (const Override& hostile : kHostileValues)
    for (bool framed : {false, true}) {
      const std::string row = hostile.Key + "=" + hostile.Value + (framed ? " framed" : "");
      SCOPED_TRACE(row);
      try {
        // Every section glows (its mask in the master bitmap); the hostile
        // line comes first and wins.
        UseSkin({hostile, {"", "GLOW", "3"}, {"", "GLOW0", "^0000,0000,0030,0030,0008,0008,0008,0008,1,0,0,0"},
                 {"GLOBALINFO", "BICONCLOSEGLOW", "4"}});
        ShowEverything(framed);
      } catch (const Exception& e) {
        ADD_FAILURE() << row << ": " << WideToUtf8(e.Message());
      }
      for (const std::wstring& message : thrown_) ADD_FAILURE() << row << " shows: " << WideToUtf8(message);
      thrown_.clear();
    }
}

}  // namespace
}  // namespace skin_test
#endif
