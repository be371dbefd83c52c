// The program settings "Ustawienia.ini" as the main window reads and writes
// them.
#include <algorithm>

#include "app/Unit1.h"
#include "classlib/core/Exception.h"
#include "classlib/core/IniFile.h"
#include "classlib/core/MemIniFile.h"

namespace app {

using namespace classlib;

namespace {

constexpr wchar_t kSection[] = L"Ustawienia";
constexpr wchar_t kHideCostsKey[] = L"UkryjKoszty";
constexpr wchar_t kReminderKey[] = L"PrzypominajSerwis";
constexpr wchar_t kPeriodKey[] = L"CzasSerwisu";

std::wstring SettingsFile() { return CardsDir + L"Ustawienia.ini"; }

}  // namespace

void TForm1::ReadSettings() {
  auto show = [this](const TCustomIniFile& settings) {
    Ukryjkosztyzakupu1->SetChecked(settings.ReadBool(kSection, kHideCostsKey, false));
    Przypominajoserwisie1->SetChecked(settings.ReadBool(kSection, kReminderKey, true));
    PopupMenu10->SetTag(settings.ReadInteger(kSection, kPeriodKey, 5));
  };
  unreadSettings_.clear();
  try {
    show(TMemIniFile(SettingsFile()));
  } catch (const Exception&) {
    // Held by another program: the defaults serve this run, and none is
    // written over a choice the file keeps until the user sets it anew.
    show(TMemIniFile());
    unreadSettings_ = {TSetting::HideCosts, TSetting::Reminder, TSetting::Period};
  }
}

void TForm1::WriteSettingsChangedBy(TSetting changed) {
  std::erase(unreadSettings_, changed);
  auto known = [this](TSetting setting) {
    return std::find(unreadSettings_.begin(), unreadSettings_.end(), setting) == unreadSettings_.end();
  };
  // A failed write is not reported: the setting then lasts for this run.
  try {
    TIniFile settings(SettingsFile());
    switch (changed) {
      case TSetting::HideCosts: settings.WriteBool(kSection, kHideCostsKey, Ukryjkosztyzakupu1->Checked()); break;
      case TSetting::Reminder:
      case TSetting::Period:
        // The reminder's two keys are written together.
        if (known(TSetting::Reminder)) settings.WriteBool(kSection, kReminderKey, Przypominajoserwisie1->Checked());
        if (known(TSetting::Period)) settings.WriteInteger(kSection, kPeriodKey, PopupMenu10->Tag());
        break;
    }
  } catch (const Exception&) {
  }
}

}  // namespace app
