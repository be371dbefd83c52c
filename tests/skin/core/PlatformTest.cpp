/*
 * Runs the skinning library's Windows helpers against the live system: the caption font, the
 * minimize and maximize animation switch, version and arrow-size rules, program paths and file
 * icons, and the message helpers with their hooks. Where the system gives nothing to read back, a
 * test swaps an entry of this program's import table so that a local function records the calls a
 * helper makes. Everything is compiled only when _WIN32 is defined.
 */
#ifdef _WIN32
// The Windows helpers of the skinning library.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "skin/core/AppHooks.h"
#include "skin/core/MessageUtils.h"
#include "skin/core/ShellUtils.h"
#include "skin/core/SystemEntries.h"
#include "skin/core/SystemSettings.h"

namespace {

// The caption font, not another of the system's fonts: under Wine the
// caption's is bold where the menu's and the message's are not.
TEST(SystemSettings, TheCaptionFontIsTheSystemsCaptionFontNotAnother) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
  const LOGFONTW& caption = metrics.lfCaptionFont;
  // If the caption font's weight matched another system font's, the checks below could pass for
  // the wrong font, so the test stops when weights cannot tell them apart.
  for (const LOGFONTW* other : {&metrics.lfMenuFont, &metrics.lfMessageFont, &metrics.lfStatusFont})
    ASSERT_NE(other->lfWeight, caption.lfWeight) << "the system's fonts cannot be told apart here";
  EXPECT_EQ(skin::GetCaptionFontHeight(), caption.lfHeight);
  const HFONT font = skin::CreateCaptionFont();
  ASSERT_NE(font, nullptr);
  LOGFONTW made{};
  ASSERT_EQ(GetObjectW(font, sizeof made, &made), static_cast<int>(sizeof made));
  EXPECT_EQ(made.lfHeight, caption.lfHeight);
  EXPECT_EQ(made.lfWeight, caption.lfWeight);
  EXPECT_STREQ(made.lfFaceName, caption.lfFaceName);
  // The test deletes the font handle it was given.
  DeleteObject(font);
}

// Puts a stand-in for one of user32's functions into this program's import
// table for the object's life, so that a test sees exactly what the code
// hands the system (Wine keeps no minimize animation switch to read back).
class TImportStandIn {
 public:
  // Walks this executable's import descriptors and their thunks for a slot holding user32's
  // address of `name`, and writes `standIn` into the last one found. With no match nothing changes
  // and Placed() is false.
  TImportStandIn(const char* name, void* standIn) {
    const FARPROC real = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    auto* base = reinterpret_cast<std::uint8_t*>(GetModuleHandleW(nullptr));
    // e_lfanew is the offset of the NT headers from the module base.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d)
      for (auto* t = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); t->u1.Function; ++t)
        if (reinterpret_cast<FARPROC>(t->u1.Function) == real) slot_ = &t->u1.Function;
    if (slot_) Put(reinterpret_cast<ULONGLONG>(standIn));
    // Kept so that the destructor can put the system function back.
    real_ = reinterpret_cast<ULONGLONG>(real);
  }
  ~TImportStandIn() {
    // Restores the real function, so calls after this object's life reach user32 again.
    if (slot_) Put(real_);
  }
  bool Placed() const { return slot_ != nullptr; }

 private:
  // The import table is normally not writable, so the page is made writable for the write and its
  // earlier protection is then restored.
  void Put(ULONGLONG value) {
    DWORD old = 0;
    VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &old);
    *slot_ = value;
    VirtualProtect(slot_, sizeof *slot_, old, &old);
  }
  ULONGLONG* slot_ = nullptr;
  ULONGLONG real_ = 0;
};

namespace animation_switch {
// One recorded call: the action, the size argument, iMinAnimate as it stands after the call, and
// the profile flags.
struct Call {
  UINT action, size;
  int minAnimate;
  UINT profile;
};
std::vector<Call> calls;
// Written into iMinAnimate on SPI_GETANIMATION; the test sets it before each read.
int answer = 0;
// Treats data as an ANIMATIONINFO, fills iMinAnimate on reads and records the call. It succeeds
// only when cbSize equals sizeof(ANIMATIONINFO), so a helper that leaves cbSize unset gets a
// failure.
BOOL WINAPI SystemParametersStandIn(UINT action, UINT param, PVOID data, UINT profile) {
  auto* info = static_cast<ANIMATIONINFO*>(data);
  if (action == SPI_GETANIMATION) info->iMinAnimate = answer;
  calls.push_back({action, param, info->iMinAnimate, profile});
  return info->cbSize == sizeof(ANIMATIONINFO);
}
}  // namespace animation_switch

// The switch goes to the system as its animation record (8 bytes, -1 for
// on, 0 for off) without a profile update, and is read from the record the
// system fills.
TEST(SystemSettings, MinMaxAnimationSwitchGoesToTheSystemAsItsRecord) {
  using namespace animation_switch;
  calls.clear();
  {
    // The block ends the swap before the recorded calls are checked.
    TImportStandIn standIn("SystemParametersInfoW", reinterpret_cast<void*>(&SystemParametersStandIn));
    ASSERT_TRUE(standIn.Placed());
    skin::SetMinMaxAnimation(true);
    skin::SetMinMaxAnimation(false);
    // A read of 1 must count as on; any non-zero iMinAnimate is on for the system.
    answer = 1;
    EXPECT_TRUE(skin::GetMinMaxAnimation());
    answer = 0;
    EXPECT_FALSE(skin::GetMinMaxAnimation());
  }
  // Call has no operator==, so the fields are compared one by one.
  const auto same = [](const Call& a, const Call& b) {
    return a.action == b.action && a.size == b.size && a.minAnimate == b.minAnimate && a.profile == b.profile;
  };
  // 8 is sizeof(ANIMATIONINFO), a UINT and an int; a set sends -1 for on and 0 for off.
  const std::vector<Call> expected{{SPI_SETANIMATION, 8, -1, 0},
                                   {SPI_SETANIMATION, 8, 0, 0},
                                   {SPI_GETANIMATION, 8, 1, 0},
                                   {SPI_GETANIMATION, 8, 0, 0}};
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(same(calls[i], expected[i])) << i << ": action " << calls[i].action << ", size " << calls[i].size
                                             << ", switch " << calls[i].minAnimate << ", profile " << calls[i].profile;
}

TEST(SystemSettings, VersionAndArrowSizeRules) {
  struct Version {
    unsigned major, minor;
    bool xp;
  } versions[] = {{4, 90, false}, {5, 0, false}, {5, 1, true}, {5, 2, true}, {6, 0, true}, {10, 0, true}};
  // XP is 5.1, so 5.0 and 4.90 are earlier and every later pair counts.
  for (const Version& v : versions) EXPECT_EQ(skin::IsXPOrLater(v.major, v.minor), v.xp) << v.major << "." << v.minor;
  EXPECT_TRUE(skin::IsWinXPUp());
  // A system that gives no arrow size (0, or the failure's -1) gets 16.
  for (const int metric : {0, -1}) EXPECT_EQ(skin::ArrowSizeOf(metric), 16) << metric;
  EXPECT_EQ(skin::ArrowSizeOf(21), 21);
  // Holds only for a 64-bit build of the tests.
  EXPECT_FALSE(skin::IsWow64());  // a 64-bit program
}

std::wstring ModuleName() {
  // Four times MAX_PATH leaves room for long paths; the returned length is the number of
  // characters written.
  wchar_t name[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, name, static_cast<DWORD>(std::size(name)));
  return std::wstring(name, length);
}

TEST(ShellUtils, AppPathIsTheProgramsFolder) {
  const std::wstring path = skin::AppPath();
  const std::wstring module = ModuleName();
  ASSERT_FALSE(path.empty());
  // The folder ends in a backslash, is a prefix of the module path and has no further backslash
  // after it.
  EXPECT_EQ(path.back(), L'\\');
  EXPECT_EQ(module.substr(0, path.size()), path);
  EXPECT_EQ(module.find(L'\\', path.size()), std::wstring::npos);
}

TEST(ShellUtils, FileIconOnlyForExistingFiles) {
  const auto icon = skin::GetFileIcon(ModuleName(), SHGFI_SMALLICON);
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(icon->Handle(), nullptr);
  // A path that does not exist gives no icon object at all.
  EXPECT_EQ(skin::GetFileIcon(skin::AppPath() + L"no such file.txt", SHGFI_SMALLICON), nullptr);
}

class MessageUtilsTest : public ::testing::Test {
 protected:
  // Clears both hooks after each test, so no hook that captured a test's locals is called once
  // that test has ended.
  void TearDown() override {
    skin::SetProcessMessagesHook(nullptr);
    skin::SetErrorMessageHook(nullptr);
  }
};

TEST_F(MessageUtilsTest, DelayProcessesAtLeastOnceAndUntilTheTimeHasPassed) {
  int calls = 0;
  skin::SetProcessMessagesHook([&] { ++calls; });
  // Even a zero delay processes messages once.
  skin::DelayWithMessages(0);
  EXPECT_EQ(calls, 1);
  const DWORD start = GetTickCount();
  skin::DelayWithMessages(60);
  // Unsigned tick subtraction still gives the elapsed time across a wraparound.
  EXPECT_GE(GetTickCount() - start, 60u);
  EXPECT_GE(calls, 2);
}

TEST_F(MessageUtilsTest, DelayLeavesAQuitMessageForTheMainLoop) {
  PostQuitMessage(7);
  const DWORD start = GetTickCount();
  // A pending WM_QUIT must end the wait early, well under the 2 s asked, and stay queued for the
  // PeekMessage below.
  skin::DelayWithMessages(2000);
  EXPECT_LT(GetTickCount() - start, 1000u);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // wParam carries the exit code given to PostQuitMessage.
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MessageUtilsTest, ErrorsGoToTheProgramsMessageBox) {
  std::wstring shown;
  skin::SetErrorMessageHook([&](const std::wstring& text) { shown = text; });
  skin::ShowErrorMessage(L"Skin not found");
  EXPECT_EQ(shown, L"Skin not found");
}

// Without a hook the system's box shows the text with an OK button; a CBT
// hook answers it.
std::vector<std::wstring> boxTexts;
// Globals, because the hook procedure and the enumeration callback get no state of their own.
HHOOK cbtHook = nullptr;

// Records the text of each child window of the box: the message text and the button captions.
BOOL CALLBACK CollectText(HWND wnd, LPARAM) {
  wchar_t text[256];
  GetWindowTextW(wnd, text, 256);
  boxTexts.emplace_back(text);
  return TRUE;
}

// On HCBT_ACTIVATE, when the box is activated, collects its texts and posts IDOK, so the modal box
// closes and ShowErrorMessage returns.
LRESULT CALLBACK AnswerBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const HWND box = reinterpret_cast<HWND>(wParam);
    EnumChildWindows(box, CollectText, 0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  return CallNextHookEx(cbtHook, code, wParam, lParam);
}

TEST_F(MessageUtilsTest, WithoutAHookTheSystemBoxShowsTheText) {
  boxTexts.clear();
  // The hook watches only this thread, where the box is created.
  cbtHook = SetWindowsHookExW(WH_CBT, AnswerBox, nullptr, GetCurrentThreadId());
  ASSERT_NE(cbtHook, nullptr);
  skin::ShowErrorMessage(L"Skin not found");
  // Unhooked right away, so later windows of this thread are not answered.
  UnhookWindowsHookEx(cbtHook);
  EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), L"Skin not found"), boxTexts.end());
  EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), L"OK"), boxTexts.end());
}

}  // namespace
#endif
