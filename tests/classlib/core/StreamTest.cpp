/*
 * Tests the stream classes: a growable memory stream, a read-only stream over caller bytes,
 * copying between streams, file streams on disk, and resources opened through a replaceable
 * opener. Read and Write return how many bytes moved. ReadBuffer raises EReadError when fewer
 * bytes remain than asked, and refused writes raise EWriteError. File tests take their paths from
 * a TestFolder fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "classlib/core/FileStream.h"
#include "classlib/core/ResourceStream.h"
#include "classlib/core/Stream.h"
#include "TestFolder.h"

using namespace classlib;

namespace {

// Rewinds to 0 so the caller reads from the first byte.
void Fill(TMemoryStream& m, const std::string& bytes) {
  m.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  m.SetPosition(0);
}

TEST(Stream, ReadBufferRaisesOnAShortRead) {
  TMemoryStream m;
  m.WriteBuffer("abcde", 5);
  m.SetPosition(3);
  char buffer[4] = {};
  // Only the bytes at positions 3 and 4 remain, so 2.
  EXPECT_EQ(m.Read(buffer, 4), 2);  // a plain read just returns less
  m.SetPosition(3);
  try {
    m.ReadBuffer(buffer, 4);
    ADD_FAILURE();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), L"Stream read error");
  }
  m.SetPosition(10);  // beyond the end: nothing to read
  EXPECT_EQ(m.Read(buffer, 1), 0);
}

TEST(Stream, MemoryStreamSeeksGrowsAndShrinks) {
  TMemoryStream m;
  m.SetPosition(4);
  m.WriteBuffer("x", 1);  // the gap is filled with zeros
  EXPECT_EQ(m.Size(), 5);
  EXPECT_EQ(m.Memory()[0], 0);
  // With size 5, two bytes back from the end gives 3, and ten back from 3 stops at 0 rather than
  // going negative.
  EXPECT_EQ(m.Seek(-2, TSeekOrigin::soEnd), 3);
  EXPECT_EQ(m.Seek(-10, TSeekOrigin::soCurrent), 0);
  m.SetPosition(5);
  // Shrinking below the position pulls the position back to the new size.
  m.SetSize(2);
  EXPECT_EQ(m.Position(), 2);
  m.Clear();
  EXPECT_EQ(m.Size(), 0);
}

TEST(Stream, ReadOnlyMemoryStreamReadsInPlaceAndRefusesWrites) {
  const std::string bytes = "Tessarilo";
  TReadOnlyMemoryStream m(bytes);
  EXPECT_EQ(m.Size(), 9);
  char out[16] = {};
  EXPECT_EQ(m.Read(out, 4), 4);
  EXPECT_EQ(std::string(out, 4), "Tess");
  // Size 9 minus 2 gives 7.
  EXPECT_EQ(m.Seek(-2, TSeekOrigin::soEnd), 7);
  EXPECT_EQ(m.Read(out, 16), 2);  // only what is left
  EXPECT_EQ(std::string(out, 2), "lo");
  EXPECT_EQ(m.Read(out, 1), 0);
  // Clamped at 0, as with the writable stream.
  EXPECT_EQ(m.Seek(-20, TSeekOrigin::soCurrent), 0);
  EXPECT_EQ(m.Bytes().data(), bytes.data());  // no copy
  EXPECT_THROW(m.Write("x", 1), EWriteError);
  EXPECT_THROW(m.SetSize(0), EWriteError);
  EXPECT_EQ(bytes, "Tessarilo");
}

TEST(Stream, CopyFromCopiesACountOrTheWholeSource) {
  TMemoryStream source;
  Fill(source, "0123456789");
  source.SetPosition(2);
  TMemoryStream dest;
  // The copy starts at the source's current position 2, giving "234".
  EXPECT_EQ(dest.CopyFrom(source, 3), 3);
  EXPECT_EQ(std::string(dest.Bytes().begin(), dest.Bytes().end()), "234");
  EXPECT_EQ(dest.CopyFrom(source, 0), 10);  // 0: the whole source from its start
  // 3 bytes copied earlier plus 10 gives 13.
  EXPECT_EQ(dest.Size(), 13);
  source.SetPosition(8);
  // Only 2 bytes remain after position 8, so a count of 5 raises.
  EXPECT_THROW(dest.CopyFrom(source, 5), EReadError);
}

class FileStreamTest : public coretest::TestFolder {};

TEST_F(FileStreamTest, WritesReadsAndResizesAFile) {
  const std::wstring file = File(L"Zegarki.bin");
  {
    TFileStream s(file, fmCreate);
    s.WriteBuffer("hello", 5);
    s.SetPosition(0);
    char c = 0;
    s.ReadBuffer(&c, 1);  // read after write on the same stream
    EXPECT_EQ(c, 'h');
    // Overwrites the byte at position 1, right after the one-byte read, without growing the file.
    s.WriteBuffer("E", 1);
    EXPECT_EQ(s.Size(), 5);
  }
  EXPECT_TRUE(Exists(file));
  {
    TFileStream s(file, fmOpenReadWrite);
    s.Seek(0, TSeekOrigin::soEnd);
    s.WriteBuffer("!", 1);
    // Cuts "hEllo!" down to its first three bytes.
    s.SetSize(3);
    EXPECT_EQ(s.Size(), 3);
  }
  TMemoryStream m;
  m.LoadFromFile(file);
  EXPECT_EQ(std::string(m.Bytes().begin(), m.Bytes().end()), "hEl");
  TFileStream readOnly(file, fmOpenRead);
  char buffer[8];
  // The file holds only 3 bytes.
  EXPECT_THROW(readOnly.ReadBuffer(buffer, 8), EReadError);
  // The stream was opened for reading only.
  EXPECT_THROW(readOnly.WriteBuffer("x", 1), EWriteError);
}

TEST_F(FileStreamTest, OpensFilesByWidePolishNames) {
  const std::wstring file = File(L"Łódź żółw.bin");
  {
    TFileStream s(file, fmCreate);
    s.WriteBuffer("ok", 2);
  }
  EXPECT_TRUE(Exists(file));
  TFileStream s(file, fmOpenRead);
  EXPECT_EQ(s.Size(), 2);
}

TEST_F(FileStreamTest, OpenAndCreateErrorsNameTheFile) {
  const std::wstring missing = File(L"brak.bin");
  try {
    TFileStream s(missing, fmOpenRead);
    ADD_FAILURE();
  } catch (const EFOpenError& e) {
    // The message quotes the path exactly as it was given.
    EXPECT_EQ(e.Message(), L"Cannot open file \"" + missing + L"\"");
  }
  // The folder "nie ma" does not exist, so creation fails.
  const std::wstring nowhere = File(L"nie ma") + L"/plik.bin";
  try {
    TFileStream s(nowhere, fmCreate);
    ADD_FAILURE();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), L"Cannot create file \"" + nowhere + L"\"");
  }
}

TEST(ResourceStream, OpensThroughTheInstalledOpener) {
  // With no opener installed, every name raises EResNotFound.
  SetResourceOpener(nullptr);
  EXPECT_THROW(OpenResourceStream(L"TFORM1"), EResNotFound);
  SetResourceOpener([](const std::wstring& name) -> std::unique_ptr<TStream> {
    // A null result from the opener becomes EResNotFound naming the resource.
    if (name != L"TFORM1") return nullptr;
    auto m = std::make_unique<TMemoryStream>();
    m->WriteBuffer("object", 6);
    return m;
  });
  EXPECT_EQ(OpenResourceStream(L"TFORM1")->Size(), 6);
  try {
    OpenResourceStream(L"ACGL");
    ADD_FAILURE();
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), L"Resource ACGL not found");
  }
  // Removed so that later tests start with no opener.
  SetResourceOpener(nullptr);
}

}  // namespace
