// Where a manager finds its skin, and what a failed load leaves behind.
#include <gtest/gtest.h>

#include <functional>

#ifdef _WIN32
#include <windows.h>
#endif

#include "classlib/core/Strings.h"
#include "skin/manager/SkinDirectory.h"
#include "tests/skin/manager/SkinManagerFixture.h"

namespace skin_test {
namespace {

using SkinManagerLoad = SkinManagerFixture;

// The stored skin, the folder and the packed file share one name and differ only in GLOBALINFO
// colour (3, 2 and 1), so GlobalColor shows which source each SetSkinName loaded. Each removal
// below then uncovers the next source in the order of preference.
TEST_F(SkinManagerLoad, PackedFileBeatsFolderWhichBeatsInternalSkin) {
  auto manager = Manager();
  AddInternalSkin(*manager, L"Tessarilo", SkinDescription(3));
  MakeFolderSkin("Tessarilo", SkinDescription(2));
  MakePackedSkin("Tessarilo", SkinDescription(1));

  manager->SetSkinName(L"Tessarilo");
  EXPECT_EQ(GlobalColor(*manager), 1);
  // Once a skin was pushed by another process, the folder wins.
  skin::SetSkinPushed(true);
  manager->SetSkinName(L"Tessarilo");
  // The pushed flag is process-wide, so it is cleared straight after the one load it should steer.
  // That load has already chosen the folder (colour 2) over the packed file, which still exists.
  skin::SetSkinPushed(false);
  EXPECT_EQ(GlobalColor(*manager), 2);
  fs::remove(Skins() / "Tessarilo.asz");
  manager->SetSkinName(L"Tessarilo");
  EXPECT_EQ(GlobalColor(*manager), 2);
  // A folder skin records its folder as SkinPath, with a trailing backslash.
  EXPECT_EQ(manager->SkinData().SkinPath, SkinsDir() + L"\\Tessarilo\\");
  fs::remove_all(Skins() / "Tessarilo");
  manager->SetSkinName(L"Tessarilo");
  // With the packed file and the folder both gone, only the stored skin (colour 3) answers. A
  // stored skin leaves SkinPath empty.
  EXPECT_EQ(GlobalColor(*manager), 3);
  EXPECT_EQ(manager->SkinData().SkinPath, L"");
  // Every load reached the controls; nothing went wrong.
  EXPECT_EQ(newSkins_, 4);
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(manager->Active());
  // SkinInfo gives "8" for the VERSION=8.0 that SkinDescription writes by default.
  EXPECT_EQ(manager->SkinInfo(), L"8");
  // Both process-wide flags are expected back at false once SetSkinName returns, after all four
  // loads.
  EXPECT_FALSE(skin::SkinChanging());
  EXPECT_FALSE(skin::SkinLoading());
}

// The ".ASZ" ending is dropped whatever its case. The stored name becomes the bare one, and the
// packed file is still the one that loads (colour 1).
TEST_F(SkinManagerLoad, NameEndingInAszLosesTheEndingAndUnknownNamesTakeTheFirstStoredSkin) {
  auto manager = Manager();
  MakePackedSkin("Tessarilo", SkinDescription(1));
  manager->SetSkinName(L"Tessarilo.ASZ");
  EXPECT_EQ(manager->SkinName(), L"Tessarilo");
  EXPECT_EQ(GlobalColor(*manager), 1);

  AddInternalSkin(*manager, L"First", SkinDescription(5));
  AddInternalSkin(*manager, L"Second", SkinDescription(6));
  // No packed file, folder or stored skin has this name. The first stored skin (colour 5, not the
  // second's 6) is loaded instead, the manager takes its name, and no error box is shown.
  manager->SetSkinName(L"Missing");
  EXPECT_EQ(manager->SkinName(), L"First");
  EXPECT_EQ(GlobalColor(*manager), 5);
  EXPECT_TRUE(errors_.empty());
}

// With nothing under the name and no stored skins, the load deactivates the manager without an
// error box. It leaves no model, SkinInfo "N/A", no GLOBALINFO index and no NewSkin broadcast.
TEST_F(SkinManagerLoad, NoSourceAtAllLeavesTheManagerInactiveWithoutABox) {
  auto manager = Manager();
  manager->SetSkinName(L"Tessarilo");
  EXPECT_FALSE(manager->Active());
  EXPECT_EQ(manager->Skin(), nullptr);
  EXPECT_EQ(manager->SkinInfo(), L"N/A");
  EXPECT_EQ(manager->GetSkinIndex(L"GLOBALINFO"), -1);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(newSkins_, 0);
  EXPECT_FALSE(skin::SkinChanging());
  EXPECT_FALSE(skin::SkinLoading());
  // Active again, it loads what is there now.
  MakeFolderSkin("Tessarilo", SkinDescription(7));
  // SetActive(true) reloads by the name kept from the failed lookup, so a folder made afterwards
  // is found.
  manager->SetActive(true);
  EXPECT_EQ(GlobalColor(*manager), 7);
}

// Each case breaks "Bad" a different way. Each must give exactly one error box and leave the
// manager on "Good", holding the same model pointer with the same section count, colours and
// active flags.
TEST_F(SkinManagerLoad, FailedLoadKeepsThePreviousSkinWholeAndTheNextGoodLoadBroadcasts) {
  auto manager = Manager();
  MakeFolderSkin("Good", SkinDescription(0x123456, "[EDIT]\r\nCOLOR=77\r\n"));
  manager->SetSkinName(L"Good");
  ASSERT_EQ(newSkins_, 1);
  // The model's address is kept so that each case can show the failed load neither replaced nor
  // rebuilt the model object.
  const skin::TsSkinModel* before = manager->Skin();
  const std::size_t sections = before->Sections.size();

  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Case> cases{
      {"a number that is none in a border mask",
       [&] { MakeFolderSkin("Bad", SkinDescription(1, "[EDIT]\r\nBORDERSMASK=^00x0,0000,0030,0020,0003\r\n")); }},
      {"a broken container", [&] {
         // The folder from the previous case is removed, so only the packed file answers to the
         // name.
         fs::remove_all(Skins() / "Bad");
         WriteFile(Skins() / "Bad.asz", "ASzf\x02\0\0\0garbage");
       }},
      {"a container that is none", [&] { WriteFile(Skins() / "Bad.asz", "not a skin at all"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    // The counters are reset before each load, so each case is judged only by its own error box.
    errors_.clear();
    newSkins_ = 0;
    manager->SetSkinName(L"Bad");
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(manager->SkinName(), L"Good");
    // This is an ASSERT because the checks that follow index into this model.
    ASSERT_EQ(manager->Skin(), before);
    EXPECT_EQ(manager->Skin()->Sections.size(), sections);
    EXPECT_EQ(GlobalColor(*manager), 0x123456);
    // The EDIT index is used unchecked; "Good" was written with an EDIT section of COLOR=77, so it
    // is found.
    EXPECT_EQ(manager->Skin()->Sections[static_cast<std::size_t>(manager->GetSkinIndex(L"EDIT"))].Color, 77);
    EXPECT_TRUE(manager->Active());
    EXPECT_TRUE(manager->SkinData().Active);
    EXPECT_FALSE(skin::SkinChanging());
    EXPECT_FALSE(skin::SkinLoading());
  }
  // The last case's packed file is removed because a packed file is preferred over a folder, and
  // it would hide the mended folder.
  fs::remove(Skins() / "Bad.asz");
  MakeFolderSkin("Bad", SkinDescription(9));
  newSkins_ = 0;
  manager->SetSkinName(L"Bad");
  EXPECT_EQ(GlobalColor(*manager), 9);
  // The first good load after the failures broadcasts exactly once.
  EXPECT_EQ(newSkins_, 1);
}

// A skin that fails after its images were read (a GLOBALINFO value that is
// no number) changes nothing of the skin in use: its lookups and the pixels
// of its master bitmap and masks stay.
TEST_F(SkinManagerLoad, FailedLoadLeavesTheCurrentSkinAsItWas) {
  auto manager = Manager();
  MakeFolderSkin("Good", SkinDescription(0x123456, "[EDIT]\r\nCOLOR=77\r\n"));
  manager->SetSkinName(L"Good");
  ASSERT_NE(manager->Skin(), nullptr);
  // It reads through Skin() on each call, so it sees whatever model the manager holds after the
  // failed load.
  const auto masterPixel = [&] { return manager->Skin()->MasterBitmap->Pixel(40, 10); };
  // (40, 10) lies in the right half of the 60 x 20 master, which MasterBitmap paints 0x20A040.
  const std::uint32_t goodPixel = masterPixel();
  const int border = manager->FindMaskIndex(L"BUTTON", L"BORDERSMASK");
  ASSERT_GE(border, 0);

  // "Bad" adds an EDIT colour of 5 and an OTHER section. It then has a second GLOBALINFO block
  // whose SHADOW1BLUR is not a number, so the load fails only after these were read.
  MakeFolderSkin("Bad", SkinDescription(1, "[EDIT]\r\nCOLOR=5\r\n[OTHER]\r\n") + "[GLOBALINFO]\r\nSHADOW1BLUR=soft\r\n");
  // Bad's master bitmap differs in size and colour, so any part of it left behind would show in
  // the width or the pixel.
  WriteFile(Skins() / "Bad" / "MASTER.BMP", skin::testing::PlainBmp(90, 40, 0x0000FF));
  manager->SetSkinName(L"Bad");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(manager->SkinName(), L"Good");
  ASSERT_EQ(manager->Skin()->MasterBitmap->Width(), 60);
  EXPECT_EQ(masterPixel(), goodPixel);
  EXPECT_EQ(manager->FindMaskIndex(L"BUTTON", L"BORDERSMASK"), border);
  // BUTTON's border mask still has the 0,0,30,20 rectangle from SkinDescription's BORDERSMASK
  // line.
  EXPECT_EQ(manager->Skin()->Masks[static_cast<std::size_t>(border)].R, (skin::TRect{0, 0, 30, 20}));
  EXPECT_EQ(manager->GetSkinIndex(L"OTHER"), -1);
  EXPECT_EQ(manager->Skin()->Sections[static_cast<std::size_t>(manager->GetSkinIndex(L"EDIT"))].Color, 77);
  EXPECT_EQ(GlobalColor(*manager), 0x123456);
  EXPECT_TRUE(manager->SkinData().Active);
}

// Under BeginUpdate the skin loads at once (colour 1) but the NewSkin broadcast is held back. It
// arrives only with EndUpdate, and the SkinChanging animation is then active.
TEST_F(SkinManagerLoad, UpdateLockHoldsTheBroadcastUntilEndUpdate) {
  auto manager = Manager();
  MakeFolderSkin("Tessarilo", SkinDescription(1));
  manager->BeginUpdate();
  manager->SetSkinName(L"Tessarilo");
  EXPECT_EQ(GlobalColor(*manager), 1);
  EXPECT_EQ(newSkins_, 0);
  manager->EndUpdate(true, false);
  EXPECT_EQ(newSkins_, 1);
  EXPECT_TRUE(manager->AnimEffects()->SkinChanging()->Active());
}

// The directories are resolved against the program folder C:\App\Bin\. ".." climbs one level,
// while "." and bare names stay in it, and forward slashes become backslashes. A lone letter, with
// or without a colon, becomes a drive root, and full and UNC paths are kept. Every result ends in
// a backslash.
TEST(SkinDirectory, RelativeFormsComeFromTheProgramFolder) {
  struct Case {
    const wchar_t* directory;
    const wchar_t* resolved;
  };
  const Case cases[] = {
      {L"..\\Skins", L"C:\\App\\Skins\\"},  {L".\\Skins", L"C:\\App\\Bin\\Skins\\"},
      {L"./Skins/", L"C:\\App\\Bin\\Skins\\"}, {L"Skins", L"C:\\App\\Bin\\Skins\\"},
      {L"D", L"D:\\"},                        {L"D:", L"D:\\"},
      {L"c:\\Skins", L"c:\\Skins\\"},         {L"\\\\server\\Skins", L"\\\\server\\Skins\\"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(skin::ResolveSkinDirectory(c.directory, L"C:\\App\\Bin\\"), c.resolved) << c.directory;
}

TEST_F(SkinManagerLoad, SkinNamesListStoredFolderAndPackedSkinsSorted) {
  auto manager = Manager();
  AddInternalSkin(*manager, L"Cedar", SkinDescription(1));
  MakeFolderSkin("birch", SkinDescription(1));
  MakePackedSkin("Aspen.v2", SkinDescription(1));
  WriteFile(Skins() / "Notes.txt", "x");
  // Notes.txt, Upper.ASZ, a folder without Options.dat and the ".hidden" folder are all expected
  // to be left out of the list.
  WriteFile(Skins() / "Upper.ASZ", "x");  // only ".asz" in lower case counts
  WriteFile(Skins() / "Empty" / "readme.txt", "x");
  MakeFolderSkin(".hidden", SkinDescription(1));
  classlib::TStringList names;
  names.Add(L"old");
  // The "old" entry is gone afterwards, so GetSkinNames replaces the list's contents. The list is
  // sorted without regard to case, and "Aspen.v2.asz" is listed as "Aspen".
  manager->GetSkinNames(names);
  EXPECT_EQ(names.CommaText(), L"Aspen,birch,Cedar");
}

TEST_F(SkinManagerLoad, VersionNoticesWarnOnceForNewerSkinsAndForOldOnesOnlyWhenTesting) {
  auto manager = Manager();
  MakeFolderSkin("New", SkinDescription(1, "", "9.0"));
  MakeFolderSkin("Old", SkinDescription(1, "", "6.5"));
  // A skin with VERSION 9.0 brings one warning notice as it loads, and SkinningRules then contains
  // srStdDialogs.
  manager->SetSkinName(L"New");
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].kind, skin::TsNoticeKind::Warning);
  EXPECT_EQ(notices_[0].text,
            L"This version of the skin have not complete support by used DarudOdero package release.\r\n"
            L"Components must be updated up to latest version for using this skin.");
  EXPECT_TRUE(manager->SkinningRules().Contains(skin::srStdDialogs));

  notices_.clear();
  manager->SetSkinName(L"Old");
  EXPECT_TRUE(notices_.empty());
  // Arguments are read through the platform hook on each load. Setting them between loads changes
  // what the next load does, and here "/ACTEST" enables the notice for an old skin.
  arguments_ = {L"-x", L"/ACTEST"};
  manager->SetSkinName(L"Old");
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].kind, skin::TsNoticeKind::Information);
  EXPECT_EQ(notices_[0].text.rfind(L"You are using an old version of the \"Old\" skin.", 0), 0u);
  EXPECT_TRUE(errors_.empty());

  // A skin that fails in its images still tells its version first.
  notices_.clear();
  // The version notice still comes, even though this skin then fails on its border mask with one
  // error box.
  MakeFolderSkin("OldBroken", SkinDescription(1, "[EDIT]\r\nBORDERSMASK=^00x0,0000,0030,0020,0003\r\n", "6.5"));
  manager->SetSkinName(L"OldBroken");
  EXPECT_EQ(errors_.size(), 1u);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].text.rfind(L"You are using an old version of the \"OldBroken\" skin.", 0), 0u);
  errors_.clear();

  notices_.clear();
  // Without "/AcVer" among the arguments, AnnounceLibraryVersion shows nothing.
  skin::AnnounceLibraryVersion();
  EXPECT_TRUE(notices_.empty());
  arguments_ = {L"/AcVer"};
  skin::AnnounceLibraryVersion();
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].text, L"DarudOdero v8.00");
}

// Only the default manager hooks the main window, so two managers give one hook, with id 1. Making
// the second one default takes that role from the first. Destroying the first still unhooks id 1,
// and destroying the second unhooks nothing more and leaves no default.
TEST_F(SkinManagerLoad, AManagerThatStopsBeingTheDefaultStillRemovesItsHook) {
  auto first = Manager();
  auto second = Manager();
  EXPECT_EQ(hooked_, 1);  // only the default hooks the main window
  second->SetIsDefault(true);
  EXPECT_FALSE(first->IsDefault());
  first.reset();
  EXPECT_EQ(unhooked_, std::vector<int>{1});
  EXPECT_EQ(TsSkinManager::DefaultManager(), second.get());
  second.reset();
  EXPECT_EQ(unhooked_, std::vector<int>{1});
  EXPECT_EQ(TsSkinManager::DefaultManager(), nullptr);
}

// While inactive, SetSkinName only records the name. SetActive(true) then loads the broken folder,
// which gives one error and no model.
TEST_F(SkinManagerLoad, CommonSectionsReloadTheSkinAlsoAfterAFailedLoad) {
  auto manager = Manager();
  manager->SetActive(false);
  manager->SetSkinName(L"Late");
  MakeFolderSkin("Late", SkinDescription(1, "[EDIT]\r\nBORDERSMASK=^00x0,0000,0030,0020,0003\r\n"));
  manager->SetActive(true);
  ASSERT_EQ(errors_.size(), 1u);
  ASSERT_EQ(manager->Skin(), nullptr);
  // The skin is mended; new common lines load it, blanks taken out of them.
  MakeFolderSkin("Late", SkinDescription(3));
  classlib::TStringList common;
  common.Add(L"[EXTRA]");
  common.Add(L"COLOR = 5");
  // SetCommonSections reloads the skin even after a failed load, which picks up the mended folder.
  // "COLOR = 5" is read with its blanks removed, as COLOR=5 in EXTRA.
  manager->SetCommonSections(&common);
  ASSERT_NE(manager->Skin(), nullptr);
  EXPECT_EQ(GlobalColor(*manager), 3);
  const int extra = manager->GetSkinIndex(L"EXTRA");
  ASSERT_GE(extra, 0);
  EXPECT_EQ(manager->Skin()->Sections[static_cast<std::size_t>(extra)].Color, 5);
}

#ifdef _WIN32
// A description another program holds open without sharing fails the load
// with the reader's message: the stored skins stand in only for a folder
// that has none, and the manager keeps its skin and name.
TEST_F(SkinManagerLoad, ADescriptionThatCannotBeReadFailsTheLoad) {
  MakeFolderSkin("Good", SkinDescription(1));
  MakeFolderSkin("Held", SkinDescription(2));
  const std::wstring options = classlib::FromFsPath(Skins() / "Held" / "Options.dat");
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored ? "with stored skins" : "without stored skins");
    auto manager = Manager();
    if (stored) AddInternalSkin(*manager, L"First", SkinDescription(5));
    manager->SetSkinName(L"Good");
    errors_.clear();
    newSkins_ = removals_ = 0;
    // A share mode of 0 denies other readers, so the manager's read of Options.dat fails while
    // this handle is open.
    HANDLE held = CreateFileW(options.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    manager->SetSkinName(L"Held");
    CloseHandle(held);
    EXPECT_EQ(manager->SkinName(), L"Good");
    EXPECT_TRUE(manager->Active());
    // The folder exists, so the stored "First" is not tried in its place. The only error names the
    // full path of the description.
    EXPECT_EQ(errors_, std::vector<std::wstring>{L"Cannot open file \"" + options + L"\""});
    EXPECT_EQ(GlobalColor(*manager), 1);
    // The failed load removes nothing: no RemoveSkin broadcast is counted.
    EXPECT_EQ(removals_, 0);
    // Released, it loads.
    manager->SetSkinName(L"Held");
    EXPECT_EQ(GlobalColor(*manager), 2);
  }
}

// Common image names are upper-cased as they are read: file names of any case
// are a Windows matter.
TEST_F(SkinManagerLoad, AnInternalSkinTakesTheCommonSectionsImagesByTheNamesAsWritten) {
  auto manager = Manager();
  AddInternalSkin(*manager, L"Stored", SkinDescription(4));
  WriteFile(root_ / "Common" / "FRAME.BMP", skin::testing::PlainBmp(90, 60));
  WriteFile(root_ / "Common" / "WOOD.JPG", skin::testing::GreyJpeg(16, 8));
  // A full name, with its drive's ":": no skin path to prefix it with.
  const std::wstring folder = classlib::FromFsPath(root_ / "Common") + L"\\";
  classlib::TStringList common;
  common.Add(L"[BUTTON]");
  common.Add(L"EXTRAMASK=" + folder + L"FRAME.BMP");
  common.Add(L"PATTERN=" + folder + L"WOOD.JPG");
  manager->SetCommonSections(&common);
  manager->SetSkinName(L"Stored");
  ASSERT_NE(manager->Skin(), nullptr);
  ASSERT_EQ(manager->SkinData().SkinPath, L"");
  const int mask = manager->FindMaskIndex(L"BUTTON", L"EXTRAMASK");
  ASSERT_GE(mask, 0);
  const skin::TsMaskData& m = manager->Skin()->Masks[static_cast<std::size_t>(mask)];
  // FRAME.BMP is 90 pixels wide, and the mask built from it is expected to have 3 images with a
  // left border of 10.
  EXPECT_EQ(m.R.Width(), 90);
  EXPECT_EQ(m.ImageCount, 3);
  EXPECT_EQ(m.WL, 10);
  const int button = manager->GetSkinIndex(L"BUTTON");
  const int pattern = manager->GetPatternIndex(button, L"BUTTON", L"PATTERN");
  ASSERT_GE(pattern, 0);
  EXPECT_EQ(manager->Skin()->Patterns[static_cast<std::size_t>(pattern)].Img->Width(), 16);
  EXPECT_TRUE(errors_.empty());
}
#endif

// Hue and saturation reload the skin, also one whose last load failed.
TEST_F(SkinManagerLoad, HueAndSaturationRetryASkinThatFailedToLoad) {
  // Each change is tried on a fresh manager whose last load failed. The change must reload the
  // now-mended folder and apply itself, moving the colour away from 0xFF.
  const std::function<void(TsSkinManager&)> changes[] = {[](TsSkinManager& m) { m.SetHueOffset(40); },
                                                        [](TsSkinManager& m) { m.SetSaturation(-30); }};
  for (const auto& change : changes) {
    auto manager = Manager();
    manager->SetActive(false);
    manager->SetSkinName(L"Late");
    MakeFolderSkin("Late", SkinDescription(1, "[EDIT]\r\nBORDERSMASK=^00x0,0000,0030,0020,0003\r\n"));
    manager->SetActive(true);
    ASSERT_EQ(manager->Skin(), nullptr);
    MakeFolderSkin("Late", SkinDescription(0xFF));
    change(*manager);
    ASSERT_NE(manager->Skin(), nullptr);
    EXPECT_TRUE(manager->Active());
    // The colour change applies to the skin as loaded: pure red moved.
    EXPECT_NE(GlobalColor(*manager), 0xFF);
  }
  // A manager without a skin name stays as it is, unless it stores skins:
  // then it loads the first of them, turned.
  auto unnamed = Manager();
  // With no skin name and no stored skins, a hue change loads nothing, but the manager stays
  // active.
  unnamed->SetHueOffset(40);
  EXPECT_TRUE(unnamed->Active());
  EXPECT_EQ(unnamed->Skin(), nullptr);
  errors_.clear();
  for (const auto& change : changes) {
    auto stored = Manager();
    AddInternalSkin(*stored, L"First", SkinDescription(0xFF));
    AddInternalSkin(*stored, L"Second", SkinDescription(0xFF00));
    // With stored skins and no name, the change loads the first one. Its colour is turned, so it
    // no longer equals either stored value.
    change(*stored);
    ASSERT_NE(stored->Skin(), nullptr);
    EXPECT_EQ(stored->SkinName(), L"First");
    EXPECT_NE(GlobalColor(*stored), 0xFF);
    EXPECT_NE(GlobalColor(*stored), 0xFF00);
  }
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace skin_test
