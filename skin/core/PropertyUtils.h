#pragma once
// Published properties of any object by name, for code that knows foreign
// controls only by their property names. A missing property is never an
// error: readers give their "none" value and writers do nothing.
#include <any>
#include <functional>
#include <optional>
#include <string_view>

#include "classlib/core/Object.h"

namespace skin {

bool HasProperty(const classlib::TObject* instance, std::wstring_view name);
// The object the property holds; null when there is no such property.
classlib::TObject* GetObjProperty(const classlib::TObject* instance, std::wstring_view name);
// The ordinal value; -1 when there is no such property.
int GetIntProperty(const classlib::TObject* instance, std::wstring_view name);
void SetIntProperty(classlib::TObject* instance, std::wstring_view name, int value);

// Whether the set property holds the named element (names ignore case).
bool SetPropHasElement(const classlib::TObject* instance, std::wstring_view setProperty, std::wstring_view element);
// Puts the element first into the set (when absent) or takes it out, through
// the set's text form. An element name the set does not know raises
// EConvertError. Always answers false.
bool ChangeSetProperty(classlib::TObject* instance, std::wstring_view setProperty, std::wstring_view element,
                       bool include);

// The event property's handler (a std::function in the any); none when
// there is no such property.
std::optional<std::any> GetEventProperty(const classlib::TObject* instance, std::wstring_view name);

// Whether the event property holds a handler. Events of the listed types
// are looked into; one of another type counts as holding something.
template <class... Events>
bool EventAssigned(const classlib::TObject* instance, std::wstring_view name) {
  const std::optional<std::any> method = GetEventProperty(instance, name);
  if (!method || !method->has_value()) return false;
  bool known = false, assigned = false;
  (([&] {
     if (const auto* event = std::any_cast<Events>(&*method)) {
       known = true;
       assigned = static_cast<bool>(*event);
     }
   }()),
   ...);
  return known ? assigned : true;
}

}  // namespace skin
