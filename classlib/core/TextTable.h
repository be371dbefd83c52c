#pragma once
// Texts a library shows, by string-table id: English until a translation
// replaces them. The program's string table gives the translations through
// a loader the Windows layer installs; the portable core only holds the hook.
#include <functional>
#include <string>
#include <vector>

namespace classlib {

// The string-table text of Id; false when the table has none.
using TStringLoader = std::function<bool(int id, std::wstring& text)>;
void SetStringLoader(TStringLoader loader);
// False also while no loader is installed.
bool LoadStringResource(int id, std::wstring& text);

class TTextTable {
 public:
  // Entries: records with an Id (an integer or an enumeration) and the
  // English text.
  template <class Entries>
  explicit TTextTable(const Entries& entries) {
    for (const auto& entry : entries) Add(static_cast<int>(entry.Id), entry.English);
  }

  // The translation when one was set, else the English text; empty for an
  // id the table lacks.
  const std::wstring& Text(int id) const;
  // An empty text brings the English one back; an id the table lacks is
  // ignored.
  void SetText(int id, const std::wstring& text);
  // Takes every text the program's string table holds under an id of the
  // table; the others stay as they are.
  void LoadTranslations();

 private:
  struct TEntry {
    int Id;
    const wchar_t* English;
    std::wstring Current;
  };
  void Add(int id, const wchar_t* english) { entries_.push_back(TEntry{id, english, english}); }
  TEntry* Find(int id);

  std::vector<TEntry> entries_;
};

}  // namespace classlib
