#pragma once
// The contrast ratio of two colours as the accessibility guidelines define
// it (1 to 21): text needs 4.5 to 1 on its background.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace test_support {

// Colours as 0x00BBGGRR (COLORREF and the skin's colours).
inline double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  auto luminance = [](std::uint32_t c) {
    auto linear = [](unsigned byte) {
      const double v = byte / 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) + 0.0722 * linear((c >> 16) & 0xFF);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace test_support
