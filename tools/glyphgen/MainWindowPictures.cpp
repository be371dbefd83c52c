/*
 * Draws every picture the main window uses and encodes each as PNG, BMP or ICO bytes, then either
 * writes them to a folder or splices them into the form description. DrawMainWindowPictures fills
 * one TMainWindowPictures, and WritePictureFiles and ComposeMainWindowForm only read it, so it has
 * to be drawn first. In each glyph or icon vector, position i holds the picture drawn with index
 * i, and the file names and image-list items follow that order.
 */
#include "tools/glyphgen/MainWindowPictures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/glyphgen/AppIcon.h"
#include "tools/glyphgen/Pictures.h"
#include "tools/glyphgen/PngFile.h"

namespace glyphgen {

namespace fs = std::filesystem;

namespace {

constexpr unsigned kSystemButtonFace = 0xF0F0F0;

}  // namespace

TMainWindowPictures DrawMainWindowPictures() {
  TMainWindowPictures p;
  // The about glyph is drawn once and encoded twice, so the PNG and the bitmap show the same
  // pixels.
  const skingen::TLayer about = AboutGlyph();
  p.AboutGlyphPng = EncodePng(about);
  // Drawn with its alpha by the skinned button; the plain system button
  // blits it, so its see-through pixels take the system's button face.
  p.AboutGlyphBmp = EncodeBmp(about, kSystemButtonFace);
  // Index i of each vector is the glyph's drawing index, and WritePictureFiles names the files by
  // it.
  for (int i = 0; i < kDocumentGlyphCount; ++i) p.DocumentGlyphs.push_back(EncodePng(DocumentGlyph(i)));
  for (int i = 0; i < kMenuIconCount; ++i) p.MenuIcons.push_back(EncodePng(MenuIcon(i)));
  const skingen::TLayer welcome = WelcomePicture();
  p.Welcome = EncodePng(welcome);
  // See-through pixels are alpha 0; the graphic's Draw blends by alpha.
  p.WelcomeBmp = EncodeBmp(welcome, 0);
  p.GaugeHighlight = EncodePng(GaugeHighlight());
  // One ICO file that holds every size in kAppIconSizes.
  p.AppIcon = AppIconFile();
  return p;
}

void WritePictureFiles(const TMainWindowPictures& pictures, const std::string& folder) {
  // Creates the folder and any missing parents; a file that already exists is truncated and
  // rewritten.
  fs::create_directories(folder);
  const auto write = [&](const std::string& name, const TBytes& bytes) {
    std::ofstream out(fs::path(folder) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream is checked after the write, so a failed open and a short write both throw, naming
    // only the file.
    if (!out) throw std::runtime_error("cannot write " + name);
  };
  write("about.png", pictures.AboutGlyphPng);
  for (std::size_t i = 0; i < pictures.DocumentGlyphs.size(); ++i)
    write("document-" + std::to_string(i) + ".png", pictures.DocumentGlyphs[i]);
  for (std::size_t i = 0; i < pictures.MenuIcons.size(); ++i) {
    char name[32];
    // The index is zero-padded to two digits, e.g. i = 7 gives "menu-07.png", while document
    // glyphs stay unpadded ("document-7.png").
    std::snprintf(name, sizeof name, "menu-%02zu.png", i);
    write(name, pictures.MenuIcons[i]);
  }
  write("welcome.png", pictures.Welcome);
  write("acgl.png", pictures.GaugeHighlight);
  write("tessarilo.ico", pictures.AppIcon);
}

std::string ComposeMainWindowForm(const std::string& description, const TMainWindowPictures& pictures,
                                  const TBytes& internalSkin) {
  // Only AboutGlyphBmp and WelcomeBmp go into the form; AboutGlyphPng, Welcome, GaugeHighlight and
  // AppIcon are used only as files.
  return ComposeForm(description, {{"AboutGlyph", BitmapData("Glyph.Data", pictures.AboutGlyphBmp)},
                                   {"DocumentGlyphs", ImageListItems(pictures.DocumentGlyphs)},
                                   {"MenuIcons", ImageListItems(pictures.MenuIcons)},
                                   {"WelcomePicture", PictureData("Picture.Data", "TPNGGraphic", pictures.WelcomeBmp)},
                                   {"InternalSkins", StoredSkinItems("Tessarilo", internalSkin)}});
}

}  // namespace glyphgen
