/*
 * Builds a form of skinned push buttons and bitmap buttons, each held in one look, and saves a
 * screenshot of it as a PNG. Two rows of six TsButtons use the BUTTON and TABTOP skin sections,
 * and a third row holds three TsBitBtns. Focus is given only after the form is shown.
 */
#ifdef _WIN32
// A picture to look at (scripts/pictures.sh): push buttons, page tabs and bitmap buttons in the normal, hot,
// pressed, down, default, disabled and focused looks of the program's
// skin, as their windows show them.
#include "SkinnedControlFixture.h"
#include "tests/support/Pictures.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"

namespace skin_test {
namespace {

using namespace classlib;
using skin::TsBitBtn;
using skin::TsButton;

using SkinButtonPictures = SkinnedControlFixture;

TESSARILO_PICTURE_F(SkinButtonPictures, GalleryOfButtonStates) {
  form_->SetColor(PaletteColour(palette::kForm));
  form_->SetBounds(40, 40, 660, 220);
  const wchar_t* captions[] = {L"Normalny", L"Gorący", L"Wciśnięty", L"Domyślny", L"Wyłączony", L"Z fokusem"};
  TWinControl* focused = nullptr;
  for (const wchar_t* section : {L"BUTTON", L"TABTOP"}) {
    // The row is chosen by the first letter: "BUTTON" sits at y 20, "TABTOP" at y 70.
    const int top = section[0] == L'B' ? 20 : 70;
    for (int i = 0; i < 6; ++i) {
      // Column i starts at x = 10 + i * 105, so the sixth button spans 535 to 635, inside the
      // 660-wide form.
      auto* button = Add<TsButton>(nullptr, 10 + i * 105, top, 100, 32);
      // An empty set of animated events, so each look is painted whole rather than as a fade
      // frame.
      button->SetAnimatEvents(skin::paint::TacAnimatEvents{});
      button->SkinData()->SetSkinSection(section);
      button->SetCaption(captions[i]);
      if (i == 1) button->Perform(CM_MOUSEENTER, 0, 0);
      if (i == 2) button->SetDown(true);
      if (i == 3) button->SetDefault(true);
      if (i == 4) button->SetEnabled(false);
      // Only the BUTTON row's last button is focused; TABTOP's sixth stays normal.
      if (i == 5 && section[0] == L'B') focused = button;
    }
  }
  for (int i = 0; i < 3; ++i) {
    auto* bitBtn = Add<TsBitBtn>(nullptr, 10 + i * 160, 120, 150, 36);
    bitBtn->SetAnimatEvents(skin::paint::TacAnimatEvents{});
    bitBtn->SetCaption(i == 0 ? L"Raport" : i == 1 ? L"Raport (wciśnięty)" : L"Raport (wyłączony)");
    if (i == 1) bitBtn->SetDown(true);
    if (i == 2) bitBtn->SetEnabled(false);
  }
  ShowForm();
  // Focus needs a shown window, so it follows ShowForm.
  if (focused) focused->SetFocus();
  // About 200 ms of message pumping lets pending paints reach the windows before the shot.
  for (int i = 0; i < 10; ++i) {
    Application->ProcessMessages();
    Sleep(20);
  }
  TBitmap shot;
  FormShot(shot);
  test_support::SavePng(&shot, test_support::PicturePath(L"button-states.png"));
}

}  // namespace
}  // namespace skin_test
#endif
