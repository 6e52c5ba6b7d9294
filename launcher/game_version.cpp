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

// The table's words as the archive holds them, decrypted as far as they are asked for: each word's key
// follows from the table's key and the plain words before it.
class DecryptedTable {
 public:
  explicit DecryptedTable(std::string_view bytes) : bytes_(bytes), plain_(bytes.size() / 4) {}
  // Word `index`, with every word before it decrypted first.
  uint32_t Word(size_t index) {
    const uint32_t* table = CryptTable();
    for (; done_ <= index; ++done_) {
      seed_ += table[0x400 + (key_ & 0xFF)];
      plain_[done_] = WordAt(bytes_, done_ * 4) ^ (key_ + seed_);
      key_ = ((~key_ << 21) + 0x11111111) | (key_ >> 11);
      seed_ = plain_[done_] + seed_ + (seed_ << 5) + 3;
    }
    return plain_[index];
  }

 private:
  std::string_view bytes_;
  std::vector<uint32_t> plain_;
  size_t done_ = 0;
  uint32_t key_ = ArchiveHash("(hash table)", 3), seed_ = 0xEEEEEEEE;
};

}  // namespace

bool IsVersion114(const GameExeFacts& facts) {
  if (!IsLargerThanAnyClassicGameExe(facts.size)) return false;
  if (facts.version) return facts.version->major == 1 && facts.version->minor == 14;
  return facts.libraries_present == 0;
}

bool IsLargerThanAnyClassicGameExe(long long size) { return size > kLargerThanAnyClassicGameExe; }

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
  // From the entry the name's first hash points at, on to the first entry never used; a deleted entry's
  // block is 0xFFFFFFFE, and the walk goes past it. The words after the walk's end are never decrypted.
  constexpr uint32_t kNeverUsed = 0xFFFFFFFF, kDeleted = 0xFFFFFFFE;
  DecryptedTable words(table);
  size_t start = ArchiveHash(name, 0) & (entries - 1);
  uint32_t first = ArchiveHash(name, 1), second = ArchiveHash(name, 2);
  for (size_t step = 0; step < entries; ++step) {
    size_t entry = ((start + step) & (entries - 1)) * 4;
    uint32_t block = words.Word(entry + 3);
    if (block == kNeverUsed) return false;
    if (words.Word(entry) == first && words.Word(entry + 1) == second && block != kDeleted) return true;
  }
  return false;
}
