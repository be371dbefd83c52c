/*
 * Tests the catalogue's web-address helpers on concrete inputs. They check finding addresses in
 * free text, turning an address into a menu caption and back, deciding whether a selection is a
 * single address, and turning an address into the target handed to the browser.
 */
#include "app/catalogue/WebAddresses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

namespace {

using namespace catalogue;
using Addresses = std::vector<std::wstring>;

TEST(WebAddresses, FoundInTextOrderAtEachOccurrenceUpToTheNextBreak) {
  EXPECT_EQ(FindWebAddresses(L"Serwis: https://a.pl/x?y=1 tel.\r\nsklep www.b.pl"),
            (Addresses{L"https://a.pl/x?y=1", L"www.b.pl"}));
  // Scanning resumes after an address, so its inner "www." is no second one.
  EXPECT_EQ(FindWebAddresses(L"http://www.c.pl\nwww.c.pl\thttp://www.c.pl"),
            (Addresses{L"http://www.c.pl", L"www.c.pl\thttp://www.c.pl"}));
  // A space and a lone "\r" each end an address, and repeated addresses are all kept, giving three
  // entries.
  EXPECT_EQ(FindWebAddresses(L"www.a.pl www.a.pl\rwww.a.pl"), (Addresses{L"www.a.pl", L"www.a.pl", L"www.a.pl"}));
  EXPECT_EQ(FindWebAddresses(L"brak adresów, ftp://x, http:/ www"), Addresses{});
  EXPECT_EQ(FindWebAddresses(L"www."), (Addresses{L"www."}));
}

TEST(WebAddresses, MenuCaptionsShowEveryAmpersandAndGiveTheAddressBack) {
  for (const wchar_t* address : {L"https://a.pl/?a=1&b=2", L"www.a.pl/&&&", L"www.a.pl", L"&"}) {
    const std::wstring caption = MenuCaptionOf(address);
    EXPECT_EQ(std::count(caption.begin(), caption.end(), L'&'), 2 * std::count(address, address + wcslen(address), L'&'));
    // The caption turns back into exactly the address, including the lone "&".
    EXPECT_EQ(AddressOfMenuCaption(caption), address);
  }
}

TEST(WebAddresses, ASelectionIsOneAddressOnlyWithoutInnerBreaks) {
  // Spaces around the address are allowed, but any other text before or after it is not.
  EXPECT_TRUE(IsSingleWebAddress(L"  www.a.pl  "));
  EXPECT_TRUE(IsSingleWebAddress(L"https://a.pl/b"));
  EXPECT_FALSE(IsSingleWebAddress(L"www.a.pl strona"));
  EXPECT_FALSE(IsSingleWebAddress(L"www.a.pl\r\nwww.b.pl"));
  EXPECT_FALSE(IsSingleWebAddress(L"a www.a.pl"));
  EXPECT_FALSE(IsSingleWebAddress(L""));
}

TEST(WebAddresses, OnlyHttpAddressesWithoutControlsOrQuotesReachTheBrowser) {
  EXPECT_EQ(BrowserTarget(L"www.a.pl"), L"http://www.a.pl");
  EXPECT_EQ(BrowserTarget(L"HTTPS://a.pl"), L"HTTPS://a.pl");
  // Double quotes become %22, while the space and "-arg" pass through unchanged.
  EXPECT_EQ(BrowserTarget(L"http://a.pl/\"x\" -arg"), L"http://a.pl/%22x%22 -arg");
  // A control character such as a tab or DEL (0x7f) rejects the whole address.
  EXPECT_EQ(BrowserTarget(L"http://a.pl/\tb"), std::nullopt);
  EXPECT_EQ(BrowserTarget(L"http://a.pl/\x7f"), std::nullopt);
  // Schemes other than http and https, and plain file paths, never reach the browser.
  EXPECT_EQ(BrowserTarget(L"file:///C:/Windows/x.exe"), std::nullopt);
  EXPECT_EQ(BrowserTarget(L"C:\\Windows\\notepad.exe"), std::nullopt);
}

}  // namespace
