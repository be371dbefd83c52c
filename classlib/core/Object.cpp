#include "classlib/core/Object.h"

#include <map>
#include <mutex>
#include <typeindex>

#include "classlib/core/MangledName.h"

namespace classlib {

namespace {

// Class names are read directly where they can be, which covers the classes
// a program registers: the runtime's demangler is large, and its code would
// be paged in at every start-up for them.
std::wstring ClassNameFromMangled(const char* mangled) {
  std::optional<std::string> name = ReadMangledClassName(mangled);
  if (!name) name = DemangleClassName(mangled);
  return std::wstring(name->begin(), name->end());
}

}  // namespace

std::wstring ClassNameOf(const std::type_info& type) {
  static std::mutex mutex;
  static std::map<std::type_index, std::wstring> names;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = names.find(type);
  if (it == names.end()) it = names.emplace(type, ClassNameFromMangled(type.name())).first;
  return it->second;
}

std::wstring TObject::ClassName() const { return ClassNameOf(typeid(*this)); }

}  // namespace classlib
