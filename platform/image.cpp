// Pictures: PNG files decoded through libpng, kept as 0xAARRGGBB pixels and
// drawn into the framebuffer with their top-left corner at a point.
#include <png.h>
#include <sys/stat.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform.h"

namespace {

enum class RowKind : uint8_t { kEmpty, kOpaque, kMixed };

struct Picture {
  int width = 0;
  int height = 0;
  // Rows of kMixed hold 0xAARRGGBB (not premultiplied); kOpaque rows hold
  // 0x00RRGGBB, ready to be copied into the framebuffer as they are.
  std::vector<uint32_t> pixels;
  std::vector<RowKind> rows;
};

std::vector<Picture>& Pictures() {
  static std::vector<Picture> pictures;
  return pictures;
}

const Picture* FindPicture(int handle) {
  const auto& pictures = Pictures();
  if (handle <= 0 || static_cast<size_t>(handle) > pictures.size()) return nullptr;
  return &pictures[handle - 1];
}

// The games load the same pictures again and again (the menu its previews
// at every showing, a module its battlefield at every load) and never let a
// handle go: a file read once is not decoded again while it is unchanged, and
// its handle comes back. A file is known by where it is (the full path, as the
// working folder may change) and by its size, modification time and inode, so
// a changed or replaced file is read anew. A picture that failed is tried
// again next time.
struct FileIdentity {
  std::string fullPath;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  bool SameFile(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

struct CachedPicture {
  FileIdentity file;
  int handle = 0;
};

std::unordered_map<std::string, CachedPicture>& PictureCache() {
  static std::unordered_map<std::string, CachedPicture> cache;
  return cache;
}

std::optional<FileIdentity> IdentityOf(const std::string& name, FILE* file) {
  struct stat info;
  if (::fstat(::fileno(file), &info) != 0) return std::nullopt;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(name, error);
  if (error) return std::nullopt;
  return FileIdentity{full.lexically_normal().string(), info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

int CachedHandle(const FileIdentity& identity) {
  const auto& cache = PictureCache();
  const auto found = cache.find(identity.fullPath);
  return found != cache.end() && found->second.file.SameFile(identity) ? found->second.handle : 0;
}

void Remember(const FileIdentity& identity, int handle) { PictureCache()[identity.fullPath] = {identity, handle}; }

// Pictures larger than this are refused rather than allocated.
constexpr png_uint_32 kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{1} << 24;

// What the libpng callbacks share with the code that called libpng. The
// decoder works only through a pointer to it, so nothing libpng's longjmp
// skips over is left half-updated in a register.
struct PngJob {
  FILE* file = nullptr;
  std::string error;
  // Reading
  int width = 0, height = 0;
  bool hasAlpha = false;
  std::vector<uint8_t> rgba;
  std::vector<png_bytep> rowPointers;
  // Writing
  const uint32_t* source = nullptr;
  std::vector<uint8_t> rgbRow;
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  static_cast<PngJob*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}  // the one failure line is ours

bool DecodePng(PngJob* job) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, OnPngError, OnPngWarning);
  if (png == nullptr) {
    job->error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    job->error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_benign_errors(png, 0);  // a damaged picture is refused, not shown half
  png_init_io(png, job->file);
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);

  const png_byte colourType = png_get_color_type(png, info);
  job->hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // Everything becomes 8-bit RGBA: palettes and small greys expanded, tRNS
  // turned into alpha, 16-bit scaled down, grey copied to three channels.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  job->width = static_cast<int>(png_get_image_width(png, info));
  job->height = static_cast<int>(png_get_image_height(png, info));
  if (static_cast<uint64_t>(job->width) * job->height > kMaxPixels) png_error(png, "picture too large");
  if (png_get_rowbytes(png, info) != static_cast<size_t>(job->width) * 4) png_error(png, "unexpected pixel layout");
  job->rgba.resize(static_cast<size_t>(job->width) * job->height * 4);
  job->rowPointers.resize(job->height);
  for (int y = 0; y < job->height; ++y) job->rowPointers[y] = job->rgba.data() + static_cast<size_t>(y) * job->width * 4;
  png_read_image(png, job->rowPointers.data());
  png_read_end(png, nullptr);  // a file cut short after the pixels is refused too
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

Picture MakePicture(const PngJob& job) {
  Picture picture;
  picture.width = job.width;
  picture.height = job.height;
  picture.pixels.resize(static_cast<size_t>(job.width) * job.height);
  picture.rows.resize(job.height);
  for (int y = 0; y < job.height; ++y) {
    bool anyClear = false, anySolid = false, anyPartial = false;
    for (int x = 0; x < job.width; ++x) {
      const size_t i = static_cast<size_t>(y) * job.width + x;
      const uint8_t* p = &job.rgba[i * 4];
      const uint32_t rgb = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      // Without an alpha channel pure black is the see-through colour.
      const uint32_t alpha = job.hasAlpha ? p[3] : (rgb == 0 ? 0u : 255u);
      picture.pixels[i] = (alpha << 24) | rgb;
      anyClear |= alpha == 0;
      anySolid |= alpha == 255;
      anyPartial |= alpha != 0 && alpha != 255;
    }
    picture.rows[y] = (!anyClear && !anyPartial) ? RowKind::kOpaque
                      : (!anySolid && !anyPartial) ? RowKind::kEmpty
                                                    : RowKind::kMixed;
    if (picture.rows[y] == RowKind::kOpaque) {
      for (int x = 0; x < job.width; ++x) picture.pixels[static_cast<size_t>(y) * job.width + x] &= 0xFFFFFFu;
    }
  }
  return picture;
}

// out = (src * a + dst * (255 - a)) / 255, rounded, per channel; red and blue
// share one multiply. (x + 128 + ((x + 128) >> 8)) >> 8 is x / 255 rounded
// for every x up to 255 * 255.
inline uint32_t Blend(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 255) return src & 0xFFFFFFu;
  if (a == 0) return dst;
  const uint32_t na = 255 - a;
  uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * na + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  uint32_t g = ((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * na + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  return rb | (g << 8);
}

// One row of blending, four pixels at a time where SSE2 is there; the same
// arithmetic as Blend in 16-bit lanes, so the results are identical.
void BlendRow(const uint32_t* src, uint32_t* dst, size_t count) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(128);
  const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i out[2];
    for (int half16 = 0; half16 < 2; ++half16) {
      const __m128i s16 = half16 == 0 ? _mm_unpacklo_epi8(s, zero) : _mm_unpackhi_epi8(s, zero);
      const __m128i d16 = half16 == 0 ? _mm_unpacklo_epi8(d, zero) : _mm_unpackhi_epi8(d, zero);
      // Each pixel's alpha (lane 3 of its four) spread over its lanes.
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a))), half);
      x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
      out[half16] = x;
    }
    const __m128i result = _mm_and_si128(_mm_packus_epi16(out[0], out[1]), rgbMask);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), result);
  }
#endif
  for (; i < count; ++i) dst[i] = Blend(src[i], dst[i]);
}

}  // namespace

int LoadImageFile(std::string_view path, int /*flags: alpha is taken from the file*/) {
  const std::string name = PlatformPath(path);
  PngJob job;
  job.file = std::fopen(name.c_str(), "rb");
  bool ok = false;
  std::optional<FileIdentity> identity;
  if (job.file == nullptr) {
    job.error = "cannot open the file";
  } else {
    identity = IdentityOf(name, job.file);
    if (const int known = identity ? CachedHandle(*identity) : 0; known > 0) {
      std::fclose(job.file);
      return known;
    }
    png_byte signature[8];
    if (std::fread(signature, 1, 8, job.file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
      job.error = "not a PNG file";
    } else {
      ok = DecodePng(&job);
    }
    std::fclose(job.file);
  }
  if (!ok) {
    std::fprintf(stderr, "Cannot load picture %s: %s\n", name.c_str(), job.error.c_str());
    return 0;
  }
  Pictures().push_back(MakePicture(job));
  const int handle = static_cast<int>(Pictures().size());
  if (identity) Remember(*identity, handle);
  return handle;
}

size_t LoadedPictureCount() { return Pictures().size(); }

int ImageWidth(int handle) {
  const Picture* picture = FindPicture(handle);
  return picture ? picture->width : 0;
}

int ImageHeight(int handle) {
  const Picture* picture = FindPicture(handle);
  return picture ? picture->height : 0;
}

void DrawImageAt(int handle, int x, int y, int /*frame: pictures have one*/) {
  const Picture* picture = FindPicture(handle);
  if (picture == nullptr) return;
  // Clip once; every row then covers the same columns.
  const int64_t left = std::max<int64_t>(0, x), right = std::min<int64_t>(kScreenWidth, int64_t{x} + picture->width);
  const int64_t top = std::max<int64_t>(0, y), bottom = std::min<int64_t>(kScreenHeight, int64_t{y} + picture->height);
  if (left >= right || top >= bottom) return;
  const size_t count = static_cast<size_t>(right - left);
  uint32_t* framebuffer = Framebuffer();
  for (int64_t sy = top; sy < bottom; ++sy) {
    const int64_t py = sy - y;
    const RowKind kind = picture->rows[py];
    if (kind == RowKind::kEmpty) continue;
    const uint32_t* src = picture->pixels.data() + py * picture->width + (left - x);
    uint32_t* dst = framebuffer + sy * kScreenWidth + left;
    if (kind == RowKind::kOpaque) {
      std::memcpy(dst, src, count * sizeof(uint32_t));
    } else {
      BlendRow(src, dst, count);
    }
  }
}

bool WritePngFile(std::string_view path, const uint32_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  const std::string name = PlatformPath(path);
  PngJob job;
  job.source = pixels;
  job.rgbRow.resize(static_cast<size_t>(width) * 3);
  job.file = std::fopen(name.c_str(), "wb");
  if (job.file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (png != nullptr && info != nullptr) {
    ok = [&job, png, info, width, height]() {
      if (setjmp(png_jmpbuf(png))) return false;
      png_init_io(png, job.file);
      png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_write_info(png, info);
      for (int y = 0; y < height; ++y) {
        const uint32_t* row = job.source + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
          job.rgbRow[x * 3] = static_cast<uint8_t>(row[x] >> 16);
          job.rgbRow[x * 3 + 1] = static_cast<uint8_t>(row[x] >> 8);
          job.rgbRow[x * 3 + 2] = static_cast<uint8_t>(row[x]);
        }
        png_write_row(png, job.rgbRow.data());
      }
      png_write_end(png, nullptr);
      return true;
    }();
  }
  png_destroy_write_struct(&png, &info);
  ok = (std::fclose(job.file) == 0) && ok;
  // A half-written picture is removed; a device or the like is left alone.
  struct stat fileInfo{};
  if (!ok && ::stat(name.c_str(), &fileInfo) == 0 && S_ISREG(fileInfo.st_mode)) std::remove(name.c_str());
  return ok;
}
