#pragma once
// The codec's exceptions: one class per failure, each with its own message
// (the codec's texts, which a translation replaces).
// Every error of the codec is raised through RaiseError.
#include <string>

#include "classlib/core/Exception.h"
#include "png/PngTexts.h"

namespace png {

// Declares an exception class whose default message is the codec's text `Id`.
#define PNG_EXCEPTION(Name, Id)                                                      \
  class Name : public classlib::Exception {                                          \
   public:                                                                           \
    Name() : classlib::Exception(PngText(PngTextId::Id)) {}                          \
    explicit Name(std::wstring message) : classlib::Exception(std::move(message)) {} \
  }

PNG_EXCEPTION(EPNGInvalidFileHeader, InvalidFileHeader);
PNG_EXCEPTION(EPNGIHDRNotFirst, IHDRNotFirst);
PNG_EXCEPTION(EPngUnexpectedEnd, UnexpectedEnd);
PNG_EXCEPTION(EPNGUnknownCriticalChunk, UnknownCriticalChunk);
PNG_EXCEPTION(EPNGNoImageData, NoImageData);
PNG_EXCEPTION(EPngInvalidCRC, InvalidCRC);
PNG_EXCEPTION(EPngInvalidIHDR, InvalidIHDR);
PNG_EXCEPTION(EPNGSizeExceeds, SizeExceeds);
PNG_EXCEPTION(EPNGUnknownCompression, UnknownCompression);
PNG_EXCEPTION(EPNGUnknownInterlace, UnknownInterlace);
PNG_EXCEPTION(EPNGMissingMultipleIDAT, MissingMultipleIDAT);
PNG_EXCEPTION(EPNGZLIBError, ZLIBError);
PNG_EXCEPTION(EPNGInvalidPalette, InvalidPalette);
PNG_EXCEPTION(EPngError, IncompatibleChunks);
PNG_EXCEPTION(EPNGHeaderNotPresent, HeaderNotPresent);
PNG_EXCEPTION(EPNGOutMemory, OutMemory);
PNG_EXCEPTION(EPNGInvalidNewSize, InvalidNewSize);

#undef PNG_EXCEPTION

// Raises an exception of class E, with its own text or the given one.
template <class E>
[[noreturn]] void RaiseError() {
  throw E();
}
template <class E>
[[noreturn]] void RaiseError(std::wstring text) {
  throw E(std::move(text));
}

// zlib's result code as the codec names it: "data error (-3)" and so on.
std::wstring ZlibResultText(int code);

// Raises EPNGZLIBError: its text followed by the description of `code`.
[[noreturn]] void RaiseZlibError(int code);

}  // namespace png
