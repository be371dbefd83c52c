#pragma once
// What is wrong with a picture file, in the user's words. The readers and
// writers raise their own texts, in English; the program tells its user in
// Polish what is wrong with the file (missing, empty, not a picture of its
// kind, damaged, too large), from the kind of the exception.
#include <string>

#include "classlib/core/Exception.h"

namespace app {

// The format a file's name promises, as the readers choose by it: "JPEG",
// "PNG", "BMP", or "" for any other name.
std::wstring PictureKindNamed(const std::wstring& fileName);

// One sentence on why `error` stopped reading the picture in `fileName`.
std::wstring PictureReadProblem(const std::wstring& fileName, const classlib::Exception& error);

// One sentence on why `error` stopped writing a picture to a file.
std::wstring PictureWriteProblem(const classlib::Exception& error);

}  // namespace app
