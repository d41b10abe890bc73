// Small text helpers. Texts are 16-bit characters; files and the font use
// their low 8 bits.
#include <climits>

#include "platform.h"

std::string IntToString(int value) { return std::to_string(value); }

// Reserving the full length first means the two appends never reallocate.
std::string ConcatStrings(std::string_view a, std::string_view b) {
  std::string result;
  result.reserve(a.size() + b.size());
  result.append(a).append(b);
  return result;
}

std::u16string ConcatStrings(std::u16string_view a, std::u16string_view b) {
  std::u16string result;
  result.reserve(a.size() + b.size());
  result.append(a).append(b);
  return result;
}

// A count of zero or less gives an empty text, and a count past the end gives the whole text,
// since substr stops at the end.
std::string LeftPart(std::string_view text, int count) {
  return count <= 0 ? std::string() : std::string(text.substr(0, static_cast<size_t>(count)));
}

std::u16string LeftPart(std::u16string_view text, int count) {
  return count <= 0 ? std::u16string() : std::u16string(text.substr(0, static_cast<size_t>(count)));
}

int AbsInt(int value) {
  // INT_MIN has no positive counterpart; it stays as it is.
  if (value == INT_MIN) return INT_MIN;
  return value < 0 ? -value : value;
}

// Each byte is read as unsigned, so byte 0xE9 becomes character 0x00E9 rather than a sign-extended
// value.
std::u16string Widen(std::string_view text) {
  std::u16string result(text.size(), u'\0');
  for (size_t i = 0; i < text.size(); ++i) result[i] = static_cast<unsigned char>(text[i]);
  return result;
}

// Only the low 8 bits are kept, so character 0x0141 becomes byte 0x41; Widen followed by Narrow
// gives back the same bytes.
std::string Narrow(std::u16string_view text) {
  std::string result(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) result[i] = static_cast<char>(text[i] & 0xFF);
  return result;
}
