#pragma once
// Storing the chosen purchase document in the card's folder. No window code.
#include <string>

namespace app {

// True when both names lead to the same existing file.
bool IsSameFile(const std::wstring& a, const std::wstring& b);

}  // namespace app
