// The verdict on any bytes, read as a character file, a personal stash or a shared stash (the first byte
// chooses), against a plain reading of the rules of the three formats; the page walk of a stash must end
// on any bytes, and call nothing sound whose header PlugY would refuse.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "save_verdict.h"

namespace {

uint32_t Stated(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
  return value;
}

bool SoundCharacter(std::string_view bytes) {
  if (bytes.size() < 16 || bytes.substr(0, 4) != std::string_view("\x55\xAA\x55\xAA", 4)) return false;
  uint32_t sum = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint32_t byte = i >= 12 && i < 16 ? 0 : static_cast<uint8_t>(bytes[i]);
    sum = (sum << 1 | sum >> 31) + byte;
  }
  return Stated(bytes, 8) == bytes.size() && Stated(bytes, 12) == sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* const names[] = {"Alice.d2s", "Alice.d2x", "_LOD_SharedStashSave.sss"};
  int kind = data[0] % 3;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  Verdict verdict = JudgeSaveBytes(names[kind], bytes);

  bool zeros = !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == 0; });
  bool character_sound = kind == 0 && SoundCharacter(bytes);
  bool stash_header = kind == 1   ? bytes.starts_with("CSTM01")
                      : kind == 2 ? bytes.starts_with(std::string_view("SSS\0"
                                                                       "01",
                                                                       6)) ||
                                        bytes.starts_with(std::string_view("SSS\0"
                                                                           "02",
                                                                           6))
                                  : false;
  if ((verdict == Verdict::kEmpty) != bytes.empty()) std::abort();
  if ((verdict == Verdict::kAllZeros) != zeros) std::abort();
  if (kind == 0 && !bytes.empty() && !zeros) {
    bool told_as_format =
        verdict == Verdict::kSound || verdict == Verdict::kOlderFormat || verdict == Verdict::kLaterFormat;
    if (told_as_format != character_sound) std::abort();
    if (verdict == Verdict::kSound && static_cast<uint8_t>(bytes[4]) != 0x60) std::abort();
  }
  if (kind != 0 && (verdict == Verdict::kSound || verdict == Verdict::kUncertain) && !stash_header) std::abort();
  // Only a character file can have a length, a checksum or a format number that is wrong; only a stash
  // has pages and a version. Bytes are never unreadable.
  bool character_only = verdict == Verdict::kWrongLength || verdict == Verdict::kWrongChecksum ||
                        verdict == Verdict::kOlderFormat || verdict == Verdict::kLaterFormat;
  bool stash_only =
      verdict == Verdict::kWrongVersion || verdict == Verdict::kBadPages || verdict == Verdict::kUncertain;
  if (character_only && kind != 0) std::abort();
  if (stash_only && kind == 0) std::abort();
  if (verdict == Verdict::kUnreadable || verdict == Verdict::kFolder || verdict == Verdict::kMissing) std::abort();
  return 0;
}
