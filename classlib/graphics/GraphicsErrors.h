#pragma once
// Exceptions of the class library's graphics.
#include "classlib/core/Exception.h"

namespace classlib {

// A picture that cannot be read or written: corrupt, truncated, too large, of
// an unsupported kind, or of a file format no graphic class is registered for.
CLASSLIB_EXCEPTION(EInvalidGraphic, Exception);

// A compressed picture whose decompressor cannot start or end.
CLASSLIB_EXCEPTION(EGraphicCompression, EInvalidGraphic);

// The kinds of failure a program tells its user apart (the messages stay the
// readers' own): the data is no picture of the reader's format at all (a file
// of another kind, or of a format no graphic class reads);
CLASSLIB_EXCEPTION(EGraphicFormatError, EInvalidGraphic);
// its pixels would need more memory than a picture may take;
CLASSLIB_EXCEPTION(EGraphicTooLarge, EInvalidGraphic);
// a sound picture of a kind the reader does not read (CMYK JPEG, compressed
// BMP). Any other EInvalidGraphic of a reader is damaged data.
CLASSLIB_EXCEPTION(EGraphicUnsupported, EInvalidGraphic);

}  // namespace classlib
