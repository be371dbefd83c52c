#pragma once
// An entry point of a library loaded by name, typed by the caller: null
// when the library or the entry is missing.
#include <windows.h>

namespace skin {

// GetProcAddress gives a generic function pointer; the entry's own type is
// known by its name.
template <class F>
F ModuleEntry(HMODULE module, const char* name) {
  return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace skin
