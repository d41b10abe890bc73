#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform.h"

namespace {

class Files : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/platform_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  std::string Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string folder_;
};

TEST_F(Files, IntegersAndRawStringsRoundTripLittleEndian) {
  const int32_t values[] = {0, 1, -1, INT_MIN, INT_MAX, 0x12345678};
  int h = OpenFileForWriting(Path("data.dat"));
  ASSERT_GT(h, 0);
  WriteInt32(h, 0x01020304);
  EXPECT_TRUE(WriteInt32Array(h, values, std::size(values)));
  WriteRawString(h, u"A\u0141\u00E9");  // the low 8 bits only: 41 41 E9
  WriteRawString(h, std::string_view("z\0", 2));
  EXPECT_FALSE(FileStreamFailed(h));
  EXPECT_TRUE(CloseFileStream(h));

  const std::string bytes = Get("data.dat");
  ASSERT_EQ(bytes.size(), 4u + 24u + 3u + 2u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(bytes.substr(4 + 12, 4), std::string("\x00\x00\x00\x80", 4));  // INT_MIN
  EXPECT_EQ(bytes.substr(28), std::string("AA\xE9z\0", 5));
  EXPECT_EQ(FileLength(Path("data.dat")), 33);

  h = OpenFileForReading(Path("data.dat"));
  ASSERT_GT(h, 0);
  EXPECT_EQ(ReadInt32(h), 0x01020304);
  EXPECT_EQ(ReadInt32(h), 0);
  int32_t rest[5] = {};
  EXPECT_TRUE(ReadInt32Array(h, rest, 5));
  EXPECT_TRUE(std::equal(rest, rest + 5, values + 1));
  EXPECT_EQ(ReadFixedString(h, 5), std::u16string(u"AA\u00E9z\0", 5));
  EXPECT_FALSE(FileStreamFailed(h));
  EXPECT_TRUE(CloseFileStream(h));
}

TEST_F(Files, ShortFilesReadZeroAndAreMarkedFailed) {
  Put("short.dat", std::string("\x07\x00\x00\x00\x09\x00", 6));
  int h = OpenFileForReading(Path("short.dat"));
  EXPECT_EQ(ReadInt32(h), 7);
  EXPECT_FALSE(FileStreamFailed(h));
  EXPECT_EQ(ReadInt32(h), 0);  // two bytes left: a short read
  EXPECT_TRUE(FileStreamFailed(h));
  EXPECT_EQ(ReadInt32(h), 0);
  EXPECT_FALSE(CloseFileStream(h));

  h = OpenFileForReading(Path("short.dat"));
  int32_t values[4] = {5, 5, 5, 5};
  EXPECT_FALSE(ReadInt32Array(h, values, 4));
  EXPECT_EQ(values[0], 7);
  EXPECT_EQ(values[1], 0);
  EXPECT_EQ(values[3], 0);
  EXPECT_TRUE(FileStreamFailed(h));
  CloseFileStream(h);

  // A fixed string longer than the file gives the bytes it had, whatever
  // length was asked for.
  for (int length : {10, INT_MAX}) {
    h = OpenFileForReading(Path("short.dat"));
    EXPECT_EQ(ReadFixedString(h, length), std::u16string(u"\u0007\0\0\0\u0009\0", 6)) << length;
    EXPECT_TRUE(FileStreamFailed(h));
    CloseFileStream(h);
  }
#if !defined(__SANITIZE_ADDRESS__)
  // ... and costs no more memory than the file holds: with the address
  // space held to 256 MiB, asking for 2 GiB of a 6-byte file still works.
  const std::string path = Path("short.dat");
  auto readInSmallMemory = [&path] {
    rlimit limit{256u << 20, 256u << 20};
    setrlimit(RLIMIT_AS, &limit);
    const int file = OpenFileForReading(path);
    std::exit(ReadFixedString(file, INT_MAX).size() == 6 ? 0 : 1);
  };
  EXPECT_EXIT(readInSmallMemory(), testing::ExitedWithCode(0), "");
#endif
}

TEST_F(Files, MissingFilesAndDeadHandlesFailQuietly) {
  EXPECT_EQ(OpenFileForReading(Path("missing.dat")), 0);
  EXPECT_EQ(OpenStreamForReading(Path("missing.txt")), 0);
  EXPECT_EQ(OpenFileForWriting(Path("no/such/folder/x.dat")), 0);  // no folder is created
  EXPECT_FALSE(std::filesystem::exists(Path("no")));
  EXPECT_EQ(FileLength(Path("missing.dat")), -1);
  EXPECT_EQ(FileLength(folder_), -1);
  for (int h : {0, -3, 999, INT_MAX, INT_MIN}) {
    EXPECT_EQ(ReadInt32(h), 0);
    WriteInt32(h, 5);
    WriteRawString(h, "x");
    EXPECT_EQ(ReadFixedString(h, 4), u"");
    EXPECT_EQ(ReadStreamLine(h), u"");
    EXPECT_TRUE(StreamAtEnd(h));
    EXPECT_TRUE(FileStreamFailed(h));
    EXPECT_FALSE(CloseFileStream(h));
    CloseOpenedStream(h);
  }
  // A closed handle is dead too.
  const int h = OpenFileForReading(Put("a.dat", "abcd"));
  EXPECT_TRUE(CloseFileStream(h));
  EXPECT_EQ(ReadInt32(h), 0);
  EXPECT_TRUE(FileStreamFailed(h));
}

TEST_F(Files, FailedWritesAreReported) {
  // /dev/full takes the open and refuses the bytes.
  int h = OpenFileForWriting("/dev/full");
  ASSERT_GT(h, 0);
  std::vector<int32_t> big(100000, 1);
  EXPECT_FALSE(WriteInt32Array(h, big.data(), big.size()));
  EXPECT_TRUE(FileStreamFailed(h));
  EXPECT_FALSE(CloseFileStream(h));
  // A small write only fails at the flush, which the close reports.
  h = OpenFileForWriting("/dev/full");
  WriteInt32(h, 1);
  EXPECT_FALSE(CloseFileStream(h));
  // Reading a stream opened for writing is a failed read.
  h = OpenFileForWriting(Path("w.dat"));
  EXPECT_EQ(ReadInt32(h), 0);
  EXPECT_TRUE(FileStreamFailed(h));
  CloseFileStream(h);
}

TEST_F(Files, TextLinesEndAtLfNulOrEndAndDropCr) {
  const struct {
    std::string content;
    std::vector<std::u16string> lines;
  } cases[] = {
      {"", {}},
      {"\n", {u""}},
      {"one\ntwo\n", {u"one", u"two"}},
      {"one\r\ntwo\r\n", {u"one", u"two"}},
      {"one\ntwo", {u"one", u"two"}},
      {std::string("a\0b\0\0c", 6), {u"a", u"b", u"", u"c"}},
      {"x\r", {u"x"}},
      {"a\rb\n\n", {u"ab", u""}},
      {"\xE9t\xFF\n", {u"\u00E9t\u00FF"}},
  };
  for (const auto& c : cases) {
    const int h = OpenStreamForReading(Put("menu.txt", c.content));
    ASSERT_GT(h, 0);
    std::vector<std::u16string> lines;
    while (!StreamAtEnd(h) && lines.size() < 20) lines.push_back(ReadStreamLine(h));
    EXPECT_EQ(lines, c.lines) << c.content;
    EXPECT_TRUE(StreamAtEnd(h));
    EXPECT_EQ(ReadStreamLine(h), u"");  // reading on at the end gives empty lines
    CloseOpenedStream(h);
  }
}

TEST_F(Files, BackslashPathsNameTheSameFiles) {
  EXPECT_EQ(PlatformPath(".\\modules\\module1\\userstuff\\savedata.dat"), "./modules/module1/userstuff/savedata.dat");
  EXPECT_EQ(PlatformPath("a/b\\c"), "a/b/c");
  std::filesystem::create_directory(Path("sub"));
  Put("sub/x.dat", "1234");
  const std::string backslashed = folder_ + "\\sub\\x.dat";
  EXPECT_EQ(FileLength(backslashed), 4);
  const int h = OpenFileForReading(backslashed);
  EXPECT_EQ(ReadInt32(h), 0x34333231);
  CloseFileStream(h);
}

TEST_F(Files, AtomicSaveReplacesWholeOrLeavesTheOldFile) {
  Put("save.dat", "old save");
  auto writeInts = [](int h) {
    WriteInt32(h, 42);
    WriteInt32(h, -42);
    return true;
  };
  // Success: the new file is in place and the temporary is gone.
  EXPECT_TRUE(SaveFileAtomically(Path("save.dat"), writeInts));
  EXPECT_EQ(Get("save.dat"), std::string("\x2A\0\0\0\xD6\xFF\xFF\xFF", 8));
  EXPECT_EQ(Names(), std::vector<std::string>{"save.dat"});

  Put("save.dat", "old save");
  // The writer gives up.
  EXPECT_FALSE(SaveFileAtomically(Path("save.dat"), [](int h) {
    WriteInt32(h, 1);
    return false;
  }));
  // A stream failure inside the writer, which says nothing of it.
  EXPECT_FALSE(SaveFileAtomically(Path("save.dat"), [](int h) {
    WriteInt32(h, 1);
    ReadInt32(h);
    return true;
  }));
  // The writer throws.
  EXPECT_THROW(SaveFileAtomically(Path("save.dat"),
                                  [](int h) -> bool {
                                    WriteInt32(h, 1);
                                    throw std::runtime_error("x");
                                  }),
               std::runtime_error);
  // The writer closes its handle itself: the save still owns the close.
  EXPECT_TRUE(SaveFileAtomically(Path("other.dat"), [](int h) {
    WriteRawString(h, "ok");
    return CloseFileStream(h);
  }));
  EXPECT_EQ(Get("other.dat"), "ok");
  std::filesystem::remove(Path("other.dat"));
  EXPECT_EQ(Get("save.dat"), "old save");
  EXPECT_EQ(Names(), std::vector<std::string>{"save.dat"});
  // No folder: nothing written anywhere.
  EXPECT_FALSE(SaveFileAtomically(Path("missing/save.dat"), writeInts));
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
  // Backslash paths work here too.
  EXPECT_TRUE(SaveFileAtomically(folder_ + "\\save.dat", writeInts));
  EXPECT_EQ(FileLength(Path("save.dat")), 8);
}

TEST_F(Files, AtomicSaveSurvivesAFullDisk) {
  // A file size limit makes the disk "full" after 4096 bytes.
  Put("save.dat", "old save");
  const std::string path = Path("save.dat");
  auto saveOnFullDisk = [&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<int32_t> grid(800 * 600, 3);
        const bool saved = SaveFileAtomically(path, [&](int h) {
          WriteInt32Array(h, grid.data(), grid.size());
          return true;
        });
        std::ifstream in(path, std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::exit(!saved && kept == "old save" ? 0 : 1);
  };
  EXPECT_EXIT(saveOnFullDisk(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"save.dat"});
}

// A name taken by what a killed run left (earlier builds named the temporary
// after the process id, which a container gives every run alike) does not
// stop the save, and that litter goes with it.
TEST_F(Files, AtomicSaveSucceedsWhereATemporaryNameIsTaken) {
  const std::string pid = std::to_string(::getpid());
  for (int n = 1; n <= 3; ++n) Put("save.dat.tmp" + pid + "_" + std::to_string(n), "litter");
  EXPECT_TRUE(SaveFileAtomically(Path("save.dat"), [](int h) {
    WriteRawString(h, "new");
    return true;
  }));
  EXPECT_EQ(Get("save.dat"), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"save.dat"});
}

// Saves killed at different moments leave their temporaries and the old save
// whole; the next whole save clears them away.
TEST_F(Files, AtomicSaveClearsWhatKilledSavesLeft) {
  Put("save.dat", "old save");
  const std::string path = Path("save.dat");
  const std::vector<int32_t> values(300000, 7);
  const struct {
    const char* moment;
    size_t written;
  } kills[] = {{"before writing", 0}, {"half written", values.size() / 2}, {"all written", values.size()}};
  for (const auto& kill : kills) {
    SCOPED_TRACE(kill.moment);
    const size_t before = Names().size();
    EXPECT_EXIT(SaveFileAtomically(path,
                                   [&](int h) {
                                     WriteInt32Array(h, values.data(), kill.written);
                                     std::raise(SIGKILL);
                                     return true;
                                   }),
                testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Names().size(), before + 1);  // its temporary stays behind
    EXPECT_EQ(Get("save.dat"), "old save");
  }
  // Left by a build that named temporaries after the process (1 in a container).
  Put("save.dat.tmp1_1", "litter");
  Put("save.dat.tmp1_22", "litter");
  EXPECT_TRUE(SaveFileAtomically(path, [&](int h) { return WriteInt32Array(h, values.data(), values.size()); }));
  EXPECT_EQ(FileLength(path), static_cast<int64_t>(values.size() * 4));
  EXPECT_EQ(Names(), std::vector<std::string>{"save.dat"});
}

// Only a save's own temporaries go: not other files of similar names, not
// another save's, not a folder, and not one another save is writing now.
TEST_F(Files, AtomicSaveKeepsWhatIsNotItsLitter) {
  const std::vector<std::string> kept = {
      "other.dat.tmpAbC123", "save.dat.bak", "save.dat.tmp", "save.dat.tmpAbC12", "save.dat.tmpAbC1234",
      "save.dat.tmp12_", "save.dat.tmp_12", "save.dat.tmp1_2x", "save.dat.tmpAb-123", "xsave.dat.tmpAbC123",
  };
  for (const std::string& name : kept) Put(name, "keep");
  std::filesystem::create_directory(Path("save.dat.tmpFOLDER"));
  // A temporary locked by a save still going on.
  const std::string busy = Put("save.dat.tmpBusy01", "being written");
  const int busyFd = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(busyFd, 0);
  ASSERT_EQ(::flock(busyFd, LOCK_EX), 0);
  Put("save.dat.tmpStale1", "litter");

  EXPECT_TRUE(SaveFileAtomically(Path("save.dat"), [](int h) {
    WriteRawString(h, "new");
    return true;
  }));
  ::close(busyFd);
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {"save.dat", "save.dat.tmpBusy01", "save.dat.tmpFOLDER"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

// What a pair of files saved together builds on: a rename or removal that
// reports failure instead of doing something else, and tidying up one
// file's temporaries by its path (backslashes too) without touching those
// of a file whose name merely starts the same.
TEST_F(Files, DurableRenameAndRemoveAndTidyingByPath) {
  Put("a.dat", "a");
  EXPECT_TRUE(RenameFileDurably(folder_ + "\\a.dat", Path("b.dat")));
  EXPECT_EQ(Get("b.dat"), "a");
  EXPECT_FALSE(RenameFileDurably(Path("a.dat"), Path("c.dat")));
  std::filesystem::create_directories(Path("folder/x"));
  EXPECT_FALSE(RenameFileDurably(Path("b.dat"), Path("folder")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"b.dat", "folder"}));

  EXPECT_TRUE(RemoveFileDurably(Path("b.dat")));
  EXPECT_TRUE(RemoveFileDurably(Path("b.dat")));  // already gone
  std::filesystem::create_directory(Path("empty"));
  EXPECT_FALSE(RemoveFileDurably(Path("empty")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"empty", "folder"}));

  Put("save.dat.tmpAbC123", "litter");
  Put("save.dat.tmp1_2", "litter");
  Put("save.dat.new.tmpAbC123", "another file's litter");
  RemoveStaleTemporaries(folder_ + "\\save.dat");
  EXPECT_EQ(Names(), (std::vector<std::string>{"empty", "folder", "save.dat.new.tmpAbC123"}));
}

}  // namespace
