/*
 * Finds web addresses in free text and converts them for two uses: a menu caption with "&" escaped
 * (and back again), and a browser command-line target. FindWebAddresses and IsSingleWebAddress
 * share a case-sensitive start test and a blank/CR/LF end test, while BrowserTarget checks the
 * scheme again without regard to case.
 */
#include "app/catalogue/WebAddresses.h"

#include <algorithm>
#include <cwctype>

#include "classlib/core/ConvertText.h"

namespace catalogue {
namespace {

constexpr std::wstring_view kStarts[] = {L"http://", L"https://", L"www."};

bool StartsAddress(std::wstring_view text) {
  return std::any_of(std::begin(kStarts), std::end(kStarts),
                     [&](std::wstring_view start) { return text.starts_with(start); });
}

bool EndsAddress(wchar_t c) { return c == L'\n' || c == L'\r' || c == L' '; }

// Only the text side is lowered, so the prefix must already be lower case, as every literal passed
// here is.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::towlower(text[i]) != prefix[i]) return false;
  return true;
}

}  // namespace

std::vector<std::wstring> FindWebAddresses(std::wstring_view text) {
  std::vector<std::wstring> found;
  size_t at = 0;
  while (at < text.size()) {
    if (!StartsAddress(text.substr(at))) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && !EndsAddress(text[end])) ++end;
    found.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return found;
}

std::wstring MenuCaptionOf(std::wstring_view address) {
  std::wstring caption;
  for (const wchar_t c : address) {
    caption += c;
    // Example: "a&b" becomes "a&&b".
    if (c == L'&') caption += c;
  }
  return caption;
}

std::wstring AddressOfMenuCaption(std::wstring_view caption) {
  std::wstring address;
  for (size_t i = 0; i < caption.size(); ++i) {
    address += caption[i];
    // Skips the second of a doubled "&", so "a&&b" gives "a&b"; a lone "&" is kept as it is.
    if (caption[i] == L'&' && i + 1 < caption.size() && caption[i + 1] == L'&') ++i;
  }
  return address;
}

bool IsSingleWebAddress(std::wstring_view selection) {
  const std::wstring trimmed = classlib::Trim(selection);
  return StartsAddress(trimmed) && std::none_of(trimmed.begin(), trimmed.end(), EndsAddress);
}

std::optional<std::wstring> BrowserTarget(std::wstring_view address) {
  std::wstring target;
  if (StartsWithNoCase(address, L"www."))
    target = L"http://";
  else if (!StartsWithNoCase(address, L"http://") && !StartsWithNoCase(address, L"https://"))
    return std::nullopt;
  for (const wchar_t c : address) {
    // Refuses C0 controls, DEL and the C1 range 0x80..0x9F anywhere in the address.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return std::nullopt;
    if (c == L'"')
      target += L"%22";
    else
      target += c;
  }
  return target;
}

}  // namespace catalogue
