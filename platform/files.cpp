// File and text streams over C stdio, opened untranslated, behind integer
// handles. Every stream remembers a short read or a failed write, so a caller
// can tell a whole file from a damaged one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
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
  // A name of our own beside the target, so the rename stays in one folder.
  static unsigned serial = 0;
  const std::string temporary =
      target + ".tmp" + std::to_string(static_cast<long>(::getpid())) + "_" + std::to_string(++serial);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  const int handle = Adopt(file, true);
  bool ok = false;
  try {
    ok = write(handle);
  } catch (...) {
    Release(*Find(handle));
    ::unlink(temporary.c_str());
    throw;
  }
  Stream& stream = *Find(handle);
  ok = ok && !stream.failed && std::fflush(file) == 0 && ::fsync(fd) == 0;
  ok = Release(stream) && ok;
  if (ok) ok = std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable; a folder that cannot be synced still
  // holds the whole new file.
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}
