// The game's version, told from its Game.exe and its archives.
#include "game_version.h"

#include <cstring>
#include <vector>

namespace {

// Any Game.exe before 1.14 is well under this size.
constexpr long long kLargerThanAnyClassicGameExe = 1024 * 1024;

// The table behind the archives' hashes and encryption: 5 runs of 256 words from one seed.
const uint32_t* CryptTable() {
  static uint32_t table[0x500];
  static bool made = false;
  if (!made) {
    uint32_t seed = 0x00100001;
    for (uint32_t first = 0; first < 0x100; ++first) {
      for (uint32_t run = 0; run < 5; ++run) {
        seed = (seed * 125 + 3) % 0x2AAAAB;
        uint32_t high = (seed & 0xFFFF) << 16;
        seed = (seed * 125 + 3) % 0x2AAAAB;
        table[first + run * 0x100] = high | (seed & 0xFFFF);
      }
    }
    made = true;
  }
  return table;
}

uint32_t WordAt(std::string_view bytes, size_t at) {
  uint32_t word = 0;
  for (int i = 3; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(bytes[at + i]);
  return word;
}

// The table's words, decrypted in place: each word's key follows from the key and the plain words before it.
void Decrypt(std::vector<uint32_t>& words, uint32_t key) {
  const uint32_t* table = CryptTable();
  uint32_t seed = 0xEEEEEEEE;
  for (uint32_t& word : words) {
    seed += table[0x400 + (key & 0xFF)];
    word ^= key + seed;
    key = ((~key << 21) + 0x11111111) | (key >> 11);
    seed = word + seed + (seed << 5) + 3;
  }
}

}  // namespace

bool IsVersion114(const GameExeFacts& facts) {
  if (facts.version) return facts.version->major == 1 && facts.version->minor == 14;
  return facts.size > kLargerThanAnyClassicGameExe && facts.libraries_present == 0;
}

std::optional<HashTablePlace> HashTableOf(std::string_view header) {
  // The first header: its signature, its size, the archive's size, the format, the sector size, then the
  // hash table's offset, the block table's, and their numbers of entries. A later format's header (1 and
  // up) is longer, and its word at 40 holds the offset's high bits.
  if (header.size() < 32 || header.substr(0, 4) != std::string_view("MPQ\x1A", 4)) return std::nullopt;
  HashTablePlace place{WordAt(header, 16), WordAt(header, 24)};
  uint32_t format = WordAt(header, 12) & 0xFFFF;
  if (format >= 1 && WordAt(header, 4) >= kArchiveHeaderSize && header.size() >= kArchiveHeaderSize) {
    place.offset |= static_cast<uint64_t>(WordAt(header, 40) & 0xFFFF) << 32;
  }
  if (place.entries == 0 || place.entries > kMostHashEntries || (place.entries & (place.entries - 1)) != 0) {
    return std::nullopt;
  }
  return place;
}

uint32_t ArchiveHash(std::string_view name, uint32_t kind) {
  const uint32_t* table = CryptTable();
  uint32_t hash = 0x7FED7FED, seed = 0xEEEEEEEE;
  for (char c : name) {
    uint32_t letter = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    hash = table[kind * 0x100 + letter] ^ (hash + seed);
    seed = letter + hash + seed + (seed << 5) + 3;
  }
  return hash;
}

bool HashTableFinds(std::string_view table, std::string_view name) {
  size_t entries = table.size() / kHashEntrySize;
  if (entries == 0 || (entries & (entries - 1)) != 0) return false;
  std::vector<uint32_t> words(entries * 4);
  for (size_t i = 0; i < words.size(); ++i) words[i] = WordAt(table, i * 4);
  Decrypt(words, ArchiveHash("(hash table)", 3));
  // From the entry the name's first hash points at, on to the first entry never used; a deleted entry's
  // block is 0xFFFFFFFE, and the walk goes past it.
  constexpr uint32_t kNeverUsed = 0xFFFFFFFF, kDeleted = 0xFFFFFFFE;
  size_t start = ArchiveHash(name, 0) & (entries - 1);
  uint32_t first = ArchiveHash(name, 1), second = ArchiveHash(name, 2);
  for (size_t step = 0; step < entries; ++step) {
    const uint32_t* entry = &words[((start + step) & (entries - 1)) * 4];
    if (entry[3] == kNeverUsed) return false;
    if (entry[0] == first && entry[1] == second && entry[3] != kDeleted) return true;
  }
  return false;
}
