// The skinned menus' options and events as the skin manager publishes them:
// a form description sets MenuSupport and binds the two menu events to the
// form's methods, and the skinned pop-ups then use them.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "classlib/controls/Forms.h"
#include "classlib/core/ComponentReader.h"
#include "classlib/core/ComponentWriter.h"
#include "classlib/core/PropertyRegistry.h"
#include "classlib/core/Utf8.h"
#include "tests/skin/forms/SkinMenusFixture.h"

namespace skin_test {
namespace {

using namespace classlib;

class TMenuEventsForm : public TForm {
 public:
  explicit TMenuEventsForm(TComponent* owner) : TForm(owner, true) {
    RegisterField(L"sSkinManager1", sSkinManager1);
    RegisterMethod(L"sSkinManager1GetMenuExtraLineData", &TMenuEventsForm::sSkinManager1GetMenuExtraLineData);
    RegisterMethod(L"sSkinManager1GetPopupItemData", &TMenuEventsForm::sSkinManager1GetPopupItemData);
  }
  void sSkinManager1GetMenuExtraLineData(TMenuItem* first, std::wstring& section, std::wstring& caption,
                                         std::unique_ptr<TBitmap>&, bool& visible) {
    ++extraLineAsks;
    asked = first;
    section = L"MENUITEM";
    caption = L"Tessarilo";
    visible = true;
  }
  void sSkinManager1GetPopupItemData(TMenuItem* item, TOwnerDrawState, skin::TacMenuItemData& data) {
    ++itemDataAsks;
    if (data.Font && item->Caption() == L"Wklej") data.Font->SetColor(RGB(200, 0, 0));
  }
  skin::TsSkinManager* sSkinManager1 = nullptr;
  TMenuItem* asked = nullptr;
  int extraLineAsks = 0, itemDataAsks = 0;
};

class MenuSupportProperties : public SkinMenusFixture {
 protected:
  // The fixture's manager makes way, so the described one is the default.
  void ReadForm() {
    manager_.reset();
    RegisterComponentClass<TMenuEventsForm, TForm>();
    form_.reset(New<TMenuEventsForm>(nullptr));
    const std::wstring description = L"object MenuEventsForm: TMenuEventsForm\n"
                                     L"  object sSkinManager1: TsSkinManager\n"
                                     L"    MenuSupport.UseExtraLine = True\n"
                                     L"    MenuSupport.ExtraLineWidth = 40\n"
                                     L"    MenuSupport.ExtraLineFont.Height = -15\n"
                                     L"    MenuSupport.AlphaBlend = 200\n"
                                     L"    SkinDirectory = '" + SkinsDir() + L"'\n"
                                     L"    SkinName = 'Menus'\n"
                                     L"    OnGetMenuExtraLineData = sSkinManager1GetMenuExtraLineData\n"
                                     L"    OnGetPopupItemData = sSkinManager1GetPopupItemData\n"
                                     L"  end\n"
                                     L"end\n";
    ReadComponentFromText(form_.get(), description);
  }
  void TearDown() override {
    menu_.reset();
    form_.reset();
    SkinMenusFixture::TearDown();
  }
  std::unique_ptr<TMenuEventsForm> form_;
};

TEST_F(MenuSupportProperties, AFormDescriptionSetsMenuSupportAndTheMenuEventsFire) {
  skin::RegisterSkinManagerClasses();
  ReadForm();
  skin::TsSkinManager* manager = form_->sSkinManager1;
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(skin::TsSkinManager::DefaultManager(), manager);
  skin::TsSkinableMenus* menus = skin::SkinableMenusOf(manager);
  ASSERT_NE(menus, nullptr);
  const skin::TacMenuSupport& support = menus->MenuSupport();
  EXPECT_TRUE(support.UseExtraLine);
  EXPECT_EQ(support.ExtraLineWidth, 40);
  EXPECT_EQ(support.ExtraLineFont()->Height(), -15);
  EXPECT_EQ(support.AlphaBlend, 200);
  EXPECT_EQ(support.IcoLineSkin, L"ICOLINE");  // an empty one is filled when the manager is loaded
  ASSERT_TRUE(menus->OnGetMenuExtraLineData);
  ASSERT_TRUE(menus->OnGetPopupItemData);

  // Written back, the description keeps what was set and the bindings.
  const std::wstring written = WriteComponentToText(form_.get());
  for (const wchar_t* line : {L"MenuSupport.UseExtraLine = True", L"MenuSupport.ExtraLineWidth = 40",
                              L"MenuSupport.AlphaBlend = 200", L"OnGetMenuExtraLineData = sSkinManager1GetMenuExtraLineData",
                              L"OnGetPopupItemData = sSkinManager1GetPopupItemData"})
    EXPECT_NE(written.find(line), std::wstring::npos) << WideToUtf8(line) << "\n" << WideToUtf8(written);

  // A skinned pop-up asks the form for its extra line and, while its items
  // paint, for their fonts.
  TPopupMenu* menu = MakeMenu();
  TMenuItem* first = Add(menu->Items(), L"Wklej");
  Add(menu->Items(), L"Kopiuj");
  menus->HookPopupMenu(menu, true);
  TOpenMenuScript script;
  ASSERT_TRUE(ShowMenu(menu, script));
  EXPECT_GT(form_->extraLineAsks, 0);
  EXPECT_EQ(form_->asked, first);
  EXPECT_GE(form_->itemDataAsks, 2);
}

}  // namespace
}  // namespace skin_test
