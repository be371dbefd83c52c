// Under Wine: the card list of a 300-card catalogue. The dropped list's
// open and one wheel notch in it, skinned against the same list with the
// skin switched off; and a click on the next-card button against the Down
// key in the closed list, each loading the next card. Every step is timed
// until its painting is done; kinds take turns in blocks, so a busy machine
// slows both sides alike. Goals: the skinned list at most 1.5 times the
// plain one, the click at most 1.2 times the key. Printed, not asserted.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "bench/skin_win/WineBenchTiming.h"

namespace app_test {

namespace {

using wine_bench::NowMs;

constexpr int kCards = 300;
constexpr int kBlocks = 4;
constexpr int kPerBlock = 8;

// A card as a collector fills it in.
std::string CardData(int i) {
  return "[Karta]\r\nKadrujLewo=0\r\nKadrujGora=0\r\nUtworzenieKarty=01.02.2024 10:00:00\r\n"
         "OstatniaModyfikacja=02.02.2024 11:00:00\r\n"
         "[Ogolne]\r\nProducent=Seiko\r\nModel=Presage " + std::to_string(i) +
         "\r\nReferencja=SRPB4" + std::to_string(i % 10) +
         "\r\nNumerSeryjny=4N0" + std::to_string(1000 + i) +
         "\r\nLimitacja=" + std::to_string(i % 2) +
         "\r\nNumerLimitacji=12\r\nIloscLimitacji=500\r\nRokProdukcji=2019\r\nDataZakupu=14.05.2021\r\n"
         "KosztZakupu=2 300 PLN\r\nUzywany=0\r\nPozaKolekcja=0\r\n"
         "[Mechanizm]\r\nTyp=Automatyczny\r\nProducent=Seiko\r\nKaliber=4R35\r\nStopsekunda=1\r\nDokrecanie=1\r\n"
         "WskaznikRezerwy=0\r\nDzienMiesiaca=1\r\nDzienTygodnia=0\r\nFazyKsiezyca=0\r\nGMT=0\r\nBudzik=0\r\n"
         "Chronograf=0\r\nDodatkoweKomplikacje=\r\nOstatniSerwis=01.06.2024\r\nChronometr=0\r\n"
         "[Koperta]\r\nMaterial=Stal\r\nPowloka=0\r\nSzklo=Szafirowe\r\nAntyrefleks=" + std::to_string(i % 3) +
         "\r\nDekiel=Przeszklony\r\nPrzeszklony=1\r\nWodoszczelnosc=50m\r\nZakrecanaKoronka=0\r\n"
         "Szerokosc=40,5\r\nWysokoscL2L=47\r\nGrubosc=12,8\r\nMocowaniePaska=20\r\nWaga=140\r\nBransoleta=1\r\n";
}

double Median(std::vector<double> times) {
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

// Everything the step left behind: its posted messages, then the painting
// of the form and of the dropped list. Timer messages are left for later:
// they are the fades that follow a step, not the step.
void Settle(HWND form, HWND list) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
         PeekMessageW(&msg, nullptr, WM_TIMER + 1, 0xFFFFFFFF, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (list && IsWindowVisible(list)) RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Lets timers and fades run out between steps, as between a user's clicks.
void Idle(int ms) {
  const double end = NowMs() + ms;
  while (NowMs() < end) {
    classlib::Application->ProcessMessages();
    Sleep(2);
  }
}

}  // namespace

class CardListWineBench : public AppTestFolder {
 protected:
  void MakeCatalogue() {
    for (int i = 1; i <= kCards; ++i) {
      wchar_t name[64];
      swprintf(name, 64, L"Seiko Presage %03d", i);
      MakeCard(name, CardData(i));
      std::ofstream(Card(name) / L"Notatki.txt", std::ios::binary) << "Kupiony w Krakowie.\r\nSerwis co 5 lat.\r\n";
    }
  }
};

TEST_F(CardListWineBench, ListSkinnedAgainstPlainAndNextButtonAgainstDownKey) {
  MakeCatalogue();
  app::TForm1& f = Form();
  f.Show();
  Pick(L"Seiko Presage 150");
  HWND form = f.Handle(), combo = f.sComboBox1->Handle();
  ASSERT_EQ(f.sComboBox1->Items()->Count(), kCards);
  Idle(200);

  // The dropped list's open and one notch of the wheel (down, then back up).
  std::vector<double> open[2], wheel[2];
  for (int block = 0; block < kBlocks; ++block)
    for (const bool skinned : {true, false}) {
      f.sSkinManager1->SetActive(skinned);
      Idle(100);
      for (int i = -1; i < kPerBlock; ++i) {  // the first round warms caches up
        f.sComboBox1->SetFocus();
        Settle(form, nullptr);
        double start = NowMs();
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        HWND list = f.sComboBox1->ListHandle();
        Settle(form, list);
        const double opened = NowMs() - start;
        // The open list holds the mouse: the wheel turns it, not the box.
        RECT shown{};
        GetWindowRect(list, &shown);
        const LPARAM over = MAKELPARAM((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);
        for (const short delta : {-WHEEL_DELTA, WHEEL_DELTA}) {
          const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
          start = NowMs();
          SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), over);
          Settle(form, list);
          if (i >= 0) wheel[skinned].push_back(NowMs() - start);
          ASSERT_NE(SendMessageW(list, LB_GETTOPINDEX, 0, 0), top);
        }
        if (i >= 0) open[skinned].push_back(opened);
        SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        Settle(form, list);
      }
    }
  f.sSkinManager1->SetActive(true);
  Idle(200);

  // The next card by the › button and by the Down key, taking turns; each
  // round of both moves two cards on, back to the middle when near the end.
  HWND next = f.sBitBtn9->Handle();
  RECT r{};
  GetClientRect(next, &r);
  const LPARAM centre = MAKELPARAM(r.right / 2, r.bottom / 2);
  std::vector<double> click, key;
  for (int i = -1; i < kBlocks * kPerBlock; ++i) {
    if (f.sComboBox1->ItemIndex() > kCards - 4) {
      Pick(L"Seiko Presage 010");
      Idle(100);
    }
    f.sBitBtn9->SetFocus();
    Idle(100);
    // The press and the release, without the hand's pause between them.
    double start = NowMs();
    SendMessageW(next, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    Settle(form, nullptr);
    double took = NowMs() - start;
    Idle(90);
    const int before = f.sComboBox1->ItemIndex();
    start = NowMs();
    SendMessageW(next, WM_LBUTTONUP, 0, centre);
    Settle(form, nullptr);
    took += NowMs() - start;
    ASSERT_EQ(f.sComboBox1->ItemIndex(), before + 1);
    if (i >= 0) click.push_back(took);

    f.sComboBox1->SetFocus();
    Idle(100);
    start = NowMs();
    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
    Settle(form, nullptr);
    took = NowMs() - start;
    SendMessageW(combo, WM_KEYUP, VK_DOWN, 0);
    ASSERT_EQ(f.sComboBox1->ItemIndex(), before + 2);
    ASSERT_EQ(f.sEdit1->Text(), f.sComboBox1->Text());
    if (i >= 0) key.push_back(took);
  }

  const int runs = kBlocks * kPerBlock;
  const double openSkinned = Median(open[1]), openPlain = Median(open[0]);
  const double wheelSkinned = Median(wheel[1]), wheelPlain = Median(wheel[0]);
  const double clickMs = Median(click), keyMs = Median(key);
  std::printf("card list of %d cards, medians of %d (goals: skinned list at most 1.5 times plain, the click at "
              "most 1.2 times the key)\n",
              kCards, runs);
  std::printf("  dropped list's open: skinned %.2f ms, plain %.2f ms, ratio %.2f\n", openSkinned, openPlain,
              openSkinned / openPlain);
  std::printf("  one wheel notch:     skinned %.2f ms, plain %.2f ms, ratio %.2f\n", wheelSkinned, wheelPlain,
              wheelSkinned / wheelPlain);
  std::printf("  next card:           click on the button %.2f ms, Down key %.2f ms, ratio %.2f\n", clickMs, keyMs,
              clickMs / keyMs);
}

}  // namespace app_test
