/*
 * Turns an exception raised while reading or writing a picture into one Polish sentence for the
 * user, chosen only by the exception's dynamic type and, for reads, by the file on disk. A read
 * problem is sorted in a fixed order: failure to open, then an empty file, then a wrong format,
 * then size, then an unsupported feature, and anything else counts as damage. A write problem is a
 * failed create, a partial write, or a general failure.
 */
#include "app/picture/PictureProblem.h"

#include <filesystem>
#include <system_error>

#include "bitmap/Bmp32_Error.h"
#include "classlib/core/ConvertText.h"
#include "classlib/core/FileStream.h"
#include "classlib/core/FileUtilsIO.h"
#include "classlib/core/FileUtilsPath.h"
#include "classlib/graphics/GdiErrors.h"
#include "classlib/graphics/GraphicsErrors.h"
#include "png/PngErrors.h"

namespace app {
namespace {

template <class... E>
bool IsOneOf(const classlib::Exception& error) {
  // The fold is true when the error's dynamic type is, or derives from, any listed type; with no
  // types listed it is false.
  return (... || (dynamic_cast<const E*>(&error) != nullptr));
}

}  // namespace

std::wstring PictureKindNamed(const std::wstring& fileName) {
  // Lower-casing lets names such as "a.JPG" match; each extension is compared with its leading
  // dot.
  const std::wstring extension = classlib::LowerCase(classlib::ExtractFileExt(fileName));
  if (extension == L".jpg" || extension == L".jpeg") return L"JPEG";
  if (extension == L".png") return L"PNG";
  if (extension == L".bmp") return L"BMP";
  return L"";
}

std::wstring PictureReadProblem(const std::wstring& fileName, const classlib::Exception& error) {
  std::error_code failed;
  const std::filesystem::path path = classlib::ToFsPath(fileName);
  // exists() with an error_code never throws; if the check itself fails, it yields false and the
  // user is told the file does not exist.
  if (IsOneOf<classlib::EFOpenError, classlib::EInOutError>(error))
    return std::filesystem::exists(path, failed) ? L"Nie można otworzyć pliku: używa go inny program albo brak do "
                                                   L"niego uprawnień."
                                                 : L"Plik nie istnieje.";
  // Whatever each reader makes of it, an empty file is empty.
  if (std::filesystem::file_size(path, failed) == 0 && !failed) return L"Plik jest pusty.";
  // The kind comes from the name, so "x.jpeg" yields "Plik nie jest obrazem JPEG.", while "x.gif"
  // gets the sentence naming all three formats.
  if (IsOneOf<classlib::EGraphicFormatError, png::EPNGInvalidFileHeader>(error)) {
    const std::wstring kind = PictureKindNamed(fileName);
    return kind.empty() ? L"Plik nie jest obrazem w formacie BMP, PNG ani JPEG."
                        : L"Plik nie jest obrazem " + kind + L".";
  }
  // The bitmap library and the system's surfaces fail on size alone here.
  if (IsOneOf<classlib::EGraphicTooLarge, png::EPNGSizeExceeds, png::EPNGOutMemory, classlib::EOutOfResources,
              bmp32::EBmp32Error>(error))
    return L"Obraz jest zbyt duży, by go wczytać.";
  if (IsOneOf<classlib::EGraphicUnsupported, png::EPNGUnknownCompression, png::EPNGUnknownInterlace,
              png::EPNGUnknownCriticalChunk>(error))
    return L"Program nie obsługuje tego rodzaju obrazu.";
  // Any exception type not matched above ends here.
  return L"Plik jest uszkodzony.";
}

std::wstring PictureWriteProblem(const classlib::Exception& error) {
  // A create failure is checked first, so its more specific sentence wins.
  if (IsOneOf<classlib::EFCreateError>(error))
    return L"Nie można utworzyć pliku: jego folder nie istnieje, brak w nim uprawnień do zapisu albo plik jest "
           L"zajęty przez inny program.";
  if (IsOneOf<classlib::EWriteError, classlib::EInOutError>(error))
    return L"Nie udało się zapisać całego pliku: być może na dysku brak miejsca.";
  return L"Nie udało się zapisać obrazu.";
}

}  // namespace app
