#ifdef _WIN32
#include <gtest/gtest.h>

#include <windows.h>

#include "classlib/controls/ProgramResource.h"
#include "classlib/controls/Shape.h"
#include "ControlsTestSupport.h"

namespace classlib_test {

using namespace classlib;

// Its description is the RCDATA resource "TRESOURCEDFORM" of the test program.
class TResourcedForm : public TForm {
 public:
  explicit TResourcedForm(TComponent* owner) : TForm(owner) {
    RegisterField(L"Shape1", Shape1);
    RegisterMethod(L"FormCreate", &TResourcedForm::FormCreate);
  }
  void FormCreate(TObject*) { shapeAtCreate = Shape1; }
  TShape* Shape1 = nullptr;
  TShape* shapeAtCreate = nullptr;
};

TEST(ResourceForm, ReadsItsDescriptionBeforeOnCreate) {
  Application->Initialize();
  std::unique_ptr<TResourcedForm> form(New<TResourcedForm>(nullptr));
  EXPECT_EQ(form->Caption(), L"Z zasobu");
  ASSERT_NE(form->Shape1, nullptr);
  EXPECT_EQ(form->shapeAtCreate, form->Shape1);
  EXPECT_EQ(form->BorderStyle(), bsDialog);
  form->HandleNeeded();
  EXPECT_EQ(form->ClientWidth(), 240);
  EXPECT_EQ(form->ClientHeight(), 120);
}

// The resource's bytes come from a view of the program's file of their own,
// not from the loaded image (whose touched pages stay resident), and the
// view goes with the stream.
TEST(ResourceForm, ProgramResourceIsAViewOfTheFileLetGoWithTheStream) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, L"TRESOURCEDFORM", MAKEINTRESOURCEW(10));
  ASSERT_NE(info, nullptr);
  const auto* mapped = static_cast<const char*>(LockResource(LoadResource(module, info)));
  const std::string expected(mapped, SizeofResource(module, info));

  std::unique_ptr<TStream> stream = OpenProgramResource(L"TRESOURCEDFORM");
  ASSERT_NE(stream, nullptr);
  auto* view = dynamic_cast<TReadOnlyMemoryStream*>(stream.get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view->Bytes()), expected);
  MEMORY_BASIC_INFORMATION region{};
  ASSERT_EQ(VirtualQuery(view->Bytes().data(), &region, sizeof region), sizeof region);
  EXPECT_EQ(region.Type, static_cast<DWORD>(MEM_MAPPED)) << "read through the loaded image, not a view of the file";
  const void* viewBase = region.AllocationBase;

  stream.reset();
  ASSERT_EQ(VirtualQuery(viewBase, &region, sizeof region), sizeof region);
  EXPECT_EQ(region.State, static_cast<DWORD>(MEM_FREE)) << "the view outlived its stream";
  EXPECT_EQ(OpenProgramResource(L"NO_SUCH_RESOURCE"), nullptr);
}

}  // namespace classlib_test
#endif
