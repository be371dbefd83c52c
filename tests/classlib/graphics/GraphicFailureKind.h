#pragma once
// The kind of a reader's failure (classlib/graphics/GraphicsErrors.h), as
// one word a test compares.
#include <string>

#include "classlib/graphics/GraphicsErrors.h"

namespace graphics_test {

inline std::string FailureKind(const classlib::EInvalidGraphic& e) {
  if (dynamic_cast<const classlib::EGraphicFormatError*>(&e)) return "other format";
  if (dynamic_cast<const classlib::EGraphicTooLarge*>(&e)) return "too large";
  if (dynamic_cast<const classlib::EGraphicUnsupported*>(&e)) return "unsupported";
  return "damaged";
}

}  // namespace graphics_test
