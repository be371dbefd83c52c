// When the manager's events fire, in what order against its broadcasts,
// and when they stay silent.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "classlib/core/ComponentReader.h"
#include "tests/skin/manager/SkinManagerFixture.h"

namespace skin_test {
namespace {

using Log = std::vector<std::string>;

class SkinManagerEvents : public SkinManagerFixture {
 protected:
  void SetUp() override {
    SkinManagerFixture::SetUp();
    skin::SetSkinChangeHandler([this](TsSkinManager&, skin::TsSkinChange change, bool) {
      if (change == skin::TsSkinChange::NewSkin) log_.push_back("new skin");
      if (change == skin::TsSkinChange::RemoveSkin) log_.push_back("remove skin");
    });
    MakeFolderSkin("Good", SkinDescription(1));
    MakeFolderSkin("Bad", SkinDescription(2, "[EDIT]\r\nBORDERSMASK=^00x0,0000,0030,0020,0003\r\n"));
  }

  std::unique_ptr<TsSkinManager> Listened() {
    auto manager = Manager();
    Listen(*manager);
    return manager;
  }
  void Listen(TsSkinManager& manager) {
    const auto record = [this](const char* name) { return [this, name](classlib::TObject*) { log_.push_back(name); }; };
    manager.OnBeforeChange = record("before");
    manager.OnAfterChange = record("after");
    manager.OnActivate = record("activate");
    manager.OnDeactivate = record("deactivate");
    manager.OnSkinListChanged = record("list");
  }
  // What happened since the last call.
  Log Taken() { return std::exchange(log_, {}); }

  Log log_;
};

TEST_F(SkinManagerEvents, ASkinNameFramesItsLoadAndTheBroadcast) {
  auto manager = Listened();
  manager->SetSkinName(L"Good");
  EXPECT_EQ(Taken(), (Log{"before", "new skin", "activate", "after"}));

  // A failed load keeps the skin in use, and that skin goes out again.
  manager->SetSkinName(L"Bad");
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(Taken(), (Log{"before", "new skin", "activate", "after"}));

  // Locked, the broadcast waits for EndUpdate, which fires no event.
  manager->BeginUpdate();
  manager->SetSkinName(L"Good");
  EXPECT_EQ(Taken(), (Log{"before", "activate", "after"}));
  manager->EndUpdate(false, true);
  EXPECT_EQ(Taken(), Log{"new skin"});
}

TEST_F(SkinManagerEvents, ALoadWithNothingToLoadDeactivatesAndAnInactiveManagerIsSilent) {
  auto manager = Listened();
  manager->SetSkinName(L"Good");
  Taken();
  manager->SetSkinName(L"Missing");
  EXPECT_FALSE(manager->Active());
  EXPECT_EQ(Taken(), (Log{"before", "deactivate", "remove skin", "after"}));
  manager->SetSkinName(L"Good");
  EXPECT_EQ(Taken(), Log{});
}

TEST_F(SkinManagerEvents, ActiveGoesOffOnceAndOnAgainAsAFullLoad) {
  auto manager = Listened();
  manager->SetSkinName(L"Good");
  Taken();
  manager->SetActive(false);
  EXPECT_EQ(Taken(), (Log{"remove skin", "deactivate"}));
  manager->SetActive(false);
  EXPECT_EQ(Taken(), Log{});
  manager->SetActive(true);
  EXPECT_EQ(Taken(), (Log{"before", "new skin", "activate", "after"}));
  // Going away, an active manager takes its skin without the event: the
  // handler's form may be going too.
  manager.reset();
  EXPECT_EQ(Taken(), Log{"remove skin"});
}

// Read from a description, the skin loads as its name is read but goes out,
// and the manager reports itself active, only once all is read.
TEST_F(SkinManagerEvents, ADescriptionActivatesTheManagerOnlyWhenLoaded) {
  skin::RegisterSkinManagerClasses();
  auto manager = Listened();
  classlib::ReadComponentFromText(manager.get(),
                                  L"object sSkinManager1: TsSkinManager\n"
                                  L"  SkinName = 'Good'\n"
                                  L"end\n");
  EXPECT_EQ(GlobalColor(*manager), 1);
  EXPECT_EQ(Taken(), (Log{"before", "after", "new skin", "activate"}));
}

TEST_F(SkinManagerEvents, TheListOfSkinsChangesWithTheFolderAndTheStoredSkins) {
  auto manager = Listened();
  manager->SetSkinDirectory(SkinsDir());  // the same folder
  EXPECT_EQ(Taken(), Log{});
  manager->SetSkinDirectory(SkinsDir() + L"\\Inne");
  EXPECT_EQ(Taken(), Log{"list"});
  AddInternalSkin(*manager, L"Stored", SkinDescription(3));
  const Log added = Taken();
  EXPECT_FALSE(added.empty());
  for (const std::string& event : added) EXPECT_EQ(event, "list");
  manager->InternalSkins()->Items(0)->SetName(L"Renamed");
  EXPECT_EQ(Taken(), Log{"list"});
  // Loading a skin leaves the list as it was.
  manager->SetSkinName(L"Renamed");
  EXPECT_EQ(Taken(), (Log{"before", "new skin", "activate", "after"}));
}

}  // namespace
}  // namespace skin_test
