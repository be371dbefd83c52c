/*
 * Keeps a control's skin binding: its section name, the indexes into the manager's skin resolved
 * from that name, state bits derived from the section, and a cache bitmap. The indexes count only
 * while the manager object and its skin generation match what UpdateIndexes recorded; until then,
 * Section, BorderMask, FocusMask and SectionState return null. Setters resolve the indexes again
 * and notify the owner by skin commands, except while the owner loads, is destroyed or has no
 * parent. The owner is either a control or a skin provider object, and a provider's form is that
 * object's owner component.
 */
#include "skin/common/sCommonData.h"

#include <algorithm>

#include "classlib/controls/Edit.h"
#include "classlib/controls/Forms.h"
#include "classlib/controls/Panel.h"
#include "classlib/core/ConvertText.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/ControlClassCodes.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/GlowWindows_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

bool Loading(const TComponent* component) {
  const TComponentState state = component->ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading);
}


}  // namespace

// ownerControl_ stays null when the owner is not a control, as for a provider.
TsCommonData::TsCommonData(TObject* owner, bool createCacheBmp)
    : ownerControl_(dynamic_cast<TControl*>(owner)), ownerObject_(owner) {
  if (createCacheBmp) InitCacheBmp();
}

// A GlowID of -1 means no glow is open.
TsCommonData::~TsCommonData() {
  ClearIndexes();
  if (GlowID != -1) paint::CloseGlow(GlowID);
  GlowID = -1;
  ownerControl_ = nullptr;
  ownerObject_ = nullptr;
  skinManager_ = nullptr;
}

// A provider is recognised by an exact class-name match together with a non-control owner.
bool TsCommonData::IsProviderOwner() const {
  return ownerObject_ && !ownerControl_ && ownerObject_->ClassName() == L"TsSkinProvider";
}

TWinControl* TsCommonData::ProviderForm() const {
  if (!IsProviderOwner()) return nullptr;
  auto* provider = dynamic_cast<TComponent*>(ownerObject_);
  return provider ? dynamic_cast<TWinControl*>(provider->Owner()) : nullptr;
}

bool TsCommonData::OwnerDestroying() const {
  const auto* component = dynamic_cast<const TComponent*>(ownerObject_);
  return (component && Destroying(component)) || (ownerControl_ && Destroying(ownerControl_));
}

bool TsCommonData::OwnerLoading() const { return ownerControl_ && Loading(ownerControl_); }

bool TsCommonData::ManagerHasSections(const TsSkinManager* manager) const {
  return manager && manager->Skin() && !manager->Skin()->Sections.empty();
}

// A null skinManager_ means the default manager. SetSkinManager stores null for the default, so a
// later change of default is followed.
TsSkinManager* TsCommonData::SkinManager() const {
  return skinManager_ ? skinManager_ : TsSkinManager::DefaultManager();
}

void TsCommonData::ClearIndexes() {
  SkinIndex = BorderIndex = Texture = HotTexture = -1;
  resolvedManager_ = nullptr;
}

// The indexes are current when the manager object is the same, its skin generation is the same,
// and the index is valid. After a new skin loads, the generation differs and every lookup returns
// null until UpdateIndexes runs again.
bool TsCommonData::IndexesCurrent() const {
  const TsSkinManager* manager = SkinManager();
  return manager && manager == resolvedManager_ && manager->SkinGeneration() == resolvedGeneration_ &&
         manager->IsValidSkinIndex(SkinIndex);
}

const TsGeneralData* TsCommonData::Section() const {
  return IndexesCurrent() ? &SkinManager()->Skin()->Sections[static_cast<std::size_t>(SkinIndex)] : nullptr;
}

const TsMaskData* TsCommonData::BorderMask() const {
  if (!IndexesCurrent() || !SkinManager()->IsValidImgIndex(BorderIndex)) return nullptr;
  return &SkinManager()->Skin()->Masks[static_cast<std::size_t>(BorderIndex)];
}

const TsMaskData* TsCommonData::FocusMask() const {
  if (!IndexesCurrent()) return nullptr;
  const TsSkinManager* manager = SkinManager();
  // The focus mask is looked up on each call, not kept among the indexes.
  const int index = manager->GetMaskIndex(SkinIndex, skinSection_, L"FOCUSMASK");
  return manager->IsValidImgIndex(index) ? &manager->Skin()->Masks[static_cast<std::size_t>(index)] : nullptr;
}

const TsGenState* TsCommonData::SectionState(int state) const {
  const TsGeneralData* section = Section();
  if (!section) return nullptr;
  // SectionStateIndex maps the state, given the section's state count, to a slot in Props.
  return &section->Props[static_cast<std::size_t>(SectionStateIndex(state, section->States))];
}

void TsCommonData::TellOwnerAboutSection(TsSkinManager* manager) {
  const bool valid = ManagerHasSections(manager) && manager->IsValidSkinIndex(SkinIndex);
  // The owner gets a refresh for a valid index and a skin removal otherwise, with the manager
  // passed in the LPARAM.
  PerformSkinCommand(ownerControl_, valid ? scRefresh : scRemoveSkin, reinterpret_cast<LPARAM>(manager));
}

void TsCommonData::SetSkinManager(TsSkinManager* value) {
  if (value == skinManager_) return;
  skinManager_ = value == TsSkinManager::DefaultManager() ? nullptr : value;
  // While loading, only the field changes, and Loaded resolves the indexes later.
  if (OwnerLoading()) return;
  if (!ManagerHasSections(value)) ClearIndexes();
  else UpdateIndexes();
  // A provider owner is never sent the command.
  if (IsProviderOwner()) return;
  if (ownerControl_ && ownerControl_->Parent() && !OwnerDestroying()) TellOwnerAboutSection(value);
}

void TsCommonData::SetSkinSection(const std::wstring& value) {
  if (value == skinSection_) return;
  // An empty name becomes "UNKNOWN"; any other name is stored upper-cased.
  skinSection_ = value.empty() ? std::wstring(L"UNKNOWN") : UpperCase(value);
  TsSkinManager* manager = SkinManager();
  if (!ManagerHasSections(manager)) ClearIndexes();
  else UpdateIndexes();
  // In the quiet case the indexes are still resolved but the owner is not told; a provider only
  // marks its background as changed.
  const bool quiet = !ownerControl_ || Loading(ownerControl_) || OwnerDestroying() || !ownerControl_->Parent() ||
                     ownerControl_->ControlState().Contains(csReadingState);
  if (quiet) {
    if (IsProviderOwner()) BGChanged = true;
    return;
  }
  // The command is skipped while updating. The glow is closed either way, so it is rebuilt for the
  // new section.
  if (!updating_) TellOwnerAboutSection(manager);
  if (GlowID != -1) paint::CloseGlow(GlowID);
  GlowID = -1;
}

void TsCommonData::UpdateSkinSection() {
  if (skinSection_.empty()) {
    // The default section comes from the class code COC; without one, the owner's class name is
    // used.
    const std::wstring_view section = DefaultSectionOf(COC);
    SetSkinSection(section.empty() && ownerObject_ ? ownerObject_->ClassName() : std::wstring(section));
  } else {
    UpdateIndexes();
  }
}

void TsCommonData::UpdateIndexes() {
  BGChanged = true;
  TsSkinManager* manager = SkinManager();
  // SkinIndex is -1 when there is no manager, the manager is inactive, or the section is unknown.
  SkinIndex = manager && manager->Active() ? manager->GetSkinIndex(skinSection_) : -1;
  // resolvedManager_ is set only on success, so IndexesCurrent fails for -1. It must also be set
  // before UpdateBGVariation, because that reads Section().
  resolvedManager_ = SkinIndex >= 0 ? manager : nullptr;
  resolvedGeneration_ = manager ? manager->SkinGeneration() : 0;
  UpdateBGVariation();
  // The state bits are cleared here, and UpdateStateFlags sets the simple-background bit again
  // when it applies.
  CtrlSkinState = 0;
  if (SkinIndex >= 0) {
    BorderIndex = manager->Skin()->Sections[static_cast<std::size_t>(SkinIndex)].BorderIndex;
    Texture = manager->GetTextureIndex(SkinIndex, skinSection_, L"PATTERN");
    HotTexture = manager->GetTextureIndex(SkinIndex, skinSection_, L"HOTPATTERN");
    UpdateStateFlags(false);
  } else {
    BorderIndex = Texture = HotTexture = -1;
  }
}

// Reads the normal state, Props[0]. A texture adds BGVariesByTexture. Gradient mode 0 adds
// vertical, 1 horizontal, 2 both, and any other mode adds nothing. For example, ImagePercent 30
// with mode 1 gives texture plus horizontal.
void TsCommonData::UpdateBGVariation() {
  BGVariation = 0;
  const TsGeneralData* section = Section();
  if (!section) return;
  const TsGenState& normal = section->Props[0];
  if (normal.ImagePercent != 0) BGVariation |= BGVariesByTexture;
  if (normal.GradientPercent == 0 || normal.GradientArray.empty()) return;
  switch (normal.GradientArray.front().Mode) {
    case 0: BGVariation |= BGVariesVertically; break;
    case 1: BGVariation |= BGVariesHorizontally; break;
    case 2: BGVariation |= BGVariesVertically | BGVariesHorizontally; break;
    default: break;
  }
}

bool TsCommonData::ComplexBackground() const {
  const TsGeneralData* section = Section();
  if (!section) return false;
  if (const TsMaskData* border = BorderMask()) {
    // Either of these makes the background complex: border draw-mode bit 4, or wide borders, such
    // as WL 12 plus WR 10 = 22, which is over 20.
    if ((border->DrawMode & 4) != 0 || border->WL + border->WR > 20 || border->WT + border->WB > 20) return true;
  }
  const TsGenState& normal = section->Props[0];
  // A fully transparent section is complex when it lies over a texture of draw mode 10, when it
  // has no parent, or when the parent's state word lacks the simple-background bit. Any partial
  // transparency is complex.
  if (normal.Transparency == 100) {
    const TsSkinManager* manager = SkinManager();
    if (manager->IsValidImgIndex(section->TextureIndex) &&
        manager->Skin()->Masks[static_cast<std::size_t>(section->TextureIndex)].DrawMode == 10)
      return true;
    if (!ownerControl_ || !ownerControl_->Parent()) return true;
    if ((SendSkinCommand(ownerControl_->Parent(), scStateWord, 0) & StateSimpleBackground) == 0) return true;
  } else if (normal.Transparency != 0) {
    return true;
  }
  if (normal.ImagePercent != 0 || normal.GradientPercent != 0) return true;
  // A provider form is complex only when it has an OnPaint handler.
  if (IsProviderOwner()) {
    auto* form = dynamic_cast<TCustomForm*>(ProviderForm());
    return form && form->OnPaint != nullptr;
  }
  return false;
}

void TsCommonData::UpdateStateFlags(bool allChildren) {
  // The bit is set only for panels and forms, or for a provider whose form is not an MDI form.
  // With allChildren, each child control is also sent scStateWord with 1.
  CtrlSkinState &= static_cast<std::uint16_t>(~StateSimpleBackground);
  if (ownerControl_) {
    if ((dynamic_cast<TCustomPanel*>(ownerControl_) || dynamic_cast<TCustomForm*>(ownerControl_)) &&
        !ComplexBackground())
      CtrlSkinState |= StateSimpleBackground;
    if (auto* windowed = dynamic_cast<TWinControl*>(ownerControl_); windowed && allChildren)
      for (int i = 0; i < windowed->ControlCount(); ++i) SendSkinCommand(windowed->Controls(i), scStateWord, 1);
  } else if (IsProviderOwner()) {
    auto* form = dynamic_cast<TCustomForm*>(ProviderForm());
    if (!ComplexBackground() && (!form || form->FormStyle() != fsMDIForm)) CtrlSkinState |= StateSimpleBackground;
  }
}

bool TsCommonData::ComplexState() const { return (CtrlSkinState & StateSimpleBackground) == 0 || IsHot(); }

// A control is hot only when it is enabled and not being designed. It is then hot when the focused
// flag is set, when its window has focus (panels excepted), or when the mouse is above it and COC
// is not in the no-hot state.
bool TsCommonData::IsHot() const {
  if (!ownerControl_ || OwnerDestroying() || !ownerControl_->Enabled() ||
      ownerControl_->ComponentState().Contains(csDesigning))
    return false;
  if (FFocused) return true;
  if (auto* windowed = dynamic_cast<TWinControl*>(ownerControl_);
      windowed && windowed->Focused() && !dynamic_cast<TCustomPanel*>(ownerControl_))
    return true;
  return FMouseAbove && !InNoHotState(COC);
}

bool TsCommonData::HasFocus() const {
  if (FFocused) return true;
  auto* windowed = dynamic_cast<TWinControl*>(ownerControl_);
  return windowed && windowed->Focused();
}

bool TsCommonData::ShowsHot() const {
  // With a focus mask, focus no longer makes the control hot here; only the mouse does.
  if (!FocusMask()) return IsHot();
  if (!ownerControl_ || OwnerDestroying() || !ownerControl_->Enabled() ||
      ownerControl_->ComponentState().Contains(csDesigning))
    return false;
  return FMouseAbove && !InNoHotState(COC);
}

bool TsCommonData::Skinned(bool checkActive) const {
  const TsSkinManager* manager = SkinManager();
  if (skinSection_.empty() || !manager || Destroying(manager) || !IndexesCurrent() || OwnerDestroying()) return false;
  return checkActive ? manager->SkinData().Active : true;
}

bool TsCommonData::Updating() const {
  const TsSkinManager* manager = SkinManager();
  if (!manager || manager->ComponentState().Contains(csDesigning)) return false;
  // Simple-state controls report only their own flag. Complex ones also count as locked when their
  // parent answers scIsLocked.
  if (!ComplexState()) return updating_;
  if (ownerControl_) {
    if (OwnerDestroying() || updating_) return updating_;
    return ownerControl_->Parent() && SendSkinCommand(ownerControl_->Parent(), scIsLocked, 0) != 0;
  }
  if (updating_) return true;
  if (TWinControl* form = ProviderForm(); form && form->Parent())
    return SendSkinCommand(form->Parent(), scIsLocked, 0) != 0;
  return false;
}

// Calls nest through UpdateCount, but each EndUpdate clears updating_ and the in-update bit. For
// example, two begins and one end leave the count at 1 and updating_ false, and send no end
// notification.
void TsCommonData::BeginUpdate() {
  ++UpdateCount;
  updating_ = true;
  CtrlSkinState |= StateInUpdate;
  if (ownerControl_) PerformSkinCommand(ownerControl_, scBeginUpdate, 0);
  else if (auto* form = ProviderForm(); form && form->HandleAllocated())
    SendSkinCommandToWnd(form->Handle(), scBeginUpdate, 0);
}

void TsCommonData::EndUpdate(bool repaint) {
  --UpdateCount;
  updating_ = false;
  CtrlSkinState &= static_cast<std::uint16_t>(~StateInUpdate);
  // Only the call that brings the count to zero notifies the owner and repaints.
  if (UpdateCount >= 1) return;
  if (ownerControl_) PerformSkinCommand(ownerControl_, scEndUpdateNotify, 0);
  else if (auto* form = ProviderForm(); form && form->HandleAllocated())
    SendSkinCommandToWnd(form->Handle(), scEndUpdateNotify, 0);
  if (repaint) Invalidate(false);
}

void TsCommonData::Invalidate(bool updateNow) {
  constexpr UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
  if (ownerControl_) {
    if (OwnerDestroying() || Loading(ownerControl_)) return;
    // BGChanged is set before the readiness test, so a control that is not yet ready still
    // rebuilds its background later.
    BGChanged = true;
    if (!ControlIsReady(ownerControl_)) return;
    if (auto* windowed = dynamic_cast<TWinControl*>(ownerControl_)) {
      if (windowed->HandleAllocated())
        RedrawWindow(windowed->Handle(), nullptr, nullptr, flags | (updateNow ? RDW_UPDATENOW : 0));
    } else {
      ownerControl_->Repaint();
    }
  } else if (TWinControl* form = ProviderForm()) {
    BGChanged = true;
    if (form->HandleAllocated()) RedrawWindow(form->Handle(), nullptr, nullptr, flags);
  }
}

void TsCommonData::UpdateControlColors(bool repaint) {
  auto* windowed = dynamic_cast<TWinControl*>(ownerControl_);
  // Only a skinned edit-family control with a window handle is coloured. Skinned(false) requires
  // current indexes, so the section is non-null below.
  if (!Skinned(false) || !InEditFamily(COC) || !windowed || !windowed->HandleAllocated()) return;
  const TsGeneralData* section = Section();
  // Skin colours are shifted first by hue, then by saturation. The custom flags keep the control's
  // own colour or font.
  const auto skinColour = [this](TColor colour) {
    return paint::ChangeSaturation(paint::ChangeHue(hueOffset_, colour), saturation_);
  };
  if (!customColor_) {
    const TColor colour = skinColour(section->Props[0].Color);
    if (windowed->Color() != colour) windowed->SetColor(colour);
  }
  if (!customFont_) {
    const TColor colour = skinColour(section->Props[0].FontColor);
    if (windowed->Font()->Color() != colour) windowed->Font()->SetColor(colour);
  }
  if (repaint) Invalidate(false);
}

void TsCommonData::SetCustomColor(bool value) {
  if (customColor_ == value) return;
  customColor_ = value;
  if (!OwnerLoading()) UpdateControlColors(true);
}

void TsCommonData::SetCustomFont(bool value) {
  if (customFont_ == value) return;
  customFont_ = value;
  if (!OwnerLoading()) UpdateControlColors(true);
}

void TsCommonData::SetHUEOffset(int value) {
  if (hueOffset_ == value) return;
  hueOffset_ = value;
  // Loaded resolves the section again and applies the colours with the new hue.
  Loaded();
  Invalidate(false);
}

void TsCommonData::SetSaturation(int value) {
  if (saturation_ == value) return;
  saturation_ = value;
  Loaded();
  Invalidate(false);
}

void TsCommonData::Loaded() {
  UpdateSkinSection();
  if (!Skinned(false) || !ownerControl_ || !ownerControl_->Parent() || Loading(ownerControl_)) return;
  if (auto* windowed = dynamic_cast<TWinControl*>(ownerControl_)) NotifyParentForm(windowed);
  UpdateControlColors(false);
}

bool TsCommonData::NeedsParentBG() const {
  if (ForceParentBG) return true;
  // Background from the parent is needed when forced, when unskinned, or when disabled. Otherwise
  // it is needed only for a section with some transparency whose parent reports a varying
  // background.
  if (!Skinned(false) || !ownerControl_ || !ownerControl_->Enabled()) return true;
  if (Section()->Props[0].Transparency < 1) return false;
  TWinControl* parent = ownerControl_->Parent();
  if (!parent || !parent->HandleAllocated()) return false;
  return SendSkinCommandToWnd(parent->Handle(), scBGVaries, 0) != 0;
}

// Applies the same parent test, with no skin or transparency check.
bool ParentBGVaries(const TsCommonData* skinData) {
  if (!skinData || !skinData->OwnerControl()) return false;
  TWinControl* parent = skinData->OwnerControl()->Parent();
  return parent && parent->HandleAllocated() && SendSkinCommandToWnd(parent->Handle(), scBGVaries, 0) != 0;
}

int TsCommonData::GetMaxBorderWidth() const {
  const TsMaskData* border = BorderMask();
  // Returns 0 with no mask or when draw-mode bit 2 is set; otherwise the widest side. For example,
  // WL 4, WT 20, WR 4, WB 6 gives 20.
  if (!border || (border->DrawMode & 2) != 0) return 0;
  return std::max({border->WL, border->WT, border->WR, border->WB});
}

// The cache is kept 32-bit and sized to the owner, with negative sizes clamped to 0; the bitmap is
// resized only when its size differs.
void TsCommonData::InitCacheBmp() {
  if (!cacheBmp_) cacheBmp_ = std::make_unique<TBitmap>();
  if (cacheBmp_->PixelFormat() != pf32bit) cacheBmp_->SetPixelFormat(pf32bit);
  if (ownerControl_) {
    const int width = std::max(0, ownerControl_->Width());
    const int height = std::max(0, ownerControl_->Height());
    if (cacheBmp_->Width() != width || cacheBmp_->Height() != height) cacheBmp_->SetSize(width, height);
  }
}

void TsCommonData::EmptyCache() {
  if (cacheBmp_ && !cacheBmp_->Empty()) cacheBmp_->SetSize(0, 0);
}

// One name is shared by the whole process; it is empty until it is assigned.
std::wstring& RepaintSectionName() {
  static std::wstring name;
  return name;
}

}  // namespace skin
