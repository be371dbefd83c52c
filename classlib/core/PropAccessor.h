#pragma once
// The getters and setters of registered properties (PropertyRegistry.h).
// Registration stores some 13 of them for each of several hundred properties
// while the program starts; what it is given are member function pointers
// and lambdas holding one, so each is kept in place with one call
// trampoline: no heap, no manager function to copy or destroy it and no type
// information, where a std::function has all three for every callable type.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace classlib {

template <class Signature>
class TPropAccessor;

template <class R, class... Args>
class TPropAccessor<R(Args...)> {
 public:
  // No constructors: the accessors of the kinds of property lie over one
  // another in an anonymous union (PropertyRegistry.h), which zeroes them;
  // zeroed, an accessor is empty. Set by assignment, as a std::function.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TPropAccessor> &&
                                               std::is_invocable_r_v<R, const F&, Args...>>>
  TPropAccessor& operator=(F callable) {
    // Copied as bytes with the accessor: what a trivial copy constructor does.
    static_assert(std::is_trivially_copy_constructible_v<F> && std::is_trivially_destructible_v<F> &&
                      sizeof(F) <= kStorage && alignof(F) <= alignof(void*),
                  "a property accessor holds a member function pointer or a small lambda");
    ::new (static_cast<void*>(storage_)) F(callable);
    call_ = &Invoke<F>;
    return *this;
  }
  TPropAccessor& operator=(std::nullptr_t) {
    call_ = nullptr;
    return *this;
  }

  R operator()(Args... args) const { return call_(storage_, std::forward<Args>(args)...); }
  explicit operator bool() const { return call_ != nullptr; }

 private:
  // A named function rather than a lambda's: the start-up trace and the
  // program then call it by the same name (scripts/startup-order.sh).
  template <class F>
  static R Invoke(const void* storage, Args... args) {
    return (*static_cast<const F*>(storage))(std::forward<Args>(args)...);
  }

  static constexpr std::size_t kStorage = 2 * sizeof(void*);  // a member function pointer
  R (*call_)(const void*, Args...);
  alignas(void*) unsigned char storage_[kStorage];
};

}  // namespace classlib
