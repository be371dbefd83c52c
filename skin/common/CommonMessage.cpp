// The shared receiver of the skin command message in a control's skin state.
#include "classlib/controls/Application.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/Label.h"
#include "classlib/core/ConvertText.h"
#include "classlib/graphics/Colors.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/sCommonData.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"

namespace skin {

using namespace classlib;

namespace {

// True only when LParam holds the address of this control's own skin manager. The skin-wide
// notices (new skin, remove skin, refresh) carry the sending manager there, so a notice from any
// other manager is ignored.
bool FromOwnManager(const TMessage& message, const TsCommonData* skinData) {
  return message.LParam == reinterpret_cast<LPARAM>(skinData->SkinManager());
}

// Takes the control back to unskinned looks. If the manager is being destroyed, the control first
// forgets it. Indexes are then cleared, updating is switched on and the cache is emptied. An edit
// gets the system window colours, except where the user set a custom colour or font, and has its
// frame redrawn. Any other windowed control resets the font colour of the plain labels among its
// direct children.
void RemoveSkin(TsCommonData* skinData, TsSkinManager* manager) {
  if (manager && manager->ComponentState().Contains(csDestroying)) skinData->ForgetManager();
  skinData->ClearIndexes();
  skinData->SetUpdating(true);
  skinData->EmptyCache();
  TControl* owner = skinData->OwnerControl();
  if (auto* edit = dynamic_cast<TCustomEdit*>(owner)) {
    if (!skinData->CustomColor()) edit->SetColor(clWindow);
    if (!skinData->CustomFont()) edit->Font()->SetColor(clWindowText);
    if (edit->HandleAllocated()) RedrawWindow(edit->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  } else if (auto* windowed = dynamic_cast<TWinControl*>(owner)) {
    // Only direct children are visited, and only those for which PlainLabel yields a label.
    for (int i = 0; i < windowed->ControlCount(); ++i)
      if (TLabel* label = PlainLabel(windowed->Controls(i))) label->Font()->SetColor(clWindowText);
  }
}

// The colour a parent answers to code 21, its Color when it has none. A
// parent that is not skinned has no answer: its own colour stands.
TColor ParentColor(TWinControl* parent) {
  if (!SendBoolSkinCommand(parent->Handle(), scIsSkinned)) return ColorToRGB(parent->Color());
  // The parent is asked through its window handle. The key colour in the answer means the parent
  // has no colour of its own to give.
  const auto answer = static_cast<TColor>(SendSkinCommandToWnd(parent->Handle(), scGetBGColor, 0));
  return answer == kSkinKeyColor ? parent->Color() : answer;
}

// Works out the colour answered to code 21. An unskinned control, or one without a section, gives
// its own Color as RGB. Otherwise the transparency of the first state (Props[0]) decides. At 0 the
// section colour is used, at 100 the parent's colour, and anything in between is mixed: 40, for
// example, gives MixWithParentColor(parentColour, colour, 40).
TColor BackgroundColor(const TsCommonData* skinData) {
  TControl* owner = skinData->OwnerControl();
  const TsGeneralData* section = skinData->Section();
  if (!skinData->Skinned(false) || !section) return ColorToRGB(owner->Color());
  const int transparency = section->Props[0].Transparency;
  const TColor colour = section->Props[0].Color;
  if (transparency == 0) return colour;
  TWinControl* parent = owner->Parent();
  // A see-through control with no parent has nothing behind it, so it answers its own colour.
  if (!parent) return ColorToRGB(owner->Color());
  const TColor parentColour = ParentColor(parent);
  if (transparency == 100) return parentColour;
  return MixWithParentColor(parentColour, colour, transparency);
}

// Code 19: does the background behind the control vary.
LRESULT BackgroundVaries(const TsCommonData* skinData) {
  // The section is not checked for null here; the code-19 case tests SkinIndex and Section before
  // calling.
  const TsGeneralData* section = skinData->Section();
  TControl* owner = skinData->OwnerControl();
  // A fully transparent control with a parent varies exactly as its parent's background does.
  // Otherwise, any gradient or image share, or a need for the parent's background, gives 1. With
  // both percents at 0 and no parent need, the answer is 0.
  if (section->Props[0].Transparency == 100 && owner && owner->Parent()) return ParentBGVaries(skinData) ? 1 : 0;
  return section->Props[0].GradientPercent + section->Props[0].ImagePercent > 0 || skinData->NeedsParentBG() ? 1 : 0;
}

void ParentChanged(TsCommonData* skinData, std::uint16_t low) {
  const bool needsParent = skinData->NeedsParentBG();
  // The flag is only ever raised here, never cleared: an already stale background stays stale.
  skinData->BGChanged = skinData->BGChanged || needsParent;
  auto* windowed = dynamic_cast<TWinControl*>(skinData->OwnerControl());
  if (!windowed) return;
  // A low word of 1 repaints the window and all its children without erasing.
  if (low == 1 && windowed->HandleAllocated())
    RedrawWindow(windowed->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_NOERASE | RDW_ALLCHILDREN);
  // The notice goes on to the children only when this control draws over its parent's background.
  // Each child not being destroyed is told in turn, so a chain of see-through controls refreshes
  // down the tree.
  if (!needsParent) return;
  for (int i = 0; i < windowed->ControlCount(); ++i) {
    TControl* child = windowed->Controls(i);
    if (!child->ComponentState().Contains(csDestroying)) SendSkinCommand(child, scParentChanged, 0);
  }
}

void ResetCache(TsCommonData* skinData) {
  // A control without a cache bitmap does nothing, not even marking its background changed.
  if (!skinData->CacheBmp()) return;
  // Only windowed children with a handle are told to drop their caches; graphic children are not
  // told here.
  if (auto* windowed = dynamic_cast<TWinControl*>(skinData->OwnerControl()))
    for (int i = 0; i < windowed->ControlCount(); ++i)
      if (auto* child = dynamic_cast<TWinControl*>(windowed->Controls(i)); child && child->HandleAllocated())
        SendSkinCommandToWnd(child->Handle(), scResetCache, 0);
  skinData->EmptyCache();
  skinData->BGChanged = true;
  skinData->SetUpdating(true);
}

}  // namespace

// Returns true when the message is fully answered here and must go no further. Returns false to
// let it continue, even when Result was set. Null skin data, a message other than the skin
// command, and codes above MaxCommonCode all return false untouched.
bool CommonMessage(TMessage& message, TsCommonData* skinData) {
  if (!skinData || message.Msg != SkinCommandMessage) return false;
  // WParam packs a command code and a low-word argument, which these helpers split apart.
  const std::uint16_t code = SkinCommandCode(message.WParam);
  const std::uint16_t low = SkinCommandLow(message.WParam);
  if (code > MaxCommonCode) return false;
  // Pointers travel only in the library's own sends; a stranger's message
  // of such a code gets 0 and is not acted on.
  if (CommandNeedsTrust(code) && !IsTrustedSkinCommand(message)) {
    message.Result = 0;
    return false;
  }
  switch (code) {
    case scNewSkin:
      if (FromOwnManager(message, skinData)) {
        skinData->UpdateIndexes();
        skinData->UpdateStateFlags(false);
      }
      return false;
    case scRemoveSkin:
      if (FromOwnManager(message, skinData)) RemoveSkin(skinData, skinData->SkinManager());
      return false;
    case scRefresh:
      if (FromOwnManager(message, skinData)) {
        skinData->BGChanged = true;
        skinData->SetUpdating(false);
        skinData->UpdateControlColors(true);
        skinData->UpdateStateFlags(false);
      }
      return false;
    case scIsSkinned:
      // Reaching this receiver means the control has skin data, so the answer is 1 and handling
      // stops.
      message.Result = 1;
      return true;
    case scSetUpdating:
      // A low word of 1 switches updating on; any other value switches it off.
      skinData->SetUpdating(low == 1);
      return false;
    case scSetParentBG:
      skinData->ForceParentBG = low == 1;
      return false;
    case scIsLocked:
      // The control counts as locked while its background is stale or it is updating itself.
      message.Result = skinData->BGChanged || skinData->OwnUpdating() ? 1 : 0;
      return true;
    case scIsCachePartial:
      message.Result = skinData->CachePartial ? 1 : 0;
      return true;
    case scRepaintSection:
      // Only the section name is upper-cased before it is compared with RepaintSectionName().
      if (UpperCase(skinData->SkinSection()) == RepaintSectionName()) skinData->Invalidate(false);
      return false;
    case scSetSection:
      // LParam is another control's skin data, whose section this control copies. A value of 0
      // changes nothing.
      if (message.LParam != 0)
        skinData->SetSkinSection(reinterpret_cast<const TsCommonData*>(message.LParam)->SkinSection());
      return false;
    case scBGChanged:
      skinData->BGChanged = true;
      return false;
    case scBGVaries:
      // With no index or no section, the message is not answered: Result is left alone and false
      // is returned.
      if (skinData->SkinIndex < 0 || !skinData->Section()) return false;
      message.Result = BackgroundVaries(skinData);
      // The answer is copied into LParam as well, so a sender reading either field gets it.
      message.LParam = message.Result;
      return true;
    case scParentChanged:
      ParentChanged(skinData, low);
      return false;
    case scGetBGColor:
      if (!skinData->OwnerControl()) return false;
      // The colour goes through uint32 so that it widens into LRESULT without sign extension;
      // ParentColor casts it back.
      message.Result = static_cast<LRESULT>(static_cast<std::uint32_t>(BackgroundColor(skinData)));
      return true;
    case scSetCachePartial:
      skinData->CachePartial = true;
      return false;
    case scGetSkinIndex:
      *reinterpret_cast<std::int32_t*>(message.LParam) = skinData->SkinIndex;
      return true;
    case scResetCache:
      ResetCache(skinData);
      return false;
    case scGetBGInfo:
      FillBGInfo(skinData, *reinterpret_cast<TacBGInfo*>(message.LParam), 0, nullptr);
      return true;
    case scStateWord:
      // An LParam of 1 recomputes the state flags and leaves Result alone. Any other value reads
      // the current state word.
      if (message.LParam == 1) skinData->UpdateStateFlags(true);
      else message.Result = skinData->CtrlSkinState;
      return true;
    case scGetSkinData:
      message.Result = reinterpret_cast<LRESULT>(skinData);
      return true;
    case scSetPrintDC:
      // A non-zero LParam is the print DC: the printing flag is set and the DC is kept. Zero
      // clears the flag and stores a null DC.
      if (message.LParam != 0) skinData->CtrlSkinState |= StatePrinting;
      else skinData->CtrlSkinState &= static_cast<std::uint16_t>(~StatePrinting);
      skinData->PrintDC = reinterpret_cast<HDC>(message.LParam);
      return true;
    case scGetApplication:
      // Result is set but false is returned; CommonWndProc ends the message for a trusted sender.
      message.Result = reinterpret_cast<LRESULT>(static_cast<TApplication*>(Application));
      return false;
    default:
      return false;
  }
}

}  // namespace skin
