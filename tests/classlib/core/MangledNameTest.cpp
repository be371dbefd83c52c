// Class names read straight from mangled names agree with the runtime's
// demangler wherever the reader reads them, and the forms it leaves to the
// demangler still give the demangler's name.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "classlib/core/MangledName.h"
#include "classlib/core/Object.h"

// Declared at global scope, so its mangled name carries no namespace.
struct GlobalMangledThing {};

namespace mangled_test {
struct Other {};
template <class T, int N>
struct Box {};
template <class T, unsigned N>
struct UnsignedBox {};
template <class T>
struct Wrap {};
namespace {
// Declared in an unnamed namespace, which the demangler shows as "(anonymous namespace)" inside
// the Box case's name.
struct Hidden {};
}  // namespace
}  // namespace mangled_test

namespace other_test {
template <class T, int N>
struct Box {};
template <class T>
struct Wrap {};
}  // namespace other_test

namespace {

using mangled_test::Box;

// The mangled name of a class local to a function is a form the reader leaves to the demangler, as
// its case expects.
const std::type_info& LocalClassType() {
  struct Local {};
  return typeid(Local);
}

struct TNamedCase {
  const std::type_info* type;
  const char* name;  // what ClassName gives
  // Whether ReadMangledClassName must return a name itself rather than nothing.
  bool readDirectly;
};

TEST(MangledName, TheReaderAgreesWithTheDemanglerAndLeavesItTheRest) {
  // A null name skips the fixed-text check, but ClassNameOf must still match the demangler, and so
  // must the reader whenever it returns a name.
  const TNamedCase cases[] = {
      {&typeid(classlib::TObject), "TObject", true},
      {&typeid(GlobalMangledThing), "GlobalMangledThing", true},
      {&typeid(mangled_test::Hidden), "Hidden", true},
      {&typeid(other_test::Box<classlib::TObject, 94>), "Box<classlib::TObject, 94>", true},
      {&typeid(other_test::Box<classlib::TObject, -3>), "Box<classlib::TObject, -3>", true},
      {&typeid(other_test::Box<other_test::Box<classlib::TObject, 1>, 2>), nullptr, false},
      {&typeid(other_test::Wrap<mangled_test::Wrap<classlib::TObject>>), "Wrap<mangled_test::Wrap<classlib::TObject> >",
       true},
      {&typeid(other_test::Box<mangled_test::Hidden, 7>), "Box<mangled_test::(anonymous namespace)::Hidden, 7>", true},
      {&typeid(Box<mangled_test::Other, 1>), "Box<mangled_test::Other, 1>", false},  // a substitution
      {&typeid(mangled_test::UnsignedBox<classlib::TObject, 5>), nullptr, false},
      {&typeid(Box<int, 1>), nullptr, false},
      {&LocalClassType(), nullptr, false},
  };
  for (const TNamedCase& c : cases) {
    const char* mangled = c.type->name();
    SCOPED_TRACE(mangled);
    const std::string demangled = classlib::DemangleClassName(mangled);
    if (c.name) {
      EXPECT_EQ(demangled, c.name);
    }
    const std::optional<std::string> read = classlib::ReadMangledClassName(mangled);
    EXPECT_EQ(read.has_value(), c.readDirectly);
    if (read) {
      EXPECT_EQ(*read, demangled);
    }
    const std::wstring className = classlib::ClassNameOf(*c.type);
    // The expected wide name widens each byte of the demangled name.
    EXPECT_EQ(className, std::wstring(demangled.begin(), demangled.end()));
  }
}

TEST(MangledName, NamesBrokenOffAreNotRead) {
  // Names cut short or followed by extra bytes must yield nothing, not a partial read.
  for (const char* broken : {"", "N", "N4skin", "N4skin7TsPanel", "N4skin7TsPanelE+", "9TooShort", "N4skin3BoxIN1aELi", "0E"})
    EXPECT_FALSE(classlib::ReadMangledClassName(broken).has_value()) << broken;
}

}  // namespace
