/*
 * Registers the enums and published properties of the skin manager's option objects with the
 * property registry, and decides at run time whether glow effects may be used.
 * RegisterSkinManagerOptionClasses does its work once through a function-local static, and
 * registers the enums before the classes whose properties use them. Animation builds each
 * animation kind's Active, Time and, where asked, Mode property, with defaults read from a
 * default-constructed instance. The foreign-control lists become one string property per control
 * kind, and each reads and writes that kind's text in ThirdPartyList.
 */
#include "skin/manager/sSkinManagerOptions.h"

#include "classlib/core/PropertyRegistry.h"
#include "skin/manager/SkinManagerPlatform.h"

namespace skin {

// Either platform hook may be empty. A missing LayeredWindowsAvailable counts as available, and a
// missing NoGlowing counts as not forbidding glow.
bool TacSkinEffects::AllowGlowing() const {
  const TsSkinManagerPlatform& platform = SkinManagerPlatform();
  const bool layered = !platform.LayeredWindowsAvailable || platform.LayeredWindowsAvailable();
  const bool noGlowing = platform.NoGlowing && platform.NoGlowing();
  return allowGlowing_ && layered && !noGlowing;
}

using namespace classlib;

namespace {

// An animation kind's properties with the defaults its constructor gives.
template <class C>
TPropertyBuilder<C> Animation(bool withMode) {
  // Defaults come from a fresh C, so the registered defaults follow the constructor, for example a
  // Time of 200 for TacMinimizing.
  const C defaults;
  auto builder = Properties<C, TacFormAnimation>();
  builder.Boolean(L"Active", &C::Active, &C::SetActive, defaults.Active())
      .Integer(L"Time", &C::Time, &C::SetTime, defaults.Time());
  if (withMode) builder.Enum(L"Mode", &C::Mode, &C::SetMode, defaults.Mode());
  return builder;
}

// The foreign-control lists in their published order, with their kinds.
struct ThirdPartyProperty {
  const wchar_t* name;
  int kind;
};
// The published order differs from the kind numbers: ThirdGrids is eighth but has kind 5, and
// ThirdComboBoxes is tenth but has kind 4.
constexpr std::array<ThirdPartyProperty, ControlKindCount> kThirdPartyProperties = {{
    {L"ThirdEdits", 0},         {L"ThirdButtons", 1},       {L"ThirdBitBtns", 2},      {L"ThirdCheckBoxes", 3},
    {L"ThirdGroupBoxes", 6},    {L"ThirdListViews", 7},     {L"ThirdPanels", 8},       {L"ThirdGrids", 5},
    {L"ThirdTreeViews", 9},     {L"ThirdComboBoxes", 4},    {L"ThirdWWEdits", 10},     {L"ThirdVirtualTrees", 12},
    {L"ThirdGridEh", 11},       {L"ThirdPageControl", 13},  {L"ThirdTabControl", 14},  {L"ThirdToolBar", 15},
    {L"ThirdStatusBar", 16},    {L"ThirdSpeedButton", 17},  {L"ThirdScrollControl", 18}, {L"ThirdUpDown", 19},
    {L"ThirdScrollBar", 20},
}};

}  // namespace

void RegisterSkinManagerOptionClasses() {
  // A static local is initialised only once, so later calls skip straight past it.
  static const bool done = [] {
    RegisterEnum<TacSkinningRule>({L"srStdForms", L"srStdDialogs", L"srThirdParty"});
    RegisterEnum<TacAnimType>({L"atFading", L"atAero"});
    RegisterEnum<TacBtnEvent>({L"beMouseEnter", L"beMouseLeave", L"beMouseDown", L"beMouseUp"});

    // AllowGlowing is published through StoredAllowGlowing, so the stored value is the plain flag,
    // not the platform-dependent result.
    Properties<TacSkinEffects, TPersistent>()
        .Boolean(L"AllowGlowing", &TacSkinEffects::StoredAllowGlowing, &TacSkinEffects::SetAllowGlowing, true)
        .Boolean(L"AllowAeroBluring", &TacSkinEffects::AllowAeroBluring, &TacSkinEffects::SetAllowAeroBluring, true);
    Properties<TacBtnEffects, TPersistent>().Set(L"Events", &TacBtnEffects::Events, &TacBtnEffects::SetEvents,
                                                 TacBtnEffects(nullptr).Events());
    Properties<TacFormAnimation, TPersistent>();
    Animation<TacBlendOnMoving>(false).Integer(L"BlendValue", &TacBlendOnMoving::BlendValue,
                                               &TacBlendOnMoving::SetBlendValue, 170);
    Animation<TacMinimizing>(false);
    Animation<TacFormShow>(true);
    Animation<TacFormHide>(true);
    Animation<TacPageChange>(false);
    Animation<TacDialogShow>(true);
    Animation<TacSkinChanging>(true);
    using A = TacAnimEffects;
    Properties<A, TPersistent>()
        .Object(L"BlendOnMoving", &A::BlendOnMoving)
        .Object(L"Buttons", &A::Buttons)
        .Object(L"DialogShow", &A::DialogShow)
        .Object(L"FormShow", &A::FormShow)
        .Object(L"FormHide", &A::FormHide)
        .Object(L"DialogHide", &A::DialogHide)
        .Object(L"Minimizing", &A::Minimizing)
        .Object(L"PageChange", &A::PageChange)
        .Object(L"SkinChanging", &A::SkinChanging);

    auto lists = Properties<ThirdPartyList, TPersistent>();
    // kind is copied into a named capture because a structured binding cannot be captured directly
    // before C++20.
    for (const auto& [name, kind] : kThirdPartyProperties)
      lists.String(
          name, [kind = kind](const ThirdPartyList& l) { return l.Text(kind); },
          [kind = kind](ThirdPartyList& l, const std::wstring& v) { l.SetText(kind, v); });
    return true;
  }();
  (void)done;
}

}  // namespace skin
