/*
 * Declares the message ids, the English default for each, and the functions that read or replace
 * the current text. The whole table is what the text table in PngTexts.cpp starts from.
 */
#pragma once
// The codec's messages, in English, by string-table id. A translation
// replaces them (SetPngText, or the program's string table through
// LoadPngTexts).
#include <array>
#include <string>

namespace png {

// The values run without gaps from 58850 to 58867, eighteen ids in all. They are the integers
// PngText and SetPngText pass to the text table.
enum class PngTextId : int {
  InvalidFileHeader = 58850,
  IHDRNotFirst = 58851,
  UnexpectedEnd = 58852,
  UnknownCriticalChunk = 58853,
  NoImageData = 58854,
  InvalidCRC = 58855,
  InvalidIHDR = 58856,
  SizeExceeds = 58857,
  UnknownCompression = 58858,
  UnknownInterlace = 58859,
  MissingMultipleIDAT = 58860,
  ZLIBError = 58861,
  InvalidPalette = 58862,
  IncompatibleChunks = 58863,
  NoSuchPaletteEntry = 58864,
  HeaderNotPresent = 58865,
  OutMemory = 58866,
  InvalidNewSize = 58867,
};

// Pairs an id with a pointer to its string literal, which lives for the whole program.
struct PngTextEntry {
  PngTextId Id;
  const wchar_t* English;
};

// Entries follow the enum's order, and the array size of 18 equals the number of ids, so each id
// has exactly one English text.
inline constexpr std::array<PngTextEntry, 18> PngTextTable = {{
    {PngTextId::InvalidFileHeader,
     L"The file being readed is not a valid \"Portable Network Graphics\" image because it contains an invalid "
     L"header. This file may be corruped, try obtaining it again."},
    {PngTextId::IHDRNotFirst,
     L"This \"Portable Network Graphics\" image is not supported or it might be invalid.\r\n(IHDR chunk is not "
     L"the first)"},
    {PngTextId::UnexpectedEnd,
     L"This \"Portable Network Graphics\" image is invalid because the decoder found an unexpected end of the "
     L"file."},
    {PngTextId::UnknownCriticalChunk,
     L"This \"Portable Network Graphics\" image contains an unknown critical part which could not be decoded."},
    {PngTextId::NoImageData, L"This \"Portable Network Graphics\" image contains no data."},
    {PngTextId::InvalidCRC,
     L"This \"Portable Network Graphics\" image is not valid because it contains invalid pieces of data (crc "
     L"error)"},
    {PngTextId::InvalidIHDR,
     L"The \"Portable Network Graphics\" image could not be loaded because one of its main piece of data (ihdr) "
     L"might be corrupted"},
    {PngTextId::SizeExceeds,
     L"This \"Portable Network Graphics\" image is not supported because either it's width or height exceeds the "
     L"maximum size, which is 65535 pixels length."},
    {PngTextId::UnknownCompression,
     L"This \"Portable Network Graphics\" image is encoded with an unknown compression scheme which could not be "
     L"decoded."},
    {PngTextId::UnknownInterlace,
     L"This \"Portable Network Graphics\" image uses an unknown interlace scheme which could not be decoded."},
    {PngTextId::MissingMultipleIDAT,
     L"This \"Portable Network Graphics\" image is invalid because it has missing image parts."},
    {PngTextId::ZLIBError,
     L"Could not decompress the image because it contains invalid compressed data.\r\n Description: "},
    {PngTextId::InvalidPalette, L"The \"Portable Network Graphics\" image contains an invalid palette."},
    {PngTextId::IncompatibleChunks, L"The chunks must be compatible to be assigned."},
    {PngTextId::NoSuchPaletteEntry, L"There is no such palette entry."},
    {PngTextId::HeaderNotPresent, L"This operation is not valid because the current image contains no valid header."},
    {PngTextId::OutMemory,
     L"Some operation could not be performed because the system is out of resources. Close some windows and try "
     L"again."},
    {PngTextId::InvalidNewSize, L"The new size provided for image resizing is invalid."},
}};

// The current text: a translation when one was set, else the English one.
const std::wstring& PngText(PngTextId id);
// Sets a translation; an empty text brings the English one back.
void SetPngText(PngTextId id, const std::wstring& text);
// Takes every text the program's string table holds under its id; the
// others stay as they are.
void LoadPngTexts();

}  // namespace png
