// The layer both games stand on: one 800 x 600 software framebuffer, polled
// keyboard and mouse, pictures, file streams, one random generator, a clock.
//
// The platform is process-wide (one display, one keyboard, one generator), so
// these are free functions over one platform state. A game never sees which
// presenter shows its frames: the SDL2 window or the headless one used by
// tests and `replay`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// ---------------------------------------------------------------- display

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Opens the display (the SDL2 window unless the headless backend was
// selected). Returns 1 when a display is open. Arguments are the classic
// width, height, depth, refresh and flags; the picture is always 800 x 600.
int OpenGraphics(int width, int height, int depth, int refreshHz, int flags);

// Black everywhere.
void ClearScreen();

// Shows the framebuffer. `wait` is accepted for the games' sake (-1 = at the
// next vertical blank); the SDL2 presenter always syncs, the headless one
// never waits. The framebuffer keeps its content after a flip.
void FlipBuffers(int wait);

// White text in the built-in 8 x 16 font, top-left of the first cell at
// (x, y). Codes 32 to 127 have glyphs; any other code advances one cell and
// draws nothing. Clipped at the screen edges.
void DrawScreenString(std::string_view text, int x, int y);
void DrawScreenString(std::u16string_view text, int x, int y);

// A white line with both end points drawn, clipped. The fifth argument is
// accepted and ignored: every line is white.
void DrawScreenLine(int x1, int y1, int x2, int y2, int colourFlag);

// One white pixel; nothing outside the screen.
void PlotPoint(int x, int y);

// ---------------------------------------------------------------- pictures

// Loads a PNG. Returns a handle > 0, or 0 (with one line on stderr naming the
// file) when the file is missing, short or not a PNG. `flags` is accepted for
// the games' sake (-1 = automatic): a picture without alpha has pure black
// (0,0,0) transparent; a picture with alpha (tRNS counts) is blended by it.
// Handles stay valid for the whole run. A file loaded again while unchanged
// (same full path, size, modification time) gives its handle back and is not
// decoded again; a changed one is read anew under a new handle.
int LoadImageFile(std::string_view path, int flags);

// Draws a picture with its top-left corner at (x, y), clipped. Handle 0 (or
// any unknown handle) draws nothing. `frame` is accepted and ignored:
// pictures have one frame.
void DrawImageAt(int handle, int x, int y, int frame);

// Pictures decoded and held so far.
size_t LoadedPictureCount();

// Width and height of a loaded picture, 0 for handle 0 / unknown.
int ImageWidth(int handle);
int ImageHeight(int handle);

// ---------------------------------------------------------------- input

// Windows virtual-key codes: 13 Enter, 27 Escape, 32 space, 37-40 arrows
// (left, up, right, down), 48-57 digits, 65-90 letters.
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

// Presses of `key` since it was last tested; resets its count.
int CountKeyPresses(int key);
// Forgets every counted press.
void FlushKeyboard();
// Pointer in the 800 x 600 picture, clamped to 0..799 / 0..599.
int MousePosX();
int MousePosY();
// Sum of wheel notches since start (away from the player is positive).
int MouseWheelPos();
// 1 while button b (1 left, 2 right, 3 middle) is down, else 0.
int MouseButtonDown(int button);
// Moves the pointer; later queries report the new place.
void MoveMousePointer(int x, int y);

// ---------------------------------------------------------------- files
//
// Paths: ".\" and "\" become "./" and "/". Handles are > 0; 0 means the open
// failed. Every stream remembers whether a read came up short or a write
// failed; a short read returns 0 / the bytes it had.

int OpenFileForReading(std::string_view path);  // "rb"
int OpenFileForWriting(std::string_view path);  // "wb": created or truncated
// Closes; false when the stream had failed or the close/flush failed.
bool CloseFileStream(int handle);
int32_t ReadInt32(int handle);                 // little-endian
void WriteInt32(int handle, int32_t value);   // little-endian
// Exactly n bytes, each becoming the character of that code (0..255).
std::u16string ReadFixedString(int handle, int length);
// The low 8 bits of every character, nothing else.
void WriteRawString(int handle, std::u16string_view text);
void WriteRawString(int handle, std::string_view text);
// Bulk forms for whole arrays (little-endian on disk). Return false on a
// short read / failed write (the stream is then marked failed too).
bool ReadInt32Array(int handle, int32_t* values, size_t count);
bool WriteInt32Array(int handle, const int32_t* values, size_t count);
// True once a read came up short or a write failed on this stream.
bool FileStreamFailed(int handle);

// Text streams.
int OpenStreamForReading(std::string_view path);
// A line ends at LF, NUL or the end of the file; CR is dropped. Bytes become
// characters 0..255.
std::u16string ReadStreamLine(int handle);
// True once the position reached the end of the file.
bool StreamAtEnd(int handle);
void CloseOpenedStream(int handle);

// Size of a file in bytes, or -1 when it cannot be opened.
int64_t FileLength(std::string_view path);

// Writes a file whole or not at all: `write` fills a temporary file in the
// same folder (through the handle it is given); the temporary is flushed,
// synced and renamed over `path` only when `write` returned true and every
// write succeeded. On failure the old file is untouched and the temporary is
// removed. Returns true when the new file is in place. The temporary has a
// fresh random name ("<name>.tmp" and six letters or digits); once a save
// succeeds, the temporaries that earlier, killed saves of the same file left
// beside it are removed.
bool SaveFileAtomically(std::string_view path, const std::function<bool(int handle)>& write);

// Removes the temporaries that killed saves of `path` (through
// SaveFileAtomically) left beside it, for a caller that must tidy up before
// its next save. One still locked by a save going on in another process
// stays, as does anything of such a name that is not a plain file.
void RemoveStaleTemporaries(std::string_view path);

// Rename and removal that are on disk when they return (the folder is
// synced), so a step taken after one can never survive a power loss that
// the step before it did not. Removing a file that is not there succeeds;
// a folder is never removed.
bool RenameFileDurably(std::string_view from, std::string_view to);
bool RemoveFileDurably(std::string_view path);

// The platform's form of a path (backslashes become slashes).
std::string PlatformPath(std::string_view path);

// ---------------------------------------------------------------- random

// The minimal standard generator (48271, 2^31 - 1, start 4660). Each draw
// takes two steps; bounds in any order; no overflow for any 32-bit bounds.
int RandomIntInRange(int a, int b);
void SeedRandom(int seed);
// For tests and tools: the generator's state and the draws made so far.
uint32_t RandomState();
uint64_t RandomDrawCount();
// Back to the start state (4660) with the draw count at 0.
void ResetRandom();

// ---------------------------------------------------------------- clock

// Milliseconds since start, wrapping at 2^32.
uint32_t MillisecondClock();

// ---------------------------------------------------------------- strings

std::string IntToString(int value);
std::string ConcatStrings(std::string_view a, std::string_view b);
std::u16string ConcatStrings(std::u16string_view a, std::u16string_view b);
std::string LeftPart(std::string_view text, int count);
std::u16string LeftPart(std::u16string_view text, int count);
// |value|; INT_MIN gives INT_MIN (no undefined behaviour).
int AbsInt(int value);
// ASCII/Latin-1 widening and narrowing (low 8 bits).
std::u16string Widen(std::string_view text);
std::string Narrow(std::u16string_view text);

// ---------------------------------------------------------------- process

// Unwinds to RunProgram, which returns `status`.
[[noreturn]] void EndProgram(int status);

// Runs a game's main routine: installs the hardware-fault report (a line
// titled "Windows exception" naming the fault, then a failure status),
// catches EndProgram, and returns the status (0 when `body` returns).
int RunProgram(const std::function<void()>& body);

// Makes the folder holding the running program the working directory.
void EnterProgramFolder();

// ---------------------------------------------------------------- backends

// Selects the SDL2 presenter (the default) or the headless one. Call before
// OpenGraphics. Selecting resets the display, input and clock, and puts the
// generator back to its start state, as a fresh process would have them.
void SelectSdlBackend();
void SelectHeadlessBackend();
bool HeadlessBackendSelected();

// The framebuffer being drawn, 800 x 600 pixels of 0x00RRGGBB, row-major
// (index y * 800 + x).
uint32_t* Framebuffer();
// The last frame shown by FlipBuffers (all black before the first flip).
const uint32_t* ShownFrame();
// Frames flipped since the backend was selected.
uint64_t FlipCount();

// Writes 800 x 600 pixels of 0x00RRGGBB as an RGB PNG. False on failure.
bool WritePngFile(std::string_view path, const uint32_t* pixels, int width, int height);

// Reads the text shown at (x, y) in `pixels` (800 x 600), n cells wide, by
// matching the built-in glyphs exactly (white on the cell). '?' where no
// glyph matches. A blank cell reads as ' '.
std::string ReadTextAt(const uint32_t* pixels, int x, int y, int count);
