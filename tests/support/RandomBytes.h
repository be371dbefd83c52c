#pragma once
// The same bytes of no meaning every run, for files that must read as
// damaged.
#include <cstddef>
#include <string>

namespace test_support {

inline std::string RandomBytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  return bytes;
}

}  // namespace test_support
