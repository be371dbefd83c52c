// The section pass of a skin load: GLOBALINFO's skin-wide values, one record
// per section with values inherited through "PARENTCLASS", then the records
// of the application's common sections that the skin lacks.
#include <algorithm>
#include <string>
#include <vector>

#include "classlib/core/ConvertNumbers.h"
#include "classlib/core/ConvertText.h"
#include "skin/core/IniSections.h"
#include "skin/core/SkinDataLoadSteps.h"
#include "skin/core/SkinLookups.h"

namespace skin {

namespace {

// "Not given" for integer and text reads; a skin writes -1 to inherit.
constexpr int kNoInteger = -1;
// "?" behaves for text reads as -1 does for integers, so a section that writes "?" for a key
// inherits that key rather than keeping the text.
constexpr const wchar_t* kNoText = L"?";

// How a key of a section is read and where its value goes. A percent is held
// to 0..100 as it is read (painters scale by it), and fading steps to the 255
// alpha levels a fade can show (2147483647 steps held a control's old look
// for weeks).
enum class KeyKind { Integer, Percent, FadeSteps, Color, Byte, Boolean, Text };

// One row of a key table. The builder functions below set exactly one of the five member pointers,
// and StoreInteger and CopyField pick the field by which pointer is non-null, while Read picks by
// kind.
struct SectionKey {
  const wchar_t* key;
  KeyKind kind;
  int defaultValue;  // Integer, Color and Byte
  const wchar_t* defaultText;  // Boolean and Text
  std::int32_t TsGeneralData::*integer = nullptr;
  std::uint8_t TsGeneralData::*byte = nullptr;
  bool TsGeneralData::*boolean = nullptr;
  std::wstring TsGeneralData::*text = nullptr;
  // Points at a four-colour array; side picks its element, 0 to 3 in the tables (left, top, right,
  // bottom).
  std::array<TColor, 4> TsGeneralData::*sides = nullptr;
  int side = 0;
};

using G = TsGeneralData;

// Aggregate order puts field into the integer pointer. A kind of Color, Percent or FadeSteps
// changes only how Read and StoreInteger treat the value, not where it is stored.
SectionKey Int(const wchar_t* key, int def, std::int32_t G::*field, KeyKind kind = KeyKind::Integer) {
  return {key, kind, def, nullptr, field};
}
// The default of -1 is itself the "not given" marker, so a side colour found neither in the
// section nor in any parent ends up as -1.
SectionKey Side(const wchar_t* key, std::array<TColor, 4> G::*field, int side) {
  return {key, KeyKind::Integer, -1, nullptr, nullptr, nullptr, nullptr, nullptr, field, side};
}
// Default 0. StoreInteger keeps only the low eight bits of the value, so 300 is stored as 44.
SectionKey Byte(const wchar_t* key, std::uint8_t G::*field) { return {key, KeyKind::Byte, 0, nullptr, nullptr, field}; }
// The default "0" goes through IsTrue like a read value, so an absent key gives false.
SectionKey Bool(const wchar_t* key, bool G::*field) {
  return {key, KeyKind::Boolean, 0, L"0", nullptr, nullptr, field};
}
// def becomes the text when the key is found nowhere. For GRADIENTDATA it is one space, which
// ParseGradients treats as no gradient.
SectionKey Text(const wchar_t* key, const wchar_t* def, std::wstring G::*field) {
  return {key, KeyKind::Text, 0, def, nullptr, nullptr, nullptr, field};
}

// In reading order. "COLOR", "GCOL" and "HGCOL" always pass ColorToRgb.
const std::vector<SectionKey>& NormalKeys() {
  // A function-local static, built once on first use and shared by LoadSection and
  // LoadCommonSection.
  static const std::vector<SectionKey> keys = {
      Int(L"COLOR", 0xFFFFFF, &G::Color, KeyKind::Color),
      Bool(L"RESERVEDBOOLEAN", &G::ReservedBoolean),
      Bool(L"GIVEOWNFONT", &G::GiveOwnFont),
      Int(L"GLOW", 0, &G::GlowCount),
      Int(L"GLOWMARGIN", 0, &G::GlowMargin),
      Int(L"FONTCOLOR", 0, &G::FontColor),
      Side(L"TCLEFT", &G::TextColors, 0),
      Side(L"TCTOP", &G::TextColors, 1),
      Side(L"TCRIGHT", &G::TextColors, 2),
      Side(L"TCBOTTOM", &G::TextColors, 3),
      Int(L"TRANSPARENCY", 0, &G::Transparency, KeyKind::Percent),
      Int(L"GRADIENTPERCENT", 0, &G::GradientPercent, KeyKind::Percent),
      Int(L"IMAGEPERCENT", 0, &G::ImagePercent, KeyKind::Percent),
      Text(L"GRADIENTDATA", L" ", &G::GradientData),
      Bool(L"SHOWFOCUS", &G::ShowFocus),
      Bool(L"FADINGENABLED", &G::FadingEnabled),
      Int(L"FADINGITERATIONS", 5, &G::FadingIterations, KeyKind::FadeSteps),
      Int(L"GCOL", 0xFFFFFF, &G::GlowColor, KeyKind::Color),
      Byte(L"GSIZE", &G::GlowSize),
  };
  return keys;
}

// Read only when the section's STATES is above 1; otherwise FillProps copies the normal look into
// the hot slot.
const std::vector<SectionKey>& HotKeys() {
  static const std::vector<SectionKey> keys = {
      Int(L"HOTFONTCOLOR", 0, &G::HotFontColor),
      Side(L"HOTTCLEFT", &G::HotTextColors, 0),
      Side(L"HOTTCTOP", &G::HotTextColors, 1),
      Side(L"HOTTCRIGHT", &G::HotTextColors, 2),
      Side(L"HOTTCBOTTOM", &G::HotTextColors, 3),
      Int(L"HGCOL", 0xFFFFFF, &G::HotGlowColor, KeyKind::Color),
      Byte(L"HGSIZE", &G::HotGlowSize),
      Int(L"HOTCOLOR", 0xFFFFFF, &G::HotColor),
      Int(L"HOTTRANSPARENCY", 0, &G::HotTransparency, KeyKind::Percent),
      Int(L"HOTGRADIENTPERCENT", 0, &G::HotGradientPercent, KeyKind::Percent),
      Text(L"HOTGRADIENTDATA", L"", &G::HotGradientData),
      Int(L"HOTIMAGEPERCENT", 0, &G::HotImagePercent, KeyKind::Percent),
  };
  return keys;
}

// Upper-casing makes the test ignore case: "1", "true" and "True" count as true, while anything
// else, such as "yes" or "2", is false.
bool IsTrue(const std::wstring& text) {
  const std::wstring upper = classlib::AnsiUpperCase(text);
  return upper == L"1" || upper == L"TRUE";
}

// Stores an integer read (or a parent's value) into the key's field.
void StoreInteger(const SectionKey& entry, G& record, int value) {
  // Clamping here covers both read values and defaults: a percent of 150 becomes 100, a
  // FADINGITERATIONS of 1000 becomes 255, and -3 becomes 0 for either kind.
  if (entry.kind == KeyKind::Percent) value = std::clamp(value, 0, 100);
  if (entry.kind == KeyKind::FadeSteps) value = std::clamp(value, 0, 255);
  // Only one pointer is set per entry, so at most one store happens. Boolean and text entries
  // never reach this function.
  if (entry.integer) record.*entry.integer = value;
  else if (entry.sides) (record.*entry.sides)[static_cast<std::size_t>(entry.side)] = value;
  else if (entry.byte) record.*entry.byte = static_cast<std::uint8_t>(value);
}

// Copies the entry's field from a parent record with no clamping or colour conversion, since the
// parent's own values already passed StoreInteger when that record was built.
void CopyField(const SectionKey& entry, G& record, const G& from) {
  if (entry.integer) record.*entry.integer = from.*entry.integer;
  if (entry.sides) (record.*entry.sides)[static_cast<std::size_t>(entry.side)] = (from.*entry.sides)[static_cast<std::size_t>(entry.side)];
  if (entry.byte) record.*entry.byte = from.*entry.byte;
  if (entry.boolean) record.*entry.boolean = from.*entry.boolean;
  if (entry.text) record.*entry.text = from.*entry.text;
}

// Inheriting reads over the skin's description: a key not given in a
// section (-1 or "?") is looked up in its "PARENTCLASS", and so on up.
class InheritingReader {
 public:
  // Keeps only references, so the options and settings must outlive the reader.
  InheritingReader(const TsSkinOptions& options, const TsSkinLoadSettings& settings)
      : options_(options), settings_(settings) {}

  // Each lookup starts a fresh visited list, so one key's climb through the parents does not limit
  // another's. A -1 left after the climb gives defaultValue.
  int Integer(const std::wstring& section, const wchar_t* key, int defaultValue) const {
    std::vector<std::wstring> visited;
    const int value = IntegerFrom(section, key, visited);
    return value == kNoInteger ? defaultValue : value;
  }

  // As Integer, but with "?" as the marker. An empty string found in a section is a real value and
  // ends the climb.
  std::wstring String(const std::wstring& section, const wchar_t* key, const wchar_t* defaultValue) const {
    std::vector<std::wstring> visited;
    const std::wstring value = StringFrom(section, key, visited);
    return value == kNoText ? defaultValue : value;
  }

  // Without a ColorToRgb hook in the settings, a colour passes through unchanged.
  TColor ToRgb(TColor color) const { return settings_.ColorToRgb ? settings_.ColorToRgb(color) : color; }

  // Booleans and text take the string path. Color entries are converted with ToRgb after the
  // climb. Integer, Percent, FadeSteps and Byte entries go straight to StoreInteger.
  void Read(const SectionKey& entry, const std::wstring& section, G& record) const {
    switch (entry.kind) {
      case KeyKind::Boolean: record.*entry.boolean = IsTrue(String(section, entry.key, entry.defaultText)); break;
      case KeyKind::Text: record.*entry.text = String(section, entry.key, entry.defaultText); break;
      case KeyKind::Color: StoreInteger(entry, record, ToRgb(Integer(section, entry.key, entry.defaultValue))); break;
      default: StoreInteger(entry, record, Integer(section, entry.key, entry.defaultValue)); break;
    }
  }

 private:
  // The parent to ask next, or "" when there is none (or it was asked).
  std::wstring Parent(const std::wstring& section, std::vector<std::wstring>& visited) const {
    // The section is marked before its parent is read, so a loop A→B→A stops at B: when B names A
    // as its parent, A is already in visited.
    visited.push_back(section);
    const std::wstring parent = options_.ReadString(section, L"PARENTCLASS", kNoText);
    // No PARENTCLASS, an empty one, or a parent already asked all end the climb.
    if (parent.empty() || parent == kNoText || std::find(visited.begin(), visited.end(), parent) != visited.end())
      return {};
    return parent;
  }

  // Worked case: the key is absent in A, and A's parent B holds 40. IntegerFrom(A) reads -1,
  // Parent gives B, IntegerFrom(B) returns 40 unconverted, and A's call then returns ToRgb(40). A
  // value found in the section first asked returns before any conversion.
  int IntegerFrom(const std::wstring& section, const wchar_t* key, std::vector<std::wstring>& visited) const {
    int value = options_.ReadInteger(section, key, kNoInteger);
    if (value != kNoInteger) return value;
    const std::wstring parent = Parent(section, visited);
    if (!parent.empty()) value = IntegerFrom(parent, key, visited);
    return value == kNoInteger ? value : ToRgb(value);
  }

  // The same climb for strings, with no conversion. When no parent is left, the "?" marker comes
  // back so that String can take the default.
  std::wstring StringFrom(const std::wstring& section, const wchar_t* key, std::vector<std::wstring>& visited) const {
    std::wstring value = options_.ReadString(section, key, kNoText);
    if (value != kNoText) return value;
    const std::wstring parent = Parent(section, visited);
    return parent.empty() ? value : StringFrom(parent, key, visited);
  }

  const TsSkinOptions& options_;
  const TsSkinLoadSettings& settings_;
};

// Data of zero or one character, such as the default " ", turns the gradient off by zeroing its
// percent instead of being parsed. Longer text is parsed into the array.
void ParseGradients(G& record) {
  if (record.GradientData.size() <= 1) record.GradientPercent = 0;
  else record.GradientArray = ParseGradientData(record.GradientData);
  if (record.HotGradientData.size() <= 1) record.HotGradientPercent = 0;
  else record.HotGradientArray = ParseGradientData(record.HotGradientData);
}

// Gathers the unprefixed fields into the TsGenState shape used for Props[0]. HotState below fills
// the same shape from the Hot-prefixed fields.
TsGenState NormalState(const G& r) {
  TsGenState s;
  s.Color = r.Color;
  s.FontColor = r.FontColor;
  s.TextColors = r.TextColors;
  s.GlowColor = r.GlowColor;
  s.GlowSize = r.GlowSize;
  s.GradientPercent = r.GradientPercent;
  s.GradientData = r.GradientData;
  s.GradientArray = r.GradientArray;
  s.ImagePercent = r.ImagePercent;
  s.Transparency = r.Transparency;
  return s;
}

TsGenState HotState(const G& r) {
  TsGenState s;
  s.Color = r.HotColor;
  s.FontColor = r.HotFontColor;
  s.TextColors = r.HotTextColors;
  s.GlowColor = r.HotGlowColor;
  s.GlowSize = r.HotGlowSize;
  s.GradientPercent = r.HotGradientPercent;
  s.GradientData = r.HotGradientData;
  s.GradientArray = r.HotGradientArray;
  s.ImagePercent = r.HotImagePercent;
  s.Transparency = r.HotTransparency;
  return s;
}

// Slot 0 always holds the normal look. Slot 1 holds the hot look only when STATES is above 1, and
// otherwise a copy of slot 0, so a one-state section has the same look in both slots.
void FillProps(G& record) {
  record.Props[0] = NormalState(record);
  record.Props[1] = record.States > 1 ? HotState(record) : record.Props[0];
}

// Narrows to 16 bits with no range check. Callers clamp first where a range matters.
std::int16_t Short(int value) { return static_cast<std::int16_t>(value); }

// A frame width, offset or shadow share (they size the extended border's
// picture, the offset also the drawn shadow every skin without one gets).
std::int16_t FrameSize(int value) { return Short(std::clamp(value, 0, MaxFrameSize)); }

// A GLOBALINFO value written as text; raises EConvertError when it is not a number.
std::int16_t TextNumber(const TsSkinOptions& options, const wchar_t* key, const wchar_t* defaultValue) {
  // Reads the text and converts it strictly instead of using ReadInteger, so malformed text stops
  // the load with the exception rather than quietly taking the default.
  return Short(classlib::StrToIntStrict(options.ReadString(L"GLOBALINFO", key, defaultValue)));
}

// Each value is read directly from GLOBALINFO, with no PARENTCLASS climb.
void LoadGlobalInfo(TsSkinData& d, const TsSkinOptions& o, const TsSkinLoadSettings& settings) {
  const auto integer = [&](const wchar_t* key, int def) { return o.ReadInteger(L"GLOBALINFO", key, def); };
  d.Version = o.ReadFloat(L"GLOBALINFO", L"VERSION", 0);
  d.Author = o.ReadString(L"GLOBALINFO", L"AUTHOR", L"");
  d.Description = o.ReadString(L"GLOBALINFO", L"DESCRIPTION", L"");
  d.BorderWidth = FrameSize(integer(L"BORDERWIDTH", 4));
  // A title of no height (or less: a damaged value, whose frame never
  // painted) is the default one.
  d.TitleHeight = Short(integer(L"TITLEHEIGHT", 30));
  // The test comes after narrowing, so 65536, which narrows to 0, also gets 30.
  if (d.TitleHeight <= 0) d.TitleHeight = 30;
  d.MaxHeight = Short(integer(L"MAXHEIGHT", 0));
  // A MAXHEIGHT of zero or less follows the title height: TITLEHEIGHT 24 with no MAXHEIGHT gives
  // 24.
  if (d.MaxHeight <= 0) d.MaxHeight = d.TitleHeight;
  // Without a FORMOFFSET the settings' sizing frame width is used, held to the same
  // 0..MaxFrameSize range as the border width.
  d.FormOffset = FrameSize(integer(L"FORMOFFSET", settings.SizingFrameWidth));
  d.AlignOffset = Short(integer(L"ALIGNOFFSET", 0));
  d.CenterOffset = Short(integer(L"CENTEROFFSET", 0));
  d.BorderMode = Short(integer(L"BORDERMODE", 0));
  d.Shadow1Color = integer(L"SHADOW1COLOR", 0);
  // A label with the skin's shadow grows by its offset.
  d.Shadow1Offset = Short(std::clamp<int>(TextNumber(o, L"SHADOW1OFFSET", L"0"), -MaxFrameSize, MaxFrameSize));
  // The default text "-1" converts to -1, so an absent blur is -1 rather than 0.
  d.Shadow1Blur = TextNumber(o, L"SHADOW1BLUR", L"-1");
  d.Shadow1Transparency = TextNumber(o, L"SHADOW1TRANSPARENCY", L"0");
  d.BISpace = Short(integer(L"BISPACE", 0));
  d.BIVAlign = Short(integer(L"BIVALIGN", 0));
  d.BIRight = Short(integer(L"BIRIGHT", 0));
  d.BILeft = Short(integer(L"BILEFT", 0));
  d.BITop = Short(integer(L"BITOP", 0));
  d.BorderColor = integer(L"BORDERCOLOR", 0);
  d.BIKeepHue = Short(integer(L"BIKEEPHUE", 0));
  d.BICloseGlow = TextNumber(o, L"BICONCLOSEGLOW", L"0");
  d.BICloseGlowMargin = TextNumber(o, L"BICONCLOSEGLOWMARGIN", L"0");
  d.BIMaxGlow = TextNumber(o, L"BICONMAXGLOW", L"0");
  d.BIMaxGlowMargin = TextNumber(o, L"BICONMAXGLOWMARGIN", L"0");
  d.BIMinGlow = TextNumber(o, L"BICONMINGLOW", L"0");
  d.BIMinGlowMargin = TextNumber(o, L"BICONMINGLOWMARGIN", L"0");
  // Any non-zero integer turns the blur on.
  d.AeroBlur = integer(L"AEROBLUR", 0) != 0;
  d.ExtShadow = FrameSize(integer(L"EXTSHADOW", 0));
}

// Reads the normal keys first, then STATES (default 3), then the hot keys only if STATES is above
// 1. Gradients are parsed before FillProps, so both state slots receive the parsed arrays.
G LoadSection(const std::wstring& section, const TsSkinOptions& options, const InheritingReader& reader) {
  G record;
  record.ClassName = section;
  // Kept as written, without upper-casing. The reader climbs by the raw value on its own; the
  // record only keeps it.
  record.ParentClass = options.ReadString(section, L"PARENTCLASS", L"");
  for (const SectionKey& entry : NormalKeys()) reader.Read(entry, section, record);
  record.States = reader.Integer(section, L"STATES", 3);
  if (record.States > 1)
    for (const SectionKey& entry : HotKeys()) reader.Read(entry, section, record);
  ParseGradients(record);
  FillProps(record);
  return record;
}

// A section of the application's common sections: values not given there
// come from the parent record (named by its "PARENTCLASS"), else defaults.
G LoadCommonSection(const std::wstring& section, const classlib::TStrings& common,
                    const std::vector<G>& records, const InheritingReader& reader) {
  G record;
  record.ClassName = section;
  // Upper-cased so that the match against the records' class names below ignores case.
  record.ParentClass = classlib::AnsiUpperCase(ReadIniString(common, section, L"PARENTCLASS", L"-1"));
  const G* parent = nullptr;
  // The first match wins. records holds the skin's own sections plus the common sections added
  // before this one, so a common section can inherit from an earlier one.
  for (const G& r : records)
    if (classlib::AnsiUpperCase(r.ClassName) == record.ParentClass) {
      parent = &r;
      break;
    }
  // Both tables are read in one pass, hot keys included, because STATES is read only after them.
  for (const auto* keys : {&NormalKeys(), &HotKeys()}) {
    for (const SectionKey& entry : *keys) {
      const bool textual = entry.kind == KeyKind::Boolean || entry.kind == KeyKind::Text;
      const std::wstring text = textual ? ReadIniString(common, section, entry.key, kNoText) : std::wstring();
      const int number = textual ? 0 : ReadIniInteger(common, section, entry.key, kNoInteger);
      // A key is missing when its text reads as "?" or its integer as -1, the same markers the
      // inheriting reader uses.
      if ((textual && text == kNoText) || (!textual && number == kNoInteger)) {
        // A missing key takes the parent record's field whole. Without a parent it takes the table
        // default, with Color defaults converted through ToRgb.
        if (parent) CopyField(entry, record, *parent);
        else if (entry.kind == KeyKind::Boolean) record.*entry.boolean = IsTrue(entry.defaultText);
        else if (entry.kind == KeyKind::Text) record.*entry.text = entry.defaultText;
        else StoreInteger(entry, record, entry.kind == KeyKind::Color ? reader.ToRgb(entry.defaultValue) : entry.defaultValue);
        continue;
      }
      // A value given in the common text is stored as LoadSection would store it, with clamping
      // and colour conversion.
      if (entry.kind == KeyKind::Boolean) record.*entry.boolean = IsTrue(text);
      else if (entry.kind == KeyKind::Text) record.*entry.text = text;
      else StoreInteger(entry, record, entry.kind == KeyKind::Color ? reader.ToRgb(number) : number);
    }
  }
  // STATES comes through the inheriting reader over the skin's description, not from the common
  // text, so it is 3 unless the skin has a section of that name giving it.
  record.States = reader.Integer(section, L"STATES", 3);
  ParseGradients(record);
  FillProps(record);
  return record;
}

}  // namespace

// The order is fixed: GLOBALINFO first, then one record per section of the description in
// SectionNames order, then common sections the skin lacks, and InitSectionIndexes last, over the
// final list.
void LoadAllGeneralData(TsSkinModel& skin, const TsSkinOptions& options, const TsSkinLoadSettings& settings) {
  LoadGlobalInfo(skin.SkinData, options, settings);

  const InheritingReader reader(options, settings);
  std::vector<G> records;
  for (const std::wstring& section : options.SectionNames()) records.push_back(LoadSection(section, options, reader));

  if (settings.CommonSections && settings.CommonSections->Count() > 0) {
    classlib::TStringList common;
    // Case-sensitive, and the known test below compares class names exactly, so a common section
    // whose name differs from a skin section's only in case is added as another record.
    common.SetCaseSensitive(true);
    try {
      ParseIniSections(*settings.CommonSections, common);
      for (int i = 0; i < common.Count(); ++i) {
        const std::wstring name = common.Strings(i);
        const bool known = std::any_of(records.begin(), records.end(), [&](const G& r) { return r.ClassName == name; });
        // Pushed only after LoadCommonSection returns, so later common sections can find this one
        // as their parent.
        if (!known) records.push_back(LoadCommonSection(name, common, records, reader));
      }
    } catch (...) {
      // The parsed sections are released on both the normal and the exception path, and the
      // exception is rethrown unchanged.
      FreeIniSections(common);
      throw;
    }
    FreeIniSections(common);
  }
  skin.Sections = std::move(records);
  InitSectionIndexes(skin);
}

}  // namespace skin
