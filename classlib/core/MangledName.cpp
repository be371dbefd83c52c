/*
 * Turns a mangled type name into a class name in two ways. TMangledNameReader parses a narrow
 * subset of the Itanium mangling by hand: nested names N…E, length-prefixed source names, and
 * template arguments I…E that are themselves such names or int literals. It returns nothing for
 * any other form. DemangleClassName runs abi::__cxa_demangle and then drops the qualifiers that
 * lie outside template brackets.
 */
#include "classlib/core/MangledName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>

namespace classlib {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class TMangledNameReader {
 public:
  explicit TMangledNameReader(std::string_view mangled) : in_(mangled) {}

  std::optional<std::string> ClassName() {
    std::string last;
    // The whole input must be consumed; trailing text such as a substitution makes the result
    // empty.
    if (!ReadName(nullptr, &last) || at_ != in_.size()) return std::nullopt;
    return last;
  }

 private:
  // A name: in full into `full`, its last component into `last`.
  bool ReadName(std::string* full, std::string* last) {
    // Without 'N' the name is one component, such as "7TButton".
    if (Peek() != 'N') return ReadComponent(full, last);
    ++at_;
    // Peek gives '\0' at the end of the input, so an unterminated N… fails in ReadComponent rather
    // than looping.
    for (bool first = true; Peek() != 'E'; first = false) {
      if (full && !first) *full += "::";
      if (!ReadComponent(full, last)) return false;
    }
    ++at_;
    return true;
  }

  // A source name ("7TButton") with its template arguments, if any.
  bool ReadComponent(std::string* full, std::string* last) {
    if (!IsDigit(Peek())) return false;
    size_t length = 0;
    while (IsDigit(Peek()) && length < in_.size()) length = length * 10 + static_cast<size_t>(in_[at_++] - '0');
    // For "7TButton" the length is 7, and the next seven characters "TButton" must be present.
    // Zero, or more than remains, fails.
    if (length == 0 || length > in_.size() - at_) return false;
    std::string component(in_.substr(at_, length));
    at_ += length;
    // An anonymous namespace's generated name.
    if (component.rfind("_GLOBAL__N", 0) == 0) component = "(anonymous namespace)";
    if (Peek() == 'I' && !ReadArguments(component)) return false;
    if (full) *full += component;
    if (last) *last = std::move(component);
    return true;
  }

  bool ReadArguments(std::string& component) {
    ++at_;
    component += '<';
    for (bool first = true; Peek() != 'E'; first = false) {
      if (!first) component += ", ";
      std::string argument;
      // 'L' starts a literal. Anything else is a nested name, spelled in full with "::".
      if (!(Peek() == 'L' ? ReadInt(argument) : ReadName(&argument, nullptr))) return false;
      component += argument;
    }
    ++at_;
    // For example, arguments ending in a template give "A<B<1> >".
    if (component.back() == '>') component += ' ';  // as the demangler spells "> >"
    component += '>';
    return true;
  }

  // An int constant: "Li94E", "Lin3E".
  bool ReadInt(std::string& out) {
    // Only int literals are accepted; literals of any other type fail.
    if (in_.substr(at_, 2) != "Li") return false;
    at_ += 2;
    if (Peek() == 'n') {
      out += '-';
      ++at_;
    }
    const size_t start = at_;
    while (IsDigit(Peek())) ++at_;
    // "Lin3E" gives "-3"; an input with no digits or no closing 'E' fails.
    if (at_ == start || Peek() != 'E') return false;
    out += in_.substr(start, at_ - start);
    ++at_;
    return true;
  }

  char Peek() const { return at_ < in_.size() ? in_[at_] : '\0'; }

  std::string_view in_;
  size_t at_ = 0;
};

}  // namespace

std::optional<std::string> ReadMangledClassName(std::string_view mangled) {
  return TMangledNameReader(mangled).ClassName();
}

std::string DemangleClassName(const char* mangled) {
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // If demangling fails, plain is null and the mangled text itself is used.
  std::string name = (status == 0 && plain) ? plain : mangled;
  std::free(plain);
  // Drop namespaces and enclosing classes, but not the colons of a template
  // argument list.
  size_t depth = 0, start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    else if (name[i] == '>' && depth > 0) --depth;
    else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace classlib
