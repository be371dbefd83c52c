#pragma once
// Class names from the mangled names the compiler gives types (type_info::name).
#include <optional>
#include <string>
#include <string_view>

namespace classlib {

// The class name without its namespaces and enclosing classes, its template
// arguments spelled in full ("TsButtonBase<classlib::TBitBtn, 94>"), read
// directly from the forms class names take: names in namespaces or classes
// with template arguments that are such names or int constants. Nothing for
// any other form (a substitution, another type, a function's local class).
std::optional<std::string> ReadMangledClassName(std::string_view mangled);

// The same through the runtime's demangler, for every form.
std::string DemangleClassName(const char* mangled);

}  // namespace classlib
