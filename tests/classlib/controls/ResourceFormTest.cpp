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

// Read from the program's file, the resource has the bytes the loader maps.
TEST(ResourceForm, ProgramResourceReadsTheMappedBytesFromTheFile) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, L"TRESOURCEDFORM", MAKEINTRESOURCEW(10));
  ASSERT_NE(info, nullptr);
  const auto* mapped = static_cast<const char*>(LockResource(LoadResource(module, info)));
  const std::string expected(mapped, SizeofResource(module, info));

  const std::unique_ptr<TStream> stream = OpenProgramResource(L"TRESOURCEDFORM");
  ASSERT_NE(stream, nullptr);
  auto* read = dynamic_cast<TMemoryStream*>(stream.get());
  ASSERT_NE(read, nullptr) << "read through the mapped image, not from the file";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->Memory()), static_cast<size_t>(read->Size())), expected);
  EXPECT_EQ(OpenProgramResource(L"NO_SUCH_RESOURCE"), nullptr);
}

}  // namespace classlib_test
#endif
