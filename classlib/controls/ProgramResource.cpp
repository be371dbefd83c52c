#include "classlib/controls/ProgramResource.h"

#include <windows.h>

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

// A read-only view of part of a file, unmapped with the stream.
class TFileViewStream : public TReadOnlyMemoryStream {
 public:
  TFileViewStream(void* view, std::string_view bytes) : TReadOnlyMemoryStream(bytes), view_(view) {}
  ~TFileViewStream() override { UnmapViewOfFile(view_); }
  TFileViewStream(const TFileViewStream&) = delete;
  TFileViewStream& operator=(const TFileViewStream&) = delete;

 private:
  void* view_;
};

// `size` bytes of the file from `offset` on, mapped; null when the file
// cannot be mapped.
std::unique_ptr<TStream> MapFileBytes(const std::wstring& path, int64_t offset, size_t size) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  CloseHandle(file);
  if (!mapping) return nullptr;
  // A view starts on the system's allocation boundary.
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const int64_t start = offset - offset % system.dwAllocationGranularity;
  const size_t lead = static_cast<size_t>(offset - start);
  void* view = MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                             static_cast<DWORD>(start & 0xFFFFFFFF), lead + size);
  CloseHandle(mapping);
  if (!view) return nullptr;
  return std::make_unique<TFileViewStream>(view, std::string_view(static_cast<const char*>(view) + lead, size));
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
    if (std::unique_ptr<TStream> view = MapFileBytes(ProgramFileName(), offset, size)) return view;
  }
  return std::make_unique<TReadOnlyMemoryStream>(std::string_view(static_cast<const char*>(data), size));
}

bool LoadProgramString(int id, std::wstring& text) {
  // With no buffer size the system hands out the resource text itself.
  const wchar_t* resource = nullptr;
  const int length =
      LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&resource), 0);
  if (length <= 0 || !resource) return false;
  text.assign(resource, static_cast<size_t>(length));
  return true;
}

}  // namespace classlib
