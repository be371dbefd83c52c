// The manager's lookups by name, mask border widths, skin-wide colours and
// the list of available skins.
#include <algorithm>

#include "classlib/core/FileUtils.h"
#include "classlib/core/FileUtilsPath.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/core/SkinLookups.h"
#include "skin/manager/SkinDirectory.h"
#include "skin/manager/sSkinManager.h"

namespace skin {

using namespace classlib;

namespace {

// Both -1 and kSkinKeyColor count as no colour, so the colour getters below skip such a value and
// fall back to the next section or to a system colour.
bool IsNoColor(TColor color) { return color == -1 || color == kSkinKeyColor; }

}  // namespace

// Each lookup returns -1 when no skin is loaded. Section below treats any negative index as
// absent, so having no loaded skin and asking for an unknown name end the same way.
int TsSkinManager::GetSkinIndex(std::wstring_view section) const {
  return skin_ ? skin::GetSkinIndex(*skin_, section) : -1;
}

int TsSkinManager::GetMaskIndex(int sectionIndex, std::wstring_view section, std::wstring_view mask) const {
  return skin_ ? skin::GetMaskIndex(*skin_, sectionIndex, section, mask) : -1;
}

int TsSkinManager::GetTextureIndex(int sectionIndex, std::wstring_view section, std::wstring_view texture) const {
  return skin_ ? skin::GetTextureIndex(*skin_, sectionIndex, section, texture) : -1;
}

int TsSkinManager::GetPatternIndex(int sectionIndex, std::wstring_view section, std::wstring_view pattern) const {
  return skin_ ? skin::GetPatternIndex(*skin_, sectionIndex, section, pattern) : -1;
}

int TsSkinManager::FindMaskIndex(std::wstring_view section, std::wstring_view mask) const {
  return skin_ ? skin::FindMaskIndex(*skin_, section, mask) : -1;
}

// The sign is tested before the cast, so a negative index cannot wrap to a huge unsigned value and
// pass the size test. IsValidImgIndex checks against Masks and IsValidSkinIndex against Sections.
bool TsSkinManager::IsValidImgIndex(int index) const {
  return skin_ && index >= 0 && static_cast<std::size_t>(index) < skin_->Masks.size();
}

bool TsSkinManager::IsValidSkinIndex(int index) const {
  return skin_ && index >= 0 && static_cast<std::size_t>(index) < skin_->Sections.size();
}

// Null for a bad index or when no skin is loaded. Otherwise it is a pointer into skin_->Masks that
// callers may change through, as MaskBorder does.
TsMaskData* TsSkinManager::ValidMask(int index) {
  return IsValidImgIndex(index) ? &skin_->Masks[static_cast<std::size_t>(index)] : nullptr;
}

// The first usable width wins: the side's own field, reached through the member pointer, if it is
// positive; then the mask's BorderWidth if it is at least 1; then the height of one frame for top
// and bottom, or the width of one frame for left and right. For example, WL 0 and BorderWidth 3
// give 3, and both 0 give the frame width. An invalid index gives 0.
int TsSkinManager::MaskBorder(int maskIndex, std::int16_t TsMaskData::*width, bool horizontal, bool countsOneFrame) {
  TsMaskData* m = ValidMask(maskIndex);
  if (!m) return 0;
  if (m->*width > 0) return m->*width;
  if (m->BorderWidth >= 1) return m->BorderWidth;
  if (!horizontal) return MaskFrameHeight(*m);
  // This writes 1 into the stored mask, so the change outlasts the call and later readers of
  // ImageCount see it.
  if (countsOneFrame && m->ImageCount == 0) m->ImageCount = 1;
  return MaskFrameWidth(*m);
}

// Only the left border takes a mask without a frame count as one frame, and
// records that in the mask; the right one reads the frame width as it stands.
int TsSkinManager::MaskBorderLeft(int maskIndex) { return MaskBorder(maskIndex, &TsMaskData::WL, true, true); }
int TsSkinManager::MaskBorderRight(int maskIndex) { return MaskBorder(maskIndex, &TsMaskData::WR, true); }
// Top and bottom take the vertical branch, which returns before the frame count is looked at, so
// countsOneFrame plays no part for them.
int TsSkinManager::MaskBorderTop(int maskIndex) { return MaskBorder(maskIndex, &TsMaskData::WT, false); }
int TsSkinManager::MaskBorderBottom(int maskIndex) { return MaskBorder(maskIndex, &TsMaskData::WB, false); }

// Null both when no skin is loaded and when the name is unknown, since GetSkinIndex gives -1 in
// the first case.
const TsGeneralData* TsSkinManager::Section(std::wstring_view name) const {
  const int index = GetSkinIndex(name);
  return index >= 0 ? &skin_->Sections[static_cast<std::size_t>(index)] : nullptr;
}

TColor TsSkinManager::GetGlobalColor() const {
  const TsGeneralData* global = Section(L"GLOBALINFO");
  return SkinManagerPlatform().ColorToRgb(global ? global->Color : clBtnFace);
}

TColor TsSkinManager::GetGlobalFontColor() const {
  const TsGeneralData* global = Section(L"GLOBALINFO");
  // With no GLOBALINFO section this returns kSkinKeyColor unconverted, the value IsNoColor treats
  // as no colour; the other getters fall back to a system colour instead.
  return global ? SkinManagerPlatform().ColorToRgb(global->Props[0].FontColor) : kSkinKeyColor;
}

TColor TsSkinManager::GetHotGlobalColor() const {
  const TsGeneralData* global = Section(L"GLOBALINFO");
  return SkinManagerPlatform().ColorToRgb(global ? global->HotColor : clWindow);
}

TColor TsSkinManager::GetEditFontColor() const {
  const TsGeneralData* edit = Section(L"EDIT");
  return SkinManagerPlatform().ColorToRgb(edit ? edit->Props[0].FontColor : clWindowText);
}

// Tries, in order, the SELECTION section's colour, the MENUITEM section's hot colour and
// clHighlight. SELECTION uses its second state only when hot is set and it has more than one
// state, so hot with States 1 still reads Props[0]. A MENUITEM hot colour of white (0xFFFFFF) is
// passed over like no colour.
TColor TsSkinManager::GetHighlightColor(bool hot) const {
  TColor color = clHighlight;
  const TsGeneralData* selection = Section(L"SELECTION");
  const TsGeneralData* item = Section(L"MENUITEM");
  if (selection && !IsNoColor(selection->Props[hot && selection->States > 1 ? 1 : 0].Color))
    color = selection->Props[hot && selection->States > 1 ? 1 : 0].Color;
  else if (item && !IsNoColor(item->HotColor) && item->HotColor != 0xFFFFFF)
    color = item->HotColor;
  return SkinManagerPlatform().ColorToRgb(color);
}

// Follows the same order as GetHighlightColor, but with font colours and without the white test:
// SELECTION's state font colour, then MENUITEM's HotFontColor, then clHighlightText.
TColor TsSkinManager::GetHighlightFontColor(bool hot) const {
  const TsGeneralData* selection = Section(L"SELECTION");
  if (selection) {
    const TColor color = selection->Props[hot && selection->States > 1 ? 1 : 0].FontColor;
    if (!IsNoColor(color)) return color;
  }
  const TsGeneralData* item = Section(L"MENUITEM");
  if (item && !IsNoColor(item->HotFontColor)) return SkinManagerPlatform().ColorToRgb(item->HotFontColor);
  return SkinManagerPlatform().ColorToRgb(clHighlightText);
}

// The list is cleared first and filled once at the end from a sorted copy, so it holds only the
// internal skins when the skin directory is missing. Entry names starting with a dot, including .
// and .., are skipped.
void TsSkinManager::GetSkinNames(TStrings& list) const {
  list.Clear();
  TStringList names;
  for (int i = 0; i < internalSkins_->Count(); ++i) names.Add(internalSkins_->Items(i)->Name());
  const std::wstring directory = SkinFileName(GetSkinDirectory());
  if (DirectoryExists(directory))
    for (const DirectoryEntry& entry : ListDirectory(directory)) {
      if (entry.name.empty() || entry.name.front() == L'.') continue;
      if (entry.IsDirectory()) {
        // A subdirectory counts as a skin only if it holds Options.dat, and its name is listed as
        // it is.
        if (FileExists(SkinFileName(directory + entry.name + L"\\Options.dat"))) names.Add(entry.name);
      } else if (ExtractFileExt(entry.name) == L".asz") {
        // A packed skin is named by the text before the first dot, so Blue.Night.asz lists as
        // Blue.
        names.Add(entry.name.substr(0, entry.name.find(L'.')));
      }
    }
  names.Sort();
  list.Assign(&names);
}

}  // namespace skin
