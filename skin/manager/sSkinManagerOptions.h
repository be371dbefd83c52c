/*
 * Each option class keeps the manager pointer it was built with, plus plain values behind getters
 * and setters, which the option registration in the matching source publishes. The animation kinds
 * share TacFormAnimation and differ only in their constructor defaults. TacAnimEffects holds one
 * of each by value and hands out pointers from const getters through mutable members.
 * ThirdPartyList keeps one text per control kind, addressed by the kind numbers the registration
 * pairs with each published name.
 */
#pragma once
// The option objects a skin manager publishes: effects, animations and the
// class names of foreign controls it takes over.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "classlib/core/Persistent.h"
#include "classlib/core/Set.h"
#include "skin/core/SkinConst.h"

namespace skin {

class TsSkinManager;

enum TacSkinningRule { srStdForms, srStdDialogs, srThirdParty };
using TacSkinningRules = classlib::TSet<TacSkinningRule>;
enum TacAnimType { atFading, atAero };
enum TacBtnEvent { beMouseEnter, beMouseLeave, beMouseDown, beMouseUp };
using TacBtnEvents = classlib::TSet<TacBtnEvent>;

class TacSkinEffects : public classlib::TPersistent {
 public:
  explicit TacSkinEffects(TsSkinManager* manager) : manager_(manager) {}
  // Glowing needs the stored flag, layered windows and a process where
  // glow windows are not turned off.
  bool AllowGlowing() const;
  // Returns the raw flag, without the platform checks that AllowGlowing adds; this is the value
  // that gets stored.
  bool StoredAllowGlowing() const { return allowGlowing_; }
  void SetAllowGlowing(bool value) { allowGlowing_ = value; }
  bool AllowAeroBluring() const { return allowAeroBluring_; }
  void SetAllowAeroBluring(bool value) { allowAeroBluring_ = value; }
  TsSkinManager* Manager() const { return manager_; }

 private:
  TsSkinManager* manager_;
  bool allowGlowing_ = true;
  bool allowAeroBluring_ = true;
};

class TacBtnEffects : public classlib::TPersistent {
 public:
  // manager may be null; the registration builds one with nullptr just to read its default events.
  explicit TacBtnEffects(TsSkinManager* manager) : manager_(manager) {}
  TacBtnEvents Events() const { return events_; }
  void SetEvents(TacBtnEvents value) { events_ = value; }
  TsSkinManager* Manager() const { return manager_; }

 private:
  TsSkinManager* manager_;
  // All four button events are on by default.
  TacBtnEvents events_{beMouseEnter, beMouseLeave, beMouseDown, beMouseUp};
};

// One form animation; the kinds differ only in their defaults.
class TacFormAnimation : public classlib::TPersistent {
 public:
  // time is 16-bit unsigned, so it holds 0 to 65535.
  TacFormAnimation(bool active, std::uint16_t time, TacAnimType mode) : active_(active), time_(time), mode_(mode) {}
  bool Active() const { return active_; }
  void SetActive(bool value) { active_ = value; }
  std::uint16_t Time() const { return time_; }
  void SetTime(std::uint16_t value) { time_ = value; }
  TacAnimType Mode() const { return mode_; }
  void SetMode(TacAnimType value) { mode_ = value; }

 private:
  bool active_;
  std::uint16_t time_;
  TacAnimType mode_;
};

class TacBlendOnMoving : public TacFormAnimation {
 public:
  // Off by default, unlike every other kind, with a Time of 1000 and a BlendValue of 170, which
  // fits in one byte.
  TacBlendOnMoving() : TacFormAnimation(false, 1000, atAero) {}
  std::uint8_t BlendValue() const { return blendValue_; }
  void SetBlendValue(std::uint8_t value) { blendValue_ = value; }

 private:
  std::uint8_t blendValue_ = 170;
};
struct TacMinimizing : TacFormAnimation {
  TacMinimizing() : TacFormAnimation(true, 200, atAero) {}
};
// FormShow, FormHide, PageChange and DialogShow share the same defaults: active, time 0 and
// atAero. SkinChanging is the only kind that defaults to atFading.
struct TacFormShow : TacFormAnimation {
  TacFormShow() : TacFormAnimation(true, 0, atAero) {}
};
struct TacFormHide : TacFormAnimation {
  TacFormHide() : TacFormAnimation(true, 0, atAero) {}
};
struct TacPageChange : TacFormAnimation {
  TacPageChange() : TacFormAnimation(true, 0, atAero) {}
};
struct TacDialogShow : TacFormAnimation {
  TacDialogShow() : TacFormAnimation(true, 0, atAero) {}
};
struct TacSkinChanging : TacFormAnimation {
  TacSkinChanging() : TacFormAnimation(true, 100, atFading) {}
};

class TacAnimEffects : public classlib::TPersistent {
 public:
  // Only buttons_ receives the manager; the animation members are default-constructed.
  explicit TacAnimEffects(TsSkinManager* manager) : manager_(manager), buttons_(manager) {}
  // The getters are const yet return non-const pointers, so options can be changed through a const
  // TacAnimEffects; the members are mutable to allow this.
  TacBlendOnMoving* BlendOnMoving() const { return &blendOnMoving_; }
  TacBtnEffects* Buttons() const { return &buttons_; }
  TacDialogShow* DialogShow() const { return &dialogShow_; }
  TacFormShow* FormShow() const { return &formShow_; }
  TacFormHide* FormHide() const { return &formHide_; }
  TacFormHide* DialogHide() const { return &dialogHide_; }
  TacMinimizing* Minimizing() const { return &minimizing_; }
  TacPageChange* PageChange() const { return &pageChange_; }
  TacSkinChanging* SkinChanging() const { return &skinChanging_; }
  TsSkinManager* Manager() const { return manager_; }

 private:
  TsSkinManager* manager_;
  mutable TacBlendOnMoving blendOnMoving_;
  mutable TacBtnEffects buttons_;
  mutable TacDialogShow dialogShow_;
  mutable TacFormShow formShow_;
  mutable TacFormHide formHide_;
  // DialogHide reuses TacFormHide and so has FormHide's defaults.
  mutable TacFormHide dialogHide_;
  mutable TacMinimizing minimizing_;
  mutable TacPageChange pageChange_;
  mutable TacSkinChanging skinChanging_;
};

// The class names of foreign controls, one text per kind of window adapter
// (the index of ControlKindNames), one class name a line.
class ThirdPartyList : public classlib::TPersistent {
 public:
  // at() throws std::out_of_range for a kind outside 0 to ControlKindCount - 1. A negative kind
  // becomes a huge size_t and throws too.
  const std::wstring& Text(int kind) const { return texts_.at(static_cast<std::size_t>(kind)); }
  void SetText(int kind, const std::wstring& value) { texts_.at(static_cast<std::size_t>(kind)) = value; }

 private:
  std::array<std::wstring, ControlKindCount> texts_;
};

// Makes the option classes known to form descriptions. Runs once.
void RegisterSkinManagerOptionClasses();

}  // namespace skin
