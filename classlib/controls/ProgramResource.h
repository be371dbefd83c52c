#pragma once
// The program's own RCDATA resources, read from its file.
#include <memory>
#include <string>

#include "classlib/core/Stream.h"

namespace classlib {

// The path of the running program's file.
std::wstring ProgramFileName();

// The RCDATA resource `name` of the program as a stream of its bytes, or null
// when there is none. The bytes are a view of the program's file of their
// own rather than the loaded image: a form description is read once, and
// pages of the image once touched stay in the program's memory for as long
// as it runs, where the view goes with the stream. A view needs no copy
// (each fresh page of a copy costs a fault) and its pages come in by the
// system's read-ahead. Where the file cannot be mapped, the stream reads
// the image's bytes in place.
std::unique_ptr<TStream> OpenProgramResource(const std::wstring& name);
// The same for a resource of any type; name and type may be numbers
// (MAKEINTRESOURCEW).
std::unique_ptr<TStream> OpenProgramResourceOfType(const wchar_t* name, const wchar_t* type);
// The text of the program's string table under Id; false when it has none.
bool LoadProgramString(int id, std::wstring& text);

}  // namespace classlib
