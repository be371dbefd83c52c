/*
 * Builds one skinned panel that fills a form and lays out a gallery of skinned controls on it,
 * each put in a chosen state such as hot, pressed, disabled, split, tab, checked or half-filled.
 * It then shows the form, pumps messages and saves a PNG of the whole form. ControlGallery does
 * all of this in Paint. The two subclasses change only the skin file the fixture reports, so the
 * three picture tests draw the same layout under three skins and write three files.
 */
#ifdef _WIN32
// Pictures to look at (scripts/pictures.sh): every skinned control on a
// skinned panel, in its usual looks, under the program's skin, the marker
// skin and the translucent test skin, as the window shows them.
#include <memory>

#include "SkinnedControlFixture.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sComboBox.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sGauge.h"
#include "skin/controls/sLabels.h"
#include "skin/controls/sPanel.h"
#include "tests/support/Pictures.h"

namespace skin_test {
namespace {

using namespace classlib;

class ControlGallery : public SkinnedControlFixture {
 protected:
  // Every control is created and put in its state before ShowForm, so the first real paint already
  // shows the final looks. The message pump afterwards gives pending paints a chance to run before
  // FormShot captures the form.
  void Paint(const wchar_t* file) {
    form_->SetBounds(40, 40, 700, 360);
    // The panel has a null parent, so it is added to the form; alClient then stretches it over the
    // client area whatever its given 680x320.
    auto* panel = Add<skin::TsPanel>(nullptr, 0, 0, 680, 320);
    panel->SetAlign(alClient);
    // The first row of buttons at y=10 steps by 130 pixels (x = 10, 140, 270, 400, 530), each 120
    // wide, which leaves 10 pixels between them. The helper returns the button so a caller can
    // apply one more state change.
    const auto button = [&](int x, int y, const wchar_t* caption) {
      auto* b = Add<skin::TsButton>(panel, x, y, 120, 30);
      b->SetAnimatEvents(skin::paint::TacAnimatEvents{});
      b->SetCaption(caption);
      return b;
    };
    button(10, 10, L"Normalny");
    // The hot look comes from sending CM_MOUSEENTER straight to the button, so the picture does
    // not depend on where the pointer is.
    button(140, 10, L"Gorący")->Perform(CM_MOUSEENTER, 0, 0);
    button(270, 10, L"Wciśnięty")->SetDown(true);
    button(400, 10, L"Wyłączony")->SetEnabled(false);
    auto* split = button(530, 10, L"Dzielony");
    split->SetStyle(skin::bsSplitButton);
    auto* tab = button(10, 50, L"Zakładka");
    // The TABTOP section gives an ordinary button the skin's top-tab look; the second such button
    // is also down, so it shows the selected tab.
    tab->SkinData()->SetSkinSection(L"TABTOP");
    auto* downTab = button(140, 50, L"Wybrana");
    downTab->SkinData()->SetSkinSection(L"TABTOP");
    downTab->SetDown(true);
    // The 16x16 32-bit glyph is a checkerboard. Cells where x+y is odd get 0xFFC09030 and the
    // others 0x80C09030, two values that differ only in the top byte.
    TBitmap glyph;
    glyph.SetPixelFormat(pf32bit);
    glyph.SetSize(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        reinterpret_cast<std::uint32_t*>(glyph.ScanLine(y))[x] = (x + y) % 2 ? 0xFFC09030u : 0x80C09030u;
    // Two bit buttons at x=270 and x=410 share the glyph: i=0 is enabled and i=1 is disabled.
    for (int i = 0; i < 2; ++i) {
      auto* bitBtn = Add<skin::TsBitBtn>(panel, 270 + 140 * i, 50, 130, 30);
      bitBtn->SetAnimatEvents(skin::paint::TacAnimatEvents{});
      bitBtn->SetGlyph(&glyph);
      bitBtn->SetCaption(i == 0 ? L"Raport" : L"Wyłączony");
      bitBtn->SetEnabled(i == 0);
    }
    // There are three check boxes: i=0 is checked and enabled, i=1 unchecked and enabled, i=2
    // checked and disabled.
    for (int i = 0; i < 3; ++i) {
      auto* box = Add<skin::TsCheckBox>(panel, 10 + 150 * i, 95, 140, 24);
      box->SetCaption(i == 0 ? L"Zaznaczony" : i == 1 ? L"Pusty" : L"Wyłączony");
      box->SetChecked(i != 1);
      box->SetEnabled(i != 2);
    }
    for (int i = 0; i < 2; ++i) {
      auto* edit = Add<skin::TsEdit>(panel, 10 + 200 * i, 130, 190, 26);
      edit->SetText(i == 0 ? L"Omega Seamaster" : L"Wyłączone pole");
      edit->SetEnabled(i == 0);
    }
    // In drop-down-list style each box shows its selected item; the enabled box selects item 0 and
    // the disabled one item 1.
    for (int i = 0; i < 2; ++i) {
      auto* combo = Add<skin::TsComboBox>(panel, 10 + 230 * i, 170, 220, 30);
      combo->SetStyle(csDropDownList);
      for (const wchar_t* name : {L"Omega Seamaster", L"Seiko 5"}) combo->Items()->Add(name);
      combo->SetItemIndex(i);
      combo->SetEnabled(i == 0);
    }
    auto* label = Add<skin::TsLabel>(panel, 10, 215, 120, 20);
    label->SetCaption(L"Etykieta");
    auto* web = Add<skin::TsWebLabel>(panel, 140, 215, 120, 20);
    web->SetCaption(L"Odnośnik");
    web->HoverFont()->SetStyle(TFontStyles{fsUnderline});
    // The larger font and a custom shadow 2 pixels off make the shadow show in the shot.
    auto* fx = Add<skin::TsLabelFX>(panel, 270, 210, 200, 30);
    fx->SetCaption(L"Z cieniem");
    fx->Font()->SetSize(14);
    fx->Shadow()->SetMode(skin::smCustom);
    fx->Shadow()->SetDistance(2);
    // A nested panel holds a lowered-bevel panel, so raised and sunken bevels appear side by side
    // under each skin.
    auto* inner = Add<skin::TsPanel>(panel, 480, 95, 190, 100);
    inner->SetCaption(L"Panel");
    auto* low = Add<skin::TsPanel>(inner, 10, 62, 170, 32);
    low->SetBevelOuter(bvLowered);
    low->SetCaption(L"Wklęsły");
    for (int i = 0; i < 2; ++i) {
      auto* gauge = Add<skin::TsGauge>(panel, 10 + 250 * i, 250, 240, 28);
      // Animation is off so each bar is drawn at its set fill (60 and 100).
      gauge->SetAnimated(false);
      gauge->SetProgress(i == 0 ? 60 : 100);
    }
    auto* vertical = Add<skin::TsGauge>(panel, 520, 210, 28, 100);
    vertical->SetKind(skin::gkVerticalBar);
    vertical->SetAnimated(false);
    vertical->SetShowText(false);
    vertical->SetProgress(70);
    ShowForm();
    // Five rounds of message pumping with 20 ms pauses, about 100 ms in all, let queued paints run
    // before the capture.
    for (int i = 0; i < 5; ++i) {
      Application->ProcessMessages();
      Sleep(20);
    }
    TBitmap shot;
    FormShot(shot);
    test_support::SavePng(&shot, test_support::PicturePath(file));
  }
};

// This subclass and the next override only SkinFile, so they reuse Paint unchanged under another
// skin.
class MarkerControlGallery : public ControlGallery {
  const char* SkinFile() const override { return testfiles::MarkerSkinFile(); }
};
class TranslucentControlGallery : public ControlGallery {
  const char* SkinFile() const override { return testfiles::TranslucentSkinFile(); }
};

TESSARILO_PICTURE_F(ControlGallery, OurSkin) { Paint(L"controls-our-skin.png"); }
TESSARILO_PICTURE_F(MarkerControlGallery, MarkerSkin) { Paint(L"controls-marker-skin.png"); }
TESSARILO_PICTURE_F(TranslucentControlGallery, TranslucentSkin) { Paint(L"controls-translucent-skin.png"); }

}  // namespace
}  // namespace skin_test
#endif
