#pragma once
// An MDI frame under the skin as a program makes one: the application's
// main form with a menu bar ("Plik" and the window menu "Okno"), its
// provider, and children of its client, each with a menu and a provider of
// its own. Input is real: clicks go through SendInput at screen points.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classlib/controls/Forms.h"
#include "classlib/menus/Menus.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/adapters/FormAdapterFixture.h"
#include "tests/support/RealInput.h"

namespace skin_test {

class MDIFrameFixture : public FormAdapterFixture {
 protected:
  struct Entry {
    const wchar_t* caption;
    std::uint8_t group;
  };

  void SetUp() override {
    FormAdapterFixture::SetUp();
    // Nothing of the fixture's host lies over the frame where it is clicked.
    ShowWindow(host_, SW_HIDE);
    manager_->SetActive(true);
    manager_->SetSkinnedPopups(true);
  }
  void TearDown() override {
    children_.clear();
    frame_.reset();
    Pump();
    FormAdapterFixture::TearDown();
  }

  // The frame with its bar of two items and its provider, shown.
  void MakeFrame(std::vector<Entry> items = {{L"Plik", 0}, {L"Okno", 9}}) {
    ASSERT_EQ(classlib::Application->MainForm(), nullptr);
    classlib::TForm* form = nullptr;
    classlib::Application->CreateForm(form);
    frame_.reset(form);
    frame_->SetFormStyle(classlib::fsMDIForm);
    frame_->RecreateWnd();
    frame_->SetBounds(60, 60, 560, 420);
    frame_->SetCaption(L"Kolekcja");
    auto* menu = classlib::New<classlib::TMainMenu>(frame_.get());
    for (const Entry& e : items) AddItem(frame_.get(), menu, e);
    frame_->SetMenu(menu);
    if (classlib::TMenuItem* window = menu->Items()->Find(L"Okno")) {
      auto* cascade = classlib::New<classlib::TMenuItem>(frame_.get());
      cascade->SetCaption(L"Kaskada");
      window->Add(cascade);
      frame_->SetWindowMenu(window);
    }
    provider_ = classlib::New<skin::TsSkinProvider>(frame_.get());
    frame_->Show();
    Pump();
  }

  // A child with a provider and a menu of its own, shown (and so active).
  classlib::TForm* AddChild(const wchar_t* caption, std::vector<Entry> items, bool withProvider = true) {
    auto child = std::unique_ptr<classlib::TForm>(classlib::New<classlib::TForm>(classlib::Application));
    child->SetFormStyle(classlib::fsMDIChild);
    const int at = 10 + 40 * static_cast<int>(children_.size());
    child->SetBounds(at, at, 230, 170);
    child->SetCaption(caption);
    if (!items.empty()) {
      auto* menu = classlib::New<classlib::TMainMenu>(child.get());
      for (const Entry& e : items) AddItem(child.get(), menu, e);
      child->SetMenu(menu);
    }
    if (withProvider) classlib::New<skin::TsSkinProvider>(child.get());
    child->Show();
    Pump();
    children_.push_back(std::move(child));
    return children_.back().get();
  }

  static classlib::TMenuItem* AddItem(classlib::TComponent* owner, classlib::TMainMenu* menu, const Entry& e) {
    auto* item = classlib::New<classlib::TMenuItem>(owner);
    item->SetCaption(e.caption);
    item->SetGroupIndex(e.group);
    menu->Items()->Add(item);
    return item;
  }

  static skin::TsSkinProvider* ProviderOf(classlib::TCustomForm* form) {
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (auto* provider = dynamic_cast<skin::TsSkinProvider*>(form->Components(i))) return provider;
    return nullptr;
  }

  void Maximize(classlib::TForm* child) {
    SendMessageW(frame_->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->Handle()), 0);
    Pump();
  }
  void Activate(classlib::TForm* child) {
    SendMessageW(frame_->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->Handle()), 0);
    Pump();
  }

  HWND Frame() const { return frame_->Handle(); }
  // An entry of the frame's bar, in window coordinates (empty when none).
  RECT BarRect(int position) const {
    RECT r{}, window{};
    if (!GetMenuItemRect(Frame(), GetMenu(Frame()), static_cast<UINT>(position), &r)) return RECT{};
    GetWindowRect(Frame(), &window);
    OffsetRect(&r, -window.left, -window.top);
    return r;
  }
  // Our item at a position of the frame's bar; null for an entry of the system's.
  const classlib::TMenuItem* BarItem(int position) const {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    GetMenuItemInfoW(GetMenu(Frame()), static_cast<UINT>(position), TRUE, &info);
    const auto* item = reinterpret_cast<const classlib::TMenuItem*>(info.dwItemData);
    return classlib::IsLiveMenuItem(item) ? item : nullptr;
  }
  // The position of an item on the frame's bar; -1 when it has none.
  int BarPosition(const classlib::TMenuItem* item) const {
    for (int pos = 0; pos < GetMenuItemCount(GetMenu(Frame())); ++pos)
      if (BarItem(pos) == item) return pos;
    return -1;
  }
  // The captions of our items on the frame's bar, left to right.
  std::vector<std::wstring> BarCaptions() const {
    std::vector<std::wstring> captions;
    for (int pos = 0; pos < GetMenuItemCount(GetMenu(Frame())); ++pos)
      if (const classlib::TMenuItem* item = BarItem(pos)) captions.push_back(item->Caption());
    return captions;
  }
  // A pixel of the frame's window as it shows on the screen.
  COLORREF WindowPixel(HWND wnd, int x, int y) const {
    HDC dc = GetWindowDC(wnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(wnd, dc);
    return c;
  }
  // Pixels of R on the frame's window unlike the clean menu line under them.
  int UnlikeTheLine(const RECT& r) const {
    classlib::TBitmap* line = provider_->MenuLineImage();
    if (!line || line->Empty()) return -1;
    const POINT origin = provider_->MenuLineOrigin();
    HDC dc = GetWindowDC(Frame());
    int n = 0;
    const int top = std::max<int>(r.top, origin.y), bottom = std::min<int>(r.bottom, origin.y + line->Height());
    const int left = std::max<int>(r.left, origin.x), right = std::min<int>(r.right, origin.x + line->Width());
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(line->ScanLine(y - origin.y));
        const std::uint32_t p = row[x - origin.x];
        n += GetPixel(dc, x, y) != RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      }
    ReleaseDC(Frame(), dc);
    return n;
  }
  // The screen point of a window point of the frame.
  POINT OnScreen(int x, int y) const {
    RECT r{};
    GetWindowRect(Frame(), &r);
    return POINT{r.left + x, r.top + y};
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  static void PumpFor(int ms) { test_support::PumpFor(ms); }
  // A left click at a screen point, pressed and released at once as the
  // system's menu loop reads them.
  static void ClickAt(POINT p) { test_support::ClickAt(p, true); }

  std::unique_ptr<classlib::TForm> frame_;
  std::vector<std::unique_ptr<classlib::TForm>> children_;
  skin::TsSkinProvider* provider_ = nullptr;
};

}  // namespace skin_test
