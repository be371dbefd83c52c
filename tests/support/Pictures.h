#pragma once
// Pictures for people to look at, written by scripts/pictures.sh into the
// folder TESSARILO_PICTURES_DIR names. A picture is registered as a test only
// when that folder is given, so an ordinary run neither runs nor skips one;
// what a picture shows that is worth checking is checked by ordinary tests.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "classlib/graphics/Bitmap.h"
#include "png/PngObject.h"

namespace test_support {

inline std::wstring PicturesDir() {
  const char* dir = std::getenv("TESSARILO_PICTURES_DIR");
  return dir && *dir ? std::filesystem::path(dir).wstring() : std::wstring();
}

// The file NAME in the pictures folder.
inline std::wstring PicturePath(const std::wstring& name) { return PicturesDir() + L"\\" + name; }

inline void SavePng(classlib::TBitmap* bmp, const std::wstring& file) {
  png::TPNGObject image;
  image.Assign(bmp);
  image.SaveToFile(file);
}

// Registers a case of the fixture only when it is wanted in this run.
template <class Fixture, class Case>
bool RegisterCaseWhen(bool wanted, const char* suite, const char* name, const char* file, int line) {
  if (!wanted) return false;
  ::testing::RegisterTest(suite, name, nullptr, nullptr, file, line, []() -> Fixture* { return new Case; });
  return true;
}

}  // namespace test_support

// A case over a test fixture, registered as "<Kind><Fixture>.<Name>" only
// when WANTED holds: TESSARILO_CASE_F_WHEN(wanted, Kind, Fixture, Name) { body }.
#define TESSARILO_CASE_F_WHEN(wanted, kind, fixture, name)                                               \
  class fixture##_##name##_##kind : public fixture {                                                     \
    void TestBody() override;                                                                            \
  };                                                                                                     \
  [[maybe_unused]] static const bool fixture##_##name##_##kind##_registered =                            \
      ::test_support::RegisterCaseWhen<fixture, fixture##_##name##_##kind>((wanted), #kind #fixture, #name, \
                                                                          __FILE__, __LINE__);          \
  void fixture##_##name##_##kind::TestBody()

// A picture over a test fixture: TESSARILO_PICTURE_F(Fixture, Name) { body },
// registered as "PictureFixture.Name" when a pictures folder is given.
#define TESSARILO_PICTURE_F(fixture, name) \
  TESSARILO_CASE_F_WHEN(!::test_support::PicturesDir().empty(), Picture, fixture, name)

#endif
