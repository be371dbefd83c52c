// The readers of the card store's text files: "Dane.ini" and
// "Ustawienia.ini" (profile files), "Notatki.txt" (a memo's lines) and the
// pick lists. The first byte chooses the reader, the rest is the file.
// Besides memory errors it checks what a save relies on: a damaged profile
// file, cleaned, reads back clean, and a clean file's text parses to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/fillin/PickList.h"
#include "classlib/core/IniDocument.h"
#include "classlib/core/IniRules.h"
#include "classlib/core/Stream.h"
#include "classlib/core/Strings.h"
#include "classlib/core/TextFileDecode.h"

namespace {

using namespace classlib;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsClean(const TIniDocument& document) { return !document.HasUnreadableLines(); }

void FuzzProfileFile(std::string_view bytes) {
  const TDecodedText decoded = DecodeTextFile(bytes);
  TIniDocument document = TIniDocument::Parse(decoded.text);
  for (const std::wstring& section : document.SectionNames())
    for (const std::wstring& key : document.KeyNames(section)) {
      IniReadString(document, section, key, L"");
      IniReadInteger(document, section, key, 0);
    }
  IniReadInteger(document, L"Karta", L"KadrujGora", 0);
  if (decoded.damaged || !IsClean(document)) document.DropUnreadableLines();
  Check(IsClean(document));
  document.Set(L"Karta", L"KadrujLewo", L"-3");
  document.Set(L"Ogolne", L"Producent", L"Łódź");
  const std::wstring text = document.Text();
  const TIniDocument again = TIniDocument::Parse(text);
  Check(IsClean(again) && again.Text() == text);
  Check(IniReadString(again, L"Ogolne", L"Producent", L"") == L"Łódź");
  bool lossy = false;
  const std::string written = IniFileBytes(document, lossy);
  Check(!DecodeTextFile(written).damaged);
}

void FuzzNotes(std::string_view bytes) {
  TMemoryStream in;
  in.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  in.Seek(0, TSeekOrigin::soBeginning);
  TStringList lines;
  lines.LoadFromStream(in);
  TMemoryStream out;
  lines.SaveToStream(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: FuzzProfileFile(bytes); break;
    case 1: FuzzNotes(bytes); break;
    default: app::PickListLines(bytes); break;
  }
  return 0;
}
