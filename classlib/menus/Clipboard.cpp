/*
 * Reads and writes the system clipboard for text and pictures. Each access opens it through
 * TOpenClipboard, which retries for a while and closes it when the scope ends, with a hidden
 * message-only window as owner. Writing empties the clipboard first and hands a handle to the
 * system, freeing it if the system refuses. Reading copies the data out, so the clipboard keeps
 * its handles. Clipboard() returns the one shared TClipboard.
 */
#include "classlib/menus/Clipboard.h"

#include <windows.h>

#include <cstring>

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Picture.h"

namespace classlib {
namespace {

// The clipboard's owner: emptying it with no window would make the next
// SetClipboardData fail.
HWND ClipboardWindow() {
  // A message-only window, created on the first call and kept for the life of the process.
  static const HWND window =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  return window;
}

class TOpenClipboard {
 public:
  TOpenClipboard() {
    // Another program may hold the clipboard open; 10 tries 10 ms apart allow about 100 ms before
    // this raises.
    for (int attempt = 0; attempt < 10; ++attempt) {
      if (OpenClipboard(ClipboardWindow())) return;
      Sleep(10);
    }
    throw EClipboardException(L"Cannot open clipboard");
  }
  ~TOpenClipboard() { CloseClipboard(); }
  TOpenClipboard(const TOpenClipboard&) = delete;
  TOpenClipboard& operator=(const TOpenClipboard&) = delete;
};

}  // namespace

bool TClipboard::HasText() const {
  // Checked without opening the clipboard. AsText reads only CF_UNICODETEXT, which Windows
  // synthesises from the other two text formats.
  return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT) ||
         IsClipboardFormatAvailable(CF_OEMTEXT);
}

std::wstring TClipboard::AsText() const {
  TOpenClipboard open;
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return {};
  const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
  if (!text) return {};
  // Bounded by the block's size: the data need not end with a terminator.
  const size_t limit = GlobalSize(data) / sizeof(wchar_t);
  size_t length = 0;
  while (length < limit && text[length]) ++length;
  std::wstring result(text, length);
  GlobalUnlock(data);
  return result;
}

void TClipboard::SetAsText(const std::wstring& text) {
  TOpenClipboard open;
  EmptyClipboard();
  // One more character copies the terminator; "ab" needs 6 bytes.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) throw EClipboardException(L"Out of memory");
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!SetClipboardData(CF_UNICODETEXT, memory)) {
    GlobalFree(memory);
    throw EClipboardException(L"Cannot write the clipboard");
  }
}

void TClipboard::Clear() {
  TOpenClipboard open;
  EmptyClipboard();
}

bool TClipboard::HasFormat(UINT format) const { return IsClipboardFormatAvailable(format) != FALSE; }

void TClipboard::Assign(const TPersistent* source) {
  const auto* picture = dynamic_cast<const TPicture*>(source);
  const TGraphic* graphic = picture ? picture->Graphic() : dynamic_cast<const TGraphic*>(source);
  if (!graphic) {
    TPersistent::Assign(source);
    return;
  }
  UINT format = 0;
  HANDLE data = nullptr;
  HPALETTE palette = nullptr;
  // Saving only reads the graphic, though it may make its handle first.
  const_cast<TGraphic*>(graphic)->SaveToClipboardFormat(format, data, palette);
  TOpenClipboard open;
  EmptyClipboard();
  // Once set, the clipboard owns the handles; a refused one stays ours.
  if (!SetClipboardData(format, data)) {
    DeleteObject(data);
    if (palette) DeleteObject(palette);
    throw EClipboardException(L"Cannot write the clipboard");
  }
  // A refused palette is deleted, and the picture data stays on the clipboard.
  if (palette && !SetClipboardData(CF_PALETTE, palette)) DeleteObject(palette);
}

void TClipboard::AssignTo(TPersistent* dest) const {
  auto* picture = dynamic_cast<TPicture*>(dest);
  auto* bitmap = dynamic_cast<TBitmap*>(dest);
  if (!picture && !bitmap) {
    TPersistent::AssignTo(dest);
    return;
  }
  // Loaded into a local bitmap so the clipboard is closed again before the destination changes and
  // fires its own handlers.
  TBitmap taken;
  {
    TOpenClipboard open;
    // The clipboard keeps its handles: the bitmap takes a copy.
    taken.LoadFromClipboardFormat(CF_BITMAP, GetClipboardData(CF_BITMAP),
                                  static_cast<HPALETTE>(GetClipboardData(CF_PALETTE)));
  }
  if (picture)
    picture->SetBitmap(&taken);
  else
    bitmap->Assign(&taken);
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace classlib
