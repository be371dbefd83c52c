#pragma once
// The system clipboard: text and bitmaps. Each operation opens the
// clipboard, retrying briefly while another program holds it, and always
// closes it again.
#include <windows.h>

#include <string>

#include "classlib/core/Exception.h"
#include "classlib/core/Persistent.h"

namespace classlib {

// Raised when the clipboard stays locked by another program.
CLASSLIB_EXCEPTION(EClipboardException, Exception);

class TClipboard : public TPersistent {
 public:
  // True when the clipboard holds text (in any text format).
  bool HasText() const;
  // The clipboard's text (CF_UNICODETEXT); empty when it holds none.
  std::wstring AsText() const;
  // Replaces the clipboard's content by the text.
  void SetAsText(const std::wstring& text);
  // Empties the clipboard.
  void Clear();
  bool HasFormat(UINT format) const;
  // A graphic (or a picture's graphic) replaces the clipboard's content in
  // the graphic's own clipboard form; anything else is the assign error.
  void Assign(const TPersistent* source) override;

 protected:
  // A picture or bitmap takes the clipboard's bitmap (with its palette);
  // EInvalidGraphic when the clipboard holds none.
  void AssignTo(TPersistent* dest) const override;
};

// The program's clipboard.
TClipboard& Clipboard();

}  // namespace classlib
