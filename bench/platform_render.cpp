// The software renderer's cost per frame, each next to a plain copy of the
// whole 800 x 600 framebuffer.
#include <benchmark/benchmark.h>
#include <png.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform.h"

namespace {

constexpr int kPixels = kScreenWidth * kScreenHeight;

// Writes 800 x 600 RGBA rows as a PNG; false when libpng gives up.
bool WriteRgbaPng(FILE* file, png_bytepp rows) {
  // With null error callbacks, libpng reports a failure by jumping back to the setjmp below, which
  // frees the structs and returns false.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Level 1 trades file size for speed; the file is deleted as soon as it has been loaded.
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Writes an 800 x 600 RGBA picture (alpha as given per pixel) and loads it.
int FullScreenPicture(bool withAlpha) {
  char pattern[] = "/tmp/platform_bench_XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 0;
  const std::string path = std::string(pattern) + "/picture.png";
  // Each pixel's colour comes from its index i. For i = 300: red 44, green 1, blue 1 (blue always
  // has its low bit set, so it is never 0), and alpha 47 when withAlpha. Alpha runs 1..254, never
  // 0 or 255.
  std::vector<uint8_t> rgba(static_cast<size_t>(kPixels) * 4);
  for (int i = 0; i < kPixels; ++i) {
    rgba[i * 4] = static_cast<uint8_t>(i);
    rgba[i * 4 + 1] = static_cast<uint8_t>(i >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(i >> 16) | 1;
    rgba[i * 4 + 3] = withAlpha ? static_cast<uint8_t>(1 + i % 254) : 255;  // every pixel partly see-through
  }
  std::vector<png_bytep> rows(kScreenHeight);
  // libpng takes one pointer per row; row y starts y * 800 * 4 bytes into rgba.
  for (int y = 0; y < kScreenHeight; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * kScreenWidth * 4;
  int handle = 0;
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    const bool written = WriteRgbaPng(file, rows.data());
    // The handle stays 0 unless both the write and the close succeeded.
    if (std::fclose(file) == 0 && written) handle = LoadImageFile(path, -1);
  }
  // The temporary folder is removed whether or not the picture was loaded.
  std::filesystem::remove_all(pattern);
  return handle;
}

// This is the floor for the other benchmarks: copying 800 x 600 pixels of one colour.
void BM_MemcpyFramebuffer(benchmark::State& state) {
  std::vector<uint32_t> source(kPixels, 0x123456);
  for (auto _ : state) {
    std::memcpy(Framebuffer(), source.data(), kPixels * sizeof(uint32_t));
    // This keeps the compiler from dropping the framebuffer writes as unused.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFramebuffer)->Unit(benchmark::kMicrosecond);

void BM_BlitOpaquePicture(benchmark::State& state) {
  const int handle = FullScreenPicture(false);
  for (auto _ : state) {
    DrawImageAt(handle, 0, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BlitOpaquePicture)->Unit(benchmark::kMicrosecond);

void BM_BlitAlphaPicture(benchmark::State& state) {
  const int handle = FullScreenPicture(true);
  for (auto _ : state) {
    DrawImageAt(handle, 0, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BlitAlphaPicture)->Unit(benchmark::kMicrosecond);

void BM_ScreenOfText(benchmark::State& state) {
  std::string line;
  // i % 94 keeps every character in 33..126, so each of the 100 characters is printable.
  for (int i = 0; i < 100; ++i) line.push_back(static_cast<char>(33 + i % 94));
  for (auto _ : state) {
    for (int row = 0; row < 75; ++row) DrawScreenString(line, 0, row * 8);  // rows overlap: 100 x 75 glyphs
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScreenOfText)->Unit(benchmark::kMicrosecond);

void BM_FrameOf500Lines(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 500; ++i) {
      // End points can leave the screen. For i = 10 the line runs from (370, 310) to (30, 640),
      // which is below row 599.
      DrawScreenLine((i * 37) % 800, (i * 91) % 600, (i * 53 + 400) % 800 - 100, (i * 29 + 300) % 600 + 50, 1);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameOf500Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
