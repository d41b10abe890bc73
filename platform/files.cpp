// File and text streams over C stdio, opened untranslated, behind integer
// handles. Every stream remembers a short read or a failed write, so a caller
// can tell a whole file from a damaged one.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform.h"

namespace {

struct Stream {
  FILE* file = nullptr;
  bool failed = false;
  bool atomicSave = false;  // closed by SaveFileAtomically, not by its writer
};

std::vector<Stream>& Streams() {
  static std::vector<Stream> streams;
  return streams;
}

Stream* Find(int handle) {
  auto& streams = Streams();
  if (handle <= 0 || static_cast<size_t>(handle) > streams.size()) return nullptr;
  Stream& stream = streams[handle - 1];
  return stream.file ? &stream : nullptr;
}

int Adopt(FILE* file, bool atomicSave = false) {
  if (file == nullptr) return 0;
  auto& streams = Streams();
  size_t slot = 0;
  while (slot < streams.size() && streams[slot].file != nullptr) ++slot;
  if (slot == streams.size()) streams.emplace_back();
  streams[slot] = Stream{file, false, atomicSave};
  return static_cast<int>(slot + 1);
}

int OpenWith(std::string_view path, const char* mode) {
  return Adopt(std::fopen(PlatformPath(path).c_str(), mode));
}

// Closes and forgets a stream; false when it had failed or the close did.
bool Release(Stream& stream) {
  const bool ok = std::fclose(stream.file) == 0 && !stream.failed;
  stream = Stream{};
  return ok;
}

void FromLittleEndian(int32_t* values, size_t count) {
  if constexpr (std::endian::native == std::endian::big) {
    for (size_t i = 0; i < count; ++i) values[i] = static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(values[i])));
  }
}

// ------------------------------------------------------- atomic saves
//
// A save is written to "<name>.tmp" plus six letters or digits chosen at
// random, created exclusively (as mkstemp does, but with the permissions the
// umask gives a new file), so a name left by a killed run never stands in
// the way. Earlier builds named it "<name>.tmp<pid>_<n>"; both kinds are a
// save's own litter.

// The folder of a path ("." for a bare name) and the name in it.
std::pair<std::string, std::string> SplitFolder(const std::string& target) {
  const size_t slash = target.find_last_of('/');
  if (slash == std::string::npos) return {".", target};
  return {slash == 0 ? "/" : target.substr(0, slash), target.substr(slash + 1)};
}

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::string_view kNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kRandomLetters = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `name` is a temporary name of a save of `base`, of either kind.
bool IsTemporaryOf(std::string_view name, std::string_view base) {
  if (!name.starts_with(base)) return false;
  name.remove_prefix(base.size());
  if (!name.starts_with(kTemporaryMark)) return false;
  name.remove_prefix(kTemporaryMark.size());
  const auto digits = [](std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
  };
  if (name.size() == kRandomLetters &&
      std::all_of(name.begin(), name.end(), [](char c) { return kNameLetters.find(c) != std::string_view::npos; })) {
    return true;
  }
  const size_t underscore = name.find('_');
  return underscore != std::string_view::npos && digits(name.substr(0, underscore)) &&
         digits(name.substr(underscore + 1));
}

// Random bits that leave the games' own generator alone.
uint64_t NameBits() {
  uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
  static uint64_t counter = 0;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  bits = (static_cast<uint64_t>(now.tv_sec) << 30) ^ static_cast<uint64_t>(now.tv_nsec) ^
         (static_cast<uint64_t>(::getpid()) << 20) ^ (++counter * 0x9E3779B97F4A7C15ull);
  return bits ^ (bits >> 29);
}

// Creates a new temporary file for `target`; its descriptor, or -1 (with
// errno) when none could be made.
int CreateTemporary(const std::string& target, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint64_t bits = NameBits();
    temporary = target;
    temporary += kTemporaryMark;
    for (size_t i = 0; i < kRandomLetters; ++i) {
      temporary += kNameLetters[bits % kNameLetters.size()];
      bits /= kNameLetters.size();
    }
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Removes the temporary files earlier saves of `base` left in `folder`. A
// temporary still locked belongs to a save going on in another process and
// stays; so does anything that is not a plain file.
void RemoveStaleTemporaries(const std::string& folder, const std::string& base) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// Makes the renames and removals done in `folder` durable, in the order
// they were made. A folder that cannot be synced still holds the files.
void SyncFolder(const std::string& folder) {
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

}  // namespace

std::string PlatformPath(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

int OpenFileForReading(std::string_view path) { return OpenWith(path, "rb"); }
int OpenFileForWriting(std::string_view path) { return OpenWith(path, "wb"); }
int OpenStreamForReading(std::string_view path) { return OpenWith(path, "rb"); }

bool CloseFileStream(int handle) {
  Stream* stream = Find(handle);
  if (stream == nullptr) return false;
  if (stream->atomicSave) return !stream->failed && std::fflush(stream->file) == 0;
  return Release(*stream);
}

void CloseOpenedStream(int handle) { CloseFileStream(handle); }

bool FileStreamFailed(int handle) {
  const Stream* stream = Find(handle);
  return stream == nullptr || stream->failed;
}

bool ReadInt32Array(int handle, int32_t* values, size_t count) {
  Stream* stream = Find(handle);
  if (stream == nullptr) {
    if (count > 0) std::memset(values, 0, count * sizeof(int32_t));
    return false;
  }
  uint8_t* bytes = reinterpret_cast<uint8_t*>(values);
  const size_t wanted = count * sizeof(int32_t);
  const size_t got = std::fread(bytes, 1, wanted, stream->file);
  if (got < wanted) {
    stream->failed = true;
    // Whole values read stay; the rest reads as 0, as a lone short read does.
    const size_t whole = got / sizeof(int32_t) * sizeof(int32_t);
    std::memset(bytes + whole, 0, wanted - whole);
  }
  FromLittleEndian(values, count);
  return got == wanted;
}

bool WriteInt32Array(int handle, const int32_t* values, size_t count) {
  Stream* stream = Find(handle);
  if (stream == nullptr) return false;
  if (stream->failed) return false;
  bool ok = true;
  if constexpr (std::endian::native == std::endian::little) {
    ok = std::fwrite(values, sizeof(int32_t), count, stream->file) == count;
  } else {
    for (size_t i = 0; i < count && ok; ++i) {
      const uint32_t v = __builtin_bswap32(static_cast<uint32_t>(values[i]));
      ok = std::fwrite(&v, sizeof v, 1, stream->file) == 1;
    }
  }
  if (!ok) stream->failed = true;
  return ok;
}

int32_t ReadInt32(int handle) {
  int32_t value = 0;
  ReadInt32Array(handle, &value, 1);
  return value;
}

void WriteInt32(int handle, int32_t value) { WriteInt32Array(handle, &value, 1); }

std::u16string ReadFixedString(int handle, int length) {
  std::u16string text;
  Stream* stream = Find(handle);
  if (stream == nullptr || length <= 0) return text;
  // In pieces, so a length far beyond what the file holds costs only what
  // the file holds.
  char bytes[4096];
  size_t left = static_cast<size_t>(length);
  while (left > 0) {
    const size_t wanted = std::min(left, sizeof bytes);
    const size_t got = std::fread(bytes, 1, wanted, stream->file);
    for (size_t i = 0; i < got; ++i) text.push_back(static_cast<unsigned char>(bytes[i]));
    left -= got;
    if (got < wanted) {
      stream->failed = true;
      break;
    }
  }
  return text;
}

void WriteRawString(int handle, std::string_view text) {
  Stream* stream = Find(handle);
  if (stream == nullptr || stream->failed) return;
  if (std::fwrite(text.data(), 1, text.size(), stream->file) != text.size()) stream->failed = true;
}

void WriteRawString(int handle, std::u16string_view text) { WriteRawString(handle, Narrow(text)); }

std::u16string ReadStreamLine(int handle) {
  std::u16string line;
  Stream* stream = Find(handle);
  if (stream == nullptr) return line;
  for (;;) {
    const int c = std::getc(stream->file);
    if (c == EOF || c == '\n' || c == '\0') break;
    if (c != '\r') line.push_back(static_cast<char16_t>(c));
  }
  return line;
}

bool StreamAtEnd(int handle) {
  Stream* stream = Find(handle);
  if (stream == nullptr) return true;
  const int c = std::getc(stream->file);
  if (c == EOF) return true;
  std::ungetc(c, stream->file);
  return false;
}

int64_t FileLength(std::string_view path) {
  struct stat info;
  if (::stat(PlatformPath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<int64_t>(info.st_size);
}

bool SaveFileAtomically(std::string_view path, const std::function<bool(int handle)>& write) {
  const std::string target = PlatformPath(path);
  const auto [folder, base] = SplitFolder(target);
  // A name of our own beside the target, so the rename stays in one folder.
  // `lock` keeps it locked until it is renamed or removed, so a save of the
  // same file in another process never clears it away as stale.
  std::string temporary;
  const int lock = CreateTemporary(target, temporary);
  if (lock < 0) return false;
  ::flock(lock, LOCK_EX | LOCK_NB);
  const auto giveUp = [&] {
    ::unlink(temporary.c_str());
    ::close(lock);
  };
  const int fd = ::fcntl(lock, F_DUPFD_CLOEXEC, 0);
  FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
  if (file == nullptr) {
    if (fd >= 0) ::close(fd);
    giveUp();
    return false;
  }
  const int handle = Adopt(file, true);
  bool ok = false;
  try {
    ok = write(handle);
  } catch (...) {
    Release(*Find(handle));
    giveUp();
    throw;
  }
  Stream& stream = *Find(handle);
  ok = ok && !stream.failed && std::fflush(file) == 0 && ::fsync(fd) == 0;
  ok = Release(stream) && ok;
  if (ok) ok = std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    giveUp();
    return false;
  }
  ::close(lock);
  // Make the rename itself durable.
  SyncFolder(folder);
  // What earlier saves of this file left when they were killed goes once a
  // save of it has succeeded.
  RemoveStaleTemporaries(folder, base);
  return true;
}

void RemoveStaleTemporaries(std::string_view path) {
  const auto [folder, base] = SplitFolder(PlatformPath(path));
  RemoveStaleTemporaries(folder, base);
}

bool RenameFileDurably(std::string_view from, std::string_view to) {
  const std::string target = PlatformPath(to);
  if (std::rename(PlatformPath(from).c_str(), target.c_str()) != 0) return false;
  SyncFolder(SplitFolder(target).first);
  return true;
}

bool RemoveFileDurably(std::string_view path) {
  const std::string target = PlatformPath(path);
  if (::unlink(target.c_str()) != 0) return errno == ENOENT;
  SyncFolder(SplitFolder(target).first);
  return true;
}
