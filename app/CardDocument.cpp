// The purchase document ("Dokument.pdf"), the gallery folder, and files
// dropped on the main window.
#include "app/Unit1.h"
#include "app/fillin/DocumentFile.h"
#include "app/picture/CardPictureFit.h"
#include "classlib/core/FileSetUpdate.h"
#include "classlib/core/FileUtils.h"
#include "classlib/core/FileUtilsIO.h"
#include "classlib/core/FileUtilsPath.h"
#include "classlib/menus/DragDrop.h"
#include "classlib/menus/MessageBox.h"
#include "classlib/menus/Shell.h"

namespace app {

using namespace classlib;

void TForm1::SetDocumentLook(TDocumentEvent event) {
  const TDocumentLook look = DocumentLook(event);
  sBitBtn6->SetTag(look.Tag);
  sBitBtn6->SetCaption(look.Caption);
  sBitBtn6->SetImageIndex(look.ImageIndex);
}

void TForm1::sBitBtn6Click(TObject*) {
  switch (sBitBtn6->Tag()) {
    case 0:
      OpenDialog2->SetFileName(L"");
      // The dialog returns any typed name; only a document is ever taken,
      // as a drop takes it, since "open" would run anything else.
      if (OpenDialog2->Execute() && IsDocumentFile(OpenDialog2->FileName())) SetDocumentLook(TDocumentEvent::Chosen);
      break;
    case 1:
      if (const std::wstring folder = SelectedCardFolder(); !folder.empty()) ShellOpen(folder + kDocumentFileName);
      break;
    case 2: ShellOpen(OpenDialog2->FileName()); break;
    default: break;
  }
}

void TForm1::sBitBtn6ContextPopup(TObject*, TPoint, bool& handled) {
  if (sBitBtn6->Tag() == 0) return;
  PopupMenu16->Popup(Left() + 363 + sBitBtn6->Left(), Top() + 185 + sBitBtn6->Top());
  handled = true;
}

void TForm1::Wyczy2Click(TObject*) { SetDocumentLook(TDocumentEvent::Cleared); }

bool TForm1::StageCardDocument(const std::wstring& folder, TFileSetUpdate& files) {
  const std::wstring document = folder + kDocumentFileName;
  if (sBitBtn6->Tag() == 2) {
    const std::wstring& chosen = OpenDialog2->FileName();
    if (!FileExists(chosen)) {
      if (FileExists(document)) files.Remove(document);
      SetDocumentLook(TDocumentEvent::NoDocument);
      ShowMessageBox(static_cast<HWND>(nullptr),
                     L"Wskazany plik nie istnieje!" + std::wstring(L"\r") + L"Nie zapisano dukumentu zakupu.",
                     MB_ICONHAND);
      return false;
    }
    if (IsSameFile(chosen, document)) return true;
    // A copy that cannot be read keeps the old document, and the choice
    // waits for the next save.
    std::string bytes;
    if (!TryReadFileBytes(chosen, bytes)) {
      ShowMessageBox(static_cast<HWND>(nullptr),
                     L"Nie można skopiować wskazanego pliku!" + std::wstring(L"\r") +
                         L"Dokument zakupu karty pozostaje bez zmian.",
                     MB_ICONHAND);
      return false;
    }
    files.Replace(document, std::move(bytes));
    return true;
  }
  if (sBitBtn6->Tag() == 0) {
    if (FileExists(document)) files.Remove(document);
    SetDocumentLook(TDocumentEvent::NoDocument);
  }
  return false;
}

void TForm1::sBitBtn4Click(TObject*) {
  const std::wstring folder = SelectedCardFolder();
  if (folder.empty()) return;
  const std::wstring gallery = folder + kGalleryFolderName;
  if (!DirectoryExists(gallery)) CreateDir(gallery);
  ShellOpen(gallery);
}

void TForm1::DropFiles(const std::vector<std::wstring>& files, TPoint screenPoint) {
  if (files.empty()) return;
  const std::wstring& file = files.front();
  // Only what shows at the point counts: a picture hanging out of its box,
  // or the box under the report or under "Ok", takes nothing there.
  const TControl* under = ControlAtScreenPoint(*this, screenPoint, true);
  TDropTarget target = TDropTarget::Other;
  if (under == sBitBtn6)
    target = TDropTarget::DocumentButton;
  else if (under == Image1 || under == sPanel22)
    target = TDropTarget::Picture;
  else if (under == sBitBtn4)
    target = TDropTarget::GalleryButton;
  const std::wstring folder = SelectedCardFolder();
  switch (DropActionFor(target, file, !folder.empty())) {
    case TDropAction::ChooseDocument:
      OpenDialog2->SetFileName(file);
      SetDocumentLook(TDocumentEvent::Chosen);
      break;
    case TDropAction::LoadPicture: ShowNewPicture(file); break;
    case TDropAction::CopyToGallery: {
      const std::wstring gallery = folder + kGalleryFolderName;
      if (!DirectoryExists(gallery)) CreateDir(gallery);
      CopyFileNoOverwrite(file, gallery + L"\\" + ExtractFileName(file));
      break;
    }
    case TDropAction::Ignore: break;
  }
}

void TForm1::WMDropFiles(TMessage& message) {
  POINT cursor{};
  GetCursorPos(&cursor);
  DropFiles(TakeDroppedFiles(reinterpret_cast<HDROP>(message.WParam)), TPoint{cursor.x, cursor.y});
  message.Result = 0;
}

}  // namespace app
