#include "app/AppStartup.h"

#include "classlib/controls/Application.h"
#include "png/PngRegistration.h"
#include "png/PngTexts.h"
#include "skin/adapters/AdapterServices.h"
#include "skin/controls/SkinControlsRegistration.h"
#include "skin/core/AppHooks.h"
#include "skin/core/SkinTexts.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/PngGraphic_Gdi.h"

namespace app {

namespace {

// The skinning library reaches the application through these: a skin that
// fails to load shows one error box through the program's message boxes,
// and the library's waits pump the application's messages and end when it
// terminates.
void ConnectSkinLibrary() {
  using classlib::Application;
  skin::SetErrorMessageHook([](const std::wstring& text) { Application->ShowMessageBox(text, L"", MB_OK | MB_ICONERROR); });
  skin::SetTerminatingQuery([] { return Application->Terminated(); });
  skin::SetProcessMessagesHook([] { Application->ProcessMessages(); });
  skin::SetExceptionHook([] { Application->HandleException(Application); });
  // What no command reports itself still reaches the user in Polish; the
  // class library's own text follows as the cause.
  Application->OnException = [](classlib::TObject*, const classlib::Exception& error) {
    Application->ShowMessageBox(L"Polecenie nie zostało wykonane do końca.\r" + error.Message(), L"",
                                MB_OK | MB_ICONSTOP);
  };
  // A string table in the program translates the libraries' own texts.
  skin::LoadSkinTexts();
  png::LoadPngTexts();
}

}  // namespace

void RegisterFormClasses() {
  ConnectSkinLibrary();
  skin::RegisterSkinControlsClasses();
  skin::RegisterSkinManagerClasses();
  skin::RegisterSkinFormsClasses();
  skin::InstallSkinableMenus();
  skin::adapters::InstallAdapterServices();
  // The skinning library's PNG graphic (the stored welcome picture) first,
  // then the codec, so that .png files opened through the picture class
  // become the codec's objects.
  skin::RegisterPngGraphic();
  png::RegisterPngFormat();
}

}  // namespace app
