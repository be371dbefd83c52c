#include "classlib/controls/ProgramResource.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace classlib {

namespace {

// Where the mapped bytes lie in the program's file: the offset of their
// section's raw data plus their place in the section; -1 when they lie in
// no section's raw data.
int64_t FileOffsetOf(HMODULE module, const void* data, size_t size) {
  const auto* base = reinterpret_cast<const uint8_t*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return -1;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return -1;
  const uintptr_t rva = static_cast<uintptr_t>(static_cast<const uint8_t*>(data) - base);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    const uintptr_t start = section->VirtualAddress;
    if (rva >= start && rva + size <= start + section->SizeOfRawData)
      return static_cast<int64_t>(section->PointerToRawData + (rva - start));
  }
  return -1;
}

bool ReadFileBytes(const std::wstring& path, int64_t offset, size_t size, TMemoryStream& into) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  into.SetSize(static_cast<int64_t>(size));
  LARGE_INTEGER at;
  at.QuadPart = offset;
  bool read = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != 0;
  for (size_t done = 0; read && done < size;) {
    DWORD got = 0;
    const DWORD ask = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 20));
    read = ReadFile(file, into.Memory() + done, ask, &got, nullptr) && got > 0;
    done += got;
  }
  CloseHandle(file);
  return read;
}

}  // namespace

std::wstring ProgramFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::unique_ptr<TStream> OpenProgramResource(const std::wstring& name) {
  return OpenProgramResourceOfType(name.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
}

std::unique_ptr<TStream> OpenProgramResourceOfType(const wchar_t* name, const wchar_t* type) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, name, type);
  if (!info) return nullptr;
  HGLOBAL loaded = LoadResource(module, info);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return nullptr;
  const size_t size = SizeofResource(module, info);
  if (const int64_t offset = FileOffsetOf(module, data, size); offset >= 0) {
    auto copy = std::make_unique<TMemoryStream>();
    if (ReadFileBytes(ProgramFileName(), offset, size, *copy)) return copy;
  }
  return std::make_unique<TReadOnlyMemoryStream>(std::string_view(static_cast<const char*>(data), size));
}

}  // namespace classlib
