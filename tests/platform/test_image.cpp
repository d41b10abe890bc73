/*
 * Tests picture loading and drawing: fixture PNGs are written into a fresh temporary folder,
 * either with libpng directly through WritePng or with the platform's own WritePngFile. Each
 * fixture is loaded with LoadImageFile into a handle and drawn with DrawImageAt into the shared
 * Framebuffer. The resulting pixels are then compared with colours worked out by hand or by
 * BlendReference. SetUp clears the screen before every test, so pixels the picture does not cover
 * must keep the fill the test chose. The later tests use LoadedPictureCount and handle identity to
 * check when a file is decoded again and when it is reused.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform.h"

namespace {

// Number of 32-bit words in the framebuffer; every std::fill and memcmp below covers exactly this
// many.
constexpr int kPixels = kScreenWidth * kScreenHeight;
// Row-major lookup with no bounds check, so callers keep x and y on screen.
uint32_t At(int x, int y) { return Framebuffer()[y * kScreenWidth + x]; }

// One fixture picture: WritePng writes height rows of data, each of data.size() / height bytes, so
// data must split into equal rows.
struct PngSpec {
  PngSpec(int w, int h, int type, int depth, std::vector<uint8_t> bytes = {})
      : width(w), height(h), colourType(type), bitDepth(depth), data(std::move(bytes)) {}
  int width, height, colourType, bitDepth;
  // For depths below 8, several pixels share a byte: the 4-bit palette case {0x01, 0x20} holds
  // indices 0, 1, 2 and a padding nibble.
  std::vector<uint8_t> data;  // packed rows as they go into the file
  std::vector<png_color> palette;
  // Alphas for the first palette entries only; entries past its end have no alpha and count as
  // opaque in PNG.
  std::vector<uint8_t> paletteAlpha;  // tRNS for palettes
  std::optional<png_color_16> trnsColour;  // tRNS for grey and RGB: the one see-through colour
  bool interlaced = false;
};

// Writes a fixture picture with libpng (longjmp error handling, as required).
void WritePng(const std::string& path, const PngSpec& spec) {
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  // With null error callbacks libpng uses its default handler, which longjmps to png_jmpbuf on
  // error; that is why the setjmp below is needed.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Everything changed after setjmp lives behind a pointer set before it.
  auto rows = std::make_unique<std::vector<png_bytep>>(spec.height);
  // Nonzero only when libpng jumps back after an error; cleanup runs, then FAIL returns from this
  // void function and marks the test failed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    FAIL() << "libpng could not write " << path;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  if (!spec.paletteAlpha.empty()) {
    png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
  }
  // &* turns the optional into the pointer png_set_tRNS takes for the single see-through colour.
  if (spec.trnsColour) png_set_tRNS(png, info, nullptr, 0, &*spec.trnsColour);
  png_write_info(png, info);
  // Row length in bytes, e.g. a 3 x 2 RGB 8-bit picture has 18 bytes, so each row is 9.
  const size_t stride = spec.data.size() / spec.height;
  // libpng takes non-const row pointers, but while writing it only reads the rows.
  for (int y = 0; y < spec.height; ++y) (*rows)[y] = const_cast<uint8_t*>(spec.data.data()) + y * stride;
  // For an interlaced picture libpng makes all seven passes from these full rows itself.
  png_write_image(png, rows->data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// Blends each of the three low channels with rounding, (s*a + d*(255-a) + 127) / 255, and leaves
// the top byte zero. Example: s=255, a=128, d=0 gives 32767 / 255 = 128.
uint32_t BlendReference(uint32_t src, int alpha, uint32_t dst) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    out |= static_cast<uint32_t>((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
  }
  return out;
}

class Pictures : public testing::Test {
 protected:
  // A unique folder per test keeps the fixtures apart, and ClearScreen gives the all-zero screen
  // DrawingClipsAtEveryEdge relies on.
  void SetUp() override {
    char pattern[] = "/tmp/platform_pictures_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ClearScreen();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  // Loads a picture expecting exactly one failure line that names it.
  void ExpectRefused(const std::string& path) {
    // stderr is captured so the failure line can be checked: it must name the path, and there must
    // be exactly one line, ending with a newline.
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadImageFile(path, -1), 0) << path;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.back(), '\n');
  }

  std::string folder_;
};

// With no alpha, only pure black 0,0,0 is see-through; the pixels at 13,20 and 10,22 lie just
// outside the 3 x 2 picture and must keep the fill.
TEST_F(Pictures, RgbWithoutAlphaHasBlackTransparent) {
  PngSpec spec{3, 2, PNG_COLOR_TYPE_RGB, 8,
               {255, 0, 0, 0, 0, 0, 1, 2, 3,  //
                0, 0, 1, 255, 255, 255, 0, 0, 0}};
  WritePng(Path("rgb.png"), spec);
  const int handle = LoadImageFile(Path("rgb.png"), -1);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(ImageWidth(handle), 3);
  EXPECT_EQ(ImageHeight(handle), 2);
  std::fill(Framebuffer(), Framebuffer() + kPixels, 0x123456u);
  DrawImageAt(handle, 10, 20, 0);
  EXPECT_EQ(At(10, 20), 0xFF0000u);
  EXPECT_EQ(At(11, 20), 0x123456u);  // pure black shows what lies beneath
  EXPECT_EQ(At(12, 20), 0x010203u);
  EXPECT_EQ(At(10, 21), 0x000001u);  // nearly black is drawn
  EXPECT_EQ(At(11, 21), 0xFFFFFFu);
  EXPECT_EQ(At(12, 21), 0x123456u);
  EXPECT_EQ(At(13, 20), 0x123456u);
  EXPECT_EQ(At(10, 22), 0x123456u);
}

// The picture is 256 wide, so the screen x equals the alpha; ASSERT stops at the first wrong pixel
// instead of reporting thousands.
TEST_F(Pictures, AlphaBlendsExactlyForEveryAlpha) {
  // Row r holds colour r over all 256 alphas.
  const uint32_t colours[] = {0xFFFFFF, 0x000000, 0x80FF01, 0x123456, 0xFEDCBA};
  const uint32_t backgrounds[] = {0x000000, 0xFFFFFF, 0x7F807F, 0x0A0B0C};
  PngSpec spec{256, static_cast<int>(std::size(colours)), PNG_COLOR_TYPE_RGBA, 8, {}};
  for (uint32_t c : colours) {
    for (int a = 0; a < 256; ++a) {
      spec.data.insert(spec.data.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(a)});
    }
  }
  WritePng(Path("rgba.png"), spec);
  const int handle = LoadImageFile(Path("rgba.png"), -1);
  ASSERT_GT(handle, 0);
  for (uint32_t bg : backgrounds) {
    std::fill(Framebuffer(), Framebuffer() + kPixels, bg);
    DrawImageAt(handle, 0, 0, 0);
    for (size_t r = 0; r < std::size(colours); ++r) {
      for (int a = 0; a < 256; ++a) {
        ASSERT_EQ(At(a, static_cast<int>(r)), BlendReference(colours[r], a, bg)) << std::hex << colours[r] << " a=" << a << " over " << bg;
      }
    }
  }
  // Clipped on the left, so rows start at odd places in the picture.
  std::fill(Framebuffer(), Framebuffer() + kPixels, 0x7F807Fu);
  // Drawn 3 pixels left, so picture column a lands at screen x a-3 and columns 0..2 are cut off;
  // row 2 is colour 0x80FF01.
  DrawImageAt(handle, -3, 0, 0);
  for (int a = 3; a < 256; ++a) {
    ASSERT_EQ(At(a - 3, 2), BlendReference(colours[2], a, 0x7F807F)) << a;
  }
}

// Each case lists only its first row, drawn over 0x404040, so a see-through pixel reads as bg.
TEST_F(Pictures, PaletteGreyAndSixteenBitForms) {
  const uint32_t bg = 0x404040;
  struct Case {
    const char* name;
    PngSpec spec;
    std::vector<uint32_t> expected;  // first row, over bg
  };
  std::vector<Case> cases;
  {
    PngSpec s{4, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 3}};
    s.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    // Alpha 0 leaves entry 0 see-through and entry 1 is blended at 128. Entry 2 has alpha 255, and
    // entry 3 has no alpha entry, so both are opaque.
    s.paletteAlpha = {0, 128, 255};  // entry 3 is opaque black: alpha decides, not colour
    cases.push_back({"palette-trns", s, {bg, BlendReference(0x00FF00, 128, bg), 0x0000FF, 0x000000}});
  }
  {
    // This palette has no alpha, so index 0, which is black, falls under the black-is-see-through
    // rule and reads as bg.
    PngSpec s{3, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x01, 0x20}};
    s.palette = {{0, 0, 0}, {9, 8, 7}, {200, 100, 50}};
    cases.push_back({"palette-4bit", s, {bg, 0x090807, 0xC86432}});
  }
  cases.push_back({"grey", PngSpec{3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200, 1}}, {bg, 0xC8C8C8, 0x010101}});
  {
    // With tRNS the picture has alpha: its one colour is see-through and
    // black is drawn like any other colour.
    PngSpec s{3, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 0, 0, 0, 1, 2, 3}};
    // The png_color_16 fields are index, red, green, blue, gray, so 10,20,30 marks the first pixel
    // see-through.
    s.trnsColour = png_color_16{0, 10, 20, 30, 0};
    cases.push_back({"rgb-trns", s, {bg, 0x000000, 0x010203}});
    PngSpec g{3, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 0, 9}};
    // Only the gray field counts for grey pictures: value 7 is see-through and 9 is drawn as
    // 0x090909.
    g.trnsColour = png_color_16{0, 0, 0, 0, 7};
    cases.push_back({"grey-trns", g, {bg, 0x000000, 0x090909}});
  }
  // 0x40 is bits 0,1,0: black shows bg, white is drawn, black again shows bg.
  cases.push_back({"grey-1bit", PngSpec{3, 1, PNG_COLOR_TYPE_GRAY, 1, {0x40}}, {bg, 0xFFFFFF, bg}});
  // Pairs of grey and alpha: (0,255) is opaque black and drawn, (200,0) is see-through, and
  // (100,51) is blended at 51.
  cases.push_back({"grey-alpha", PngSpec{3, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0, 255, 200, 0, 100, 51}},
                   {0x000000, bg, BlendReference(0x646464, 51, bg)}});
  // The expected colours are the high bytes of each 16-bit channel; the all-zero middle pixel is
  // black and shows bg.
  cases.push_back({"rgb16", PngSpec{3, 1, PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0x80, 0x80, 0, 0,  //
                                                                    0, 0, 0, 0, 0, 0,              //
                                                                    0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}},
                   {0xFF8000, bg, 0x12569A}});
  // Alpha 0xFFFF keeps red opaque; the second pixel's alpha 0 shows bg.
  cases.push_back({"rgba16", PngSpec{2, 1, PNG_COLOR_TYPE_RGBA, 16, {0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF,  //
                                                                      0xFF, 0xFF, 0, 0, 0, 0, 0, 0}},
                   {0xFF0000, bg}});
  cases.push_back({"grey16", PngSpec{2, 1, PNG_COLOR_TYPE_GRAY, 16, {0, 0, 0xFF, 0xFF}}, {bg, 0xFFFFFF}});
  {
    // Pixel i has red i+1, so pixel 0 is not black; the expected first row is pixels 0..8 after
    // the interlace passes are merged.
    PngSpec s{9, 9, PNG_COLOR_TYPE_RGB, 8, {}};
    for (int i = 0; i < 81; ++i) s.data.insert(s.data.end(), {uint8_t(i + 1), uint8_t(2 * i), uint8_t(3 * i)});
    s.interlaced = true;
    std::vector<uint32_t> row;
    for (int i = 0; i < 9; ++i) row.push_back((uint32_t(i + 1) << 16) | (uint32_t(2 * i) << 8) | uint32_t(3 * i));
    cases.push_back({"interlaced", s, row});
  }
  for (const Case& c : cases) {
    const std::string path = Path(std::string(c.name) + ".png");
    WritePng(path, c.spec);
    const int handle = LoadImageFile(path, -1);
    ASSERT_GT(handle, 0) << c.name;
    EXPECT_EQ(ImageWidth(handle), c.spec.width) << c.name;
    std::fill(Framebuffer(), Framebuffer() + kPixels, bg);
    DrawImageAt(handle, 0, 0, 0);
    for (size_t x = 0; x < c.expected.size(); ++x) {
      EXPECT_EQ(At(static_cast<int>(x), 0), c.expected[x]) << c.name << " x=" << x << std::hex;
    }
  }
}

// Every pixel has its own non-black colour (x+1, y+1, 7), so any pixel drawn at the wrong place or
// dropped shows up.
TEST_F(Pictures, DrawingClipsAtEveryEdge) {
  // 40 x 30, every pixel a different non-black colour.
  PngSpec spec{40, 30, PNG_COLOR_TYPE_RGB, 8, {}};
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) spec.data.insert(spec.data.end(), {uint8_t(x + 1), uint8_t(y + 1), 7});
  }
  WritePng(Path("tile.png"), spec);
  const int handle = LoadImageFile(Path("tile.png"), -1);
  ASSERT_GT(handle, 0);
  // Places partly off each edge, just off each edge, and at int extremes, where adding the 40 x 30
  // size in int would overflow.
  const int places[][2] = {{-10, -5}, {780, 590}, {-39, 300}, {799, 0}, {0, 599}, {-40, 0}, {800, 0}, {0, -30},
                           {0, 600},  {INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MAX - 5, 10}};
  for (const auto& p : places) {
    ClearScreen();
    DrawImageAt(handle, p[0], p[1], 3);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        // Offsets are taken in 64 bits because x - INT_MIN does not fit in an int.
        const int64_t px = int64_t{x} - p[0], py = int64_t{y} - p[1];
        const uint32_t want = (px >= 0 && px < 40 && py >= 0 && py < 30) ? ((uint32_t(px + 1) << 16) | (uint32_t(py + 1) << 8) | 7) : 0;
        ASSERT_EQ(At(x, y), want) << p[0] << "," << p[1] << " at " << x << "," << y;
      }
    }
  }
  // Handle 0 and unknown handles draw nothing and have no size.
  ClearScreen();
  // The loop includes handle + 1000, a handle never given out, next to 0, negative values and the
  // int extremes.
  for (int h : {0, -1, handle + 1000, INT_MAX, INT_MIN}) {
    DrawImageAt(h, 0, 0, 0);
    EXPECT_EQ(ImageWidth(h), 0);
    EXPECT_EQ(ImageHeight(h), 0);
  }
  // Nothing may be drawn, so the cleared screen must still be all zero.
  EXPECT_TRUE(std::all_of(Framebuffer(), Framebuffer() + kPixels, [](uint32_t p) { return p == 0; }));
}

TEST_F(Pictures, DamagedFilesGiveHandleZeroAndOneLine) {
  PngSpec spec{64, 64, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(64 * 64 * 3)};
  // Fills the pixels with varied bytes, so no two neighbouring bytes repeat the same value.
  for (size_t i = 0; i < spec.data.size(); ++i) spec.data[i] = static_cast<uint8_t>(i * 7919 >> 3);
  WritePng(Path("good.png"), spec);
  std::ifstream in(Path("good.png"), std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The untouched file must load; otherwise the refusals below would prove nothing.
  ASSERT_GT(LoadImageFile(Path("good.png"), -1), 0);

  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  };
  ExpectRefused(Path("missing.png"));
  ExpectRefused(write("empty.png", ""));
  ExpectRefused(write("garbage.png", std::string(500, '\x5A')));
  ExpectRefused(write("signature-only.png", good.substr(0, 8)));
  ExpectRefused(write("half.png", good.substr(0, good.size() / 2)));
  // The IEND chunk is the last 12 bytes: a 4-byte length, a 4-byte type and a 4-byte CRC, with no
  // data.
  ExpectRefused(write("no-end.png", good.substr(0, good.size() - 12)));  // IEND cut off
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;  // inside the pixel data: its check fails
  ExpectRefused(write("flipped.png", flipped));
  // The folder exists but cannot be read as a picture.
  ExpectRefused(folder_);  // a folder is no picture
}

TEST_F(Pictures, WritePngFileRoundTripsThroughTheLoader) {
  std::vector<uint32_t> frame(kPixels);
  // A multiplicative pattern masked to 24 bits, with |1 so no pixel is black and see-through by
  // accident.
  for (int i = 0; i < kPixels; ++i) frame[i] = ((static_cast<uint32_t>(i) * 2654435761u) & 0xFFFFFF) | 1;
  frame[5] = 0;  // black comes back as see-through
  ASSERT_TRUE(WritePngFile(Path("shot.png"), frame.data(), kScreenWidth, kScreenHeight));
  const int handle = LoadImageFile(Path("shot.png"), -1);
  ASSERT_GT(handle, 0);
  std::fill(Framebuffer(), Framebuffer() + kPixels, 0xABCDEFu);
  DrawImageAt(handle, 0, 0, 0);
  // The one black pixel must show the 0xABCDEF fill, so the expected frame is updated before the
  // byte compare.
  frame[5] = 0xABCDEF;
  // Compares 4 bytes per pixel, the size of uint32_t.
  EXPECT_TRUE(std::memcmp(Framebuffer(), frame.data(), kPixels * 4) == 0);
  EXPECT_FALSE(WritePngFile(Path("no/such/folder/shot.png"), frame.data(), kScreenWidth, kScreenHeight));
}

TEST_F(Pictures, BackslashPathsLoad) {
  std::filesystem::create_directory(Path("gfx"));
  WritePng(Path("gfx/dot.png"), PngSpec{1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}});
  EXPECT_GT(LoadImageFile(folder_ + "\\gfx\\dot.png", -1), 0);
}

// A picture of one colour, written by the platform's own writer.
void WriteFlat(const std::string& path, int width, uint32_t colour) {
  const std::vector<uint32_t> pixels(width, colour);
  ASSERT_TRUE(WritePngFile(path, pixels.data(), width, 1)) << path;
}

// Reads back the colour at 0,0; the colours passed to it are never black, so a see-through miss
// would read 0.
uint32_t DrawnColour(int handle) {
  ClearScreen();
  DrawImageAt(handle, 0, 0, 0);
  return At(0, 0);
}

// Loading a file again while it is unchanged gives its handle back and
// decodes nothing; a changed or replaced file is read anew, and the handle of
// the old picture still draws it.
TEST_F(Pictures, AnUnchangedFileIsDecodedOnce) {
  const std::string path = Path("pic.png");
  WriteFlat(path, 2, 0x102030);
  const int first = LoadImageFile(path, -1);
  ASSERT_GT(first, 0);
  // Snapshot of decodes so far; a cache hit must leave it unchanged.
  size_t decoded = LoadedPictureCount();
  // Backslashes and a /./ step spell the same file and must return the same handle.
  for (const std::string& spelling : {path, folder_ + "\\pic.png", folder_ + "/./pic.png"}) {
    EXPECT_EQ(LoadImageFile(spelling, -1), first) << spelling;
  }
  EXPECT_EQ(LoadedPictureCount(), decoded);

  namespace fs = std::filesystem;
  const struct {
    const char* change;
    uint32_t colour;
    std::function<void()> make;
  } changes[] = {
      {"another size", 0x405060, [&] { WriteFlat(path, 3, 0x405060); }},
      {"same size, later time", 0x708090,
       [&] {
         const auto time = fs::last_write_time(path);
         const auto size = fs::file_size(path);
         WriteFlat(path, 3, 0x708090);
         // The width stays 3 but the colour differs, so only the content and the time differ from
         // the first change.
         EXPECT_EQ(fs::file_size(path), size);
         fs::last_write_time(path, time + std::chrono::seconds(2));
       }},
      {"same size and time, another file put in its place", 0xA0B0C0,
       [&] {
         const auto time = fs::last_write_time(path);
         WriteFlat(Path("new.png"), 3, 0xA0B0C0);
         // The size and time now match the old file's, so only the replacement itself marks the
         // change.
         EXPECT_EQ(fs::file_size(Path("new.png")), fs::file_size(path));
         fs::last_write_time(Path("new.png"), time);
         fs::rename(Path("new.png"), path);
       }},
  };
  int previous = first;
  uint32_t previousColour = 0x102030;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    c.make();
    const int handle = LoadImageFile(path, -1);
    // Each change must give a new handle, while the old handle still draws the old colour and a
    // second load returns the new handle.
    EXPECT_NE(handle, previous);
    EXPECT_EQ(DrawnColour(handle), c.colour);
    EXPECT_EQ(DrawnColour(previous), previousColour);
    EXPECT_EQ(LoadImageFile(path, -1), handle);
    // Exactly one decode per change; the repeated load above must have come from the cache.
    EXPECT_EQ(LoadedPictureCount(), decoded + 1);
    previous = handle;
    previousColour = c.colour;
    ++decoded;
  }
}

// The games name their pictures relative to the working folder: the same
// name in another folder is another picture, even with the same size and time.
TEST_F(Pictures, TheSameNameInAnotherFolderIsAnotherPicture) {
  namespace fs = std::filesystem;
  fs::create_directory(Path("a"));
  fs::create_directory(Path("b"));
  WriteFlat(Path("a/pic.png"), 2, 0x111111);
  WriteFlat(Path("b/pic.png"), 2, 0x222222);
  // Equal times and sizes leave the working folder as the only difference between the two.
  fs::last_write_time(Path("b/pic.png"), fs::last_write_time(Path("a/pic.png")));
  const fs::path previous = fs::current_path();
  fs::current_path(Path("a"));
  const int inA = LoadImageFile("pic.png", -1);
  fs::current_path(Path("b"));
  // Loaded relative to b with a backslash spelling.
  const int inB = LoadImageFile(".\\pic.png", -1);
  // The working folder is put back before TearDown removes the temporary folder.
  fs::current_path(previous);
  EXPECT_EQ(DrawnColour(inA), 0x111111u);
  EXPECT_EQ(DrawnColour(inB), 0x222222u);
}

// A file that could not be read is tried again: once it is whole, it loads.
TEST_F(Pictures, AFailedPictureIsTriedAgain) {
  const std::string path = Path("late.png");
  // Missing, then unreadable twice: a refused load must not be cached, or the whole file written
  // next would stay refused.
  ExpectRefused(path);
  std::ofstream(path, std::ios::binary) << "not yet a picture";
  ExpectRefused(path);
  ExpectRefused(path);
  WriteFlat(path, 2, 0x334455);
  EXPECT_EQ(DrawnColour(LoadImageFile(path, -1)), 0x334455u);
}

}  // namespace
