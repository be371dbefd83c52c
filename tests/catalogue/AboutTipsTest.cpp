/*
 * Checks the tip functions by number. Tip returns the text for 1 to kTipCount and an empty string
 * outside that range, and TipCounter formats the position as number/12. NextTip and PreviousTip
 * step through the list and wrap around at both ends.
 */
#include "app/catalogue/AboutTips.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace catalogue;

TEST(AboutTips, TwelveTipsBrowsedRound) {
  const wchar_t* const tips[] = {
      L"Użyj prawego przycisku myszy, aby wyświetlić rozszerzone opcje pól tekstowych.",
      L"Użyj klawisza \"PrintScreen\", aby wygenerować i zapisać szybki zrzut karty.",
      L"Przeciągnij zdjęcie na pole \"Obraz karty\", aby szybko go dodać lub zmienić.",
      L"Przeciągnij plik PDF na przycisk wyboru dokumentu zakupu, aby szybko go dodać.",
      L"Przeciągnij zdjęcie na przycisk \"Galeria\", aby skopiować zdjęcie do galerii.",
      L"Ukryj koszty zakupu wybierając odpowiednią opcję w menu podręcznym tego pola.",
      L"Włącz przypomnienie o serwisie wybierając odpowiednią opcję w polu ostatni serwis.",
      L"Zdefiniuj producentów oraz kalibry mechanizmów w menu podręcznym tych pól.",
      L"Zdefiniuj własne komplikacje w menu podręcznym pola \"Dodatkowe komplikacje\".",
      L"Wykadruj ponownie obraz karty klikając na niego prawym przyciskiem myszy.",
      L"Zaznacz opcję \"Zegarek poza kolekcją\", jeśli go już nie posiadasz, a chcesz zachować informacje o nim.",
      L"Użyj prawego przycisku myszy w \"Notatkach\", aby otworzyć zawarte w nich adresy internetowe.",
  };
  // The static_assert ties the expected list to kTipCount at compile time, so a changed tip count
  // fails the build until the list matches.
  static_assert(std::size(tips) == kTipCount);
  for (int number = 1; number <= kTipCount; ++number) {
    EXPECT_EQ(Tip(number), tips[number - 1]) << number;
    EXPECT_EQ(TipCounter(number), std::to_wstring(number) + L"/12");
  }
  // Numbers outside 1 to 12, such as 0 and 13, give an empty string rather than failing.
  EXPECT_EQ(Tip(0), L"");
  EXPECT_EQ(Tip(13), L"");
  // Stepping wraps: after 12 comes 1, and before 1 comes 12.
  EXPECT_EQ(NextTip(12), 1);
  EXPECT_EQ(NextTip(5), 6);
  EXPECT_EQ(PreviousTip(1), 12);
  EXPECT_EQ(PreviousTip(5), 4);
}

}  // namespace
