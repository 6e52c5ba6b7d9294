// The verdict on a save file's bytes, as the game's and PlugY's loaders read them.
#include "save_verdict.h"

#include <algorithm>

#include "save_names.h"

namespace {

uint32_t LittleEndian(std::string_view bytes, size_t offset, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  return value;
}

// ---- Character files ----

constexpr std::string_view kCharacterSignature("\x55\xAA\x55\xAA", 4);
// Byte 4 is the format number: 0x60 for game versions 1.10 to 1.14d, which the mod plays; older versions
// wrote 0x47 to 0x5C, a later edition of the game writes 0x61 and later.
constexpr size_t kFormatOffset = 4;
constexpr unsigned char kFormatOf110 = 0x60;
// Where the header stores the file's length and its checksum, each four bytes, little-endian.
constexpr size_t kLengthOffset = 8;
constexpr size_t kChecksumOffset = 12;

Verdict JudgeCharacter(std::string_view bytes) {
  if (!bytes.starts_with(kCharacterSignature)) return Verdict::kWrongKind;
  // A file cut short before its checksum has no length to state either.
  if (bytes.size() < kChecksumOffset + 4 || LittleEndian(bytes, kLengthOffset, 4) != bytes.size()) {
    return Verdict::kWrongLength;
  }
  if (LittleEndian(bytes, kChecksumOffset, 4) != CharacterChecksum(bytes)) return Verdict::kWrongChecksum;
  unsigned char format = static_cast<unsigned char>(bytes[kFormatOffset]);
  if (format < kFormatOf110) return Verdict::kOlderFormat;
  return format > kFormatOf110 ? Verdict::kLaterFormat : Verdict::kSound;
}

// ---- PlugY's stashes ----

// A stash kind's header, as PlugY reads it: the signature, the version (two ASCII digits at byte 4), then
// the page count, four bytes, at a place that depends on the version (the shared gold of a version "02"
// shared stash stands before it).
struct StashVersion {
  std::string_view version;
  size_t page_count_offset;
};
struct StashKind {
  std::string_view signature;
  StashVersion versions[2];
};
constexpr size_t kVersionOffset = 4;
// PlugY's personal stash: "CSTM", "01", a field whose low byte is the player count less one, the pages.
constexpr StashKind kPersonalStash = {std::string_view("CSTM", 4), {{"01", 10}, {"01", 10}}};  // one version
// PlugY's shared stash: "SSS" and a zero byte, "01" or "02" ("02" holds the shared gold), the pages.
constexpr StashKind kSharedStash = {std::string_view("SSS\0", 4), {{"01", 6}, {"02", 10}}};

constexpr std::string_view kPageTag("ST", 2);
constexpr std::string_view kItemsTag("JM", 2);
constexpr size_t kFlagsSize = 4;  // PlugY 11 and later write a page's flags before its name
// A simple item (a gem, a rune, a potion, a key in a socket or not) is 111 bits, so 14 bytes with its
// "JM"; its flags' bit 21 says so. Bit 16 marks an ear, whose length comes from the name it carries.
constexpr size_t kSimpleItemSize = 14;
constexpr uint32_t kSimpleItemFlag = 1u << 21;
constexpr uint32_t kEarFlag = 1u << 16;

// Finds the zero byte that ends a page name at or after a place, for places that mostly grow, in time
// linear in the file: a stash of garbage full of "ST" is read as quickly as a real one.
class ZeroFinder {
 public:
  explicit ZeroFinder(std::string_view bytes) : bytes_(bytes) {}
  size_t From(size_t at) {
    // No zero stands between the place sought from last and the zero found then: a place before it needs
    // only the bytes up to it looked at, a place past the zero a new search.
    if (at < from_) {
      size_t zero = bytes_.substr(at, from_ - at).find('\0');
      if (zero != std::string_view::npos) found_ = at + zero;
    } else if (found_ != std::string_view::npos && found_ < at) {
      found_ = bytes_.find('\0', at);
    }
    from_ = at;
    return found_;
  }

 private:
  std::string_view bytes_;
  size_t from_ = bytes_.size(), found_ = std::string_view::npos;
};

// Where the items of a page begin, and how many it states, read from its header at `at`: "ST", the
// flags (where the file has them), a page name ending with a zero byte, "JM", the item count (two bytes).
// Not found where no header of either form stands there whole.
struct PageHeader {
  bool found = false;
  size_t items_at = 0;
  uint32_t item_count = 0;
};
PageHeader ReadPageHeader(std::string_view bytes, size_t at, ZeroFinder& zeros) {
  if (bytes.substr(at, kPageTag.size()) != kPageTag) return {};
  // The name of a page without flags starts right after the tag; the flags' four bytes may hold zeros.
  size_t without_flags = zeros.From(at + kPageTag.size());
  size_t flags_end = at + kPageTag.size() + kFlagsSize;
  size_t with_flags = without_flags != std::string_view::npos && without_flags >= flags_end ? without_flags
                      : flags_end <= bytes.size()                                           ? zeros.From(flags_end)
                                                                                            : std::string_view::npos;
  for (size_t end : {with_flags, without_flags}) {
    if (end == std::string_view::npos || bytes.substr(end + 1, kItemsTag.size()) != kItemsTag) continue;
    size_t count_at = end + 1 + kItemsTag.size();
    if (count_at + 2 > bytes.size()) continue;
    return {true, count_at + 2, LittleEndian(bytes, count_at, 2)};
  }
  return {};
}

// Counts the places where an item could start, each "JM" (the items in an item's sockets follow it with
// their own "JM" and are not in the page's count, so a page holds at least as many as it states), up to
// a place that only grows.
class ItemStarts {
 public:
  ItemStarts(std::string_view bytes, size_t from) : bytes_(bytes), next_(bytes.find(kItemsTag, from)) {}
  // How many start before `to`.
  uint32_t Before(size_t to) {
    for (; next_ != std::string_view::npos && next_ + kItemsTag.size() <= to; next_ = bytes_.find(kItemsTag, next_ + 1))
      ++count_;
    return count_;
  }

 private:
  std::string_view bytes_;
  size_t next_;
  uint32_t count_ = 0;
};

// Whether the file's last item, from `at` to the end, ends as an item ends: a simple one after exactly
// its 14 bytes; any other after the property lists' end mark, nine one bits, with only zero bits after
// them in its last byte. An ear's end cannot be told so: that leaves a doubt.
Verdict JudgeLastItem(std::string_view bytes, size_t at) {
  size_t size = bytes.size() - at;
  if (size < kItemsTag.size() + 4) return Verdict::kBadPages;
  uint32_t flags = LittleEndian(bytes, at + kItemsTag.size(), 4);
  if (flags & kSimpleItemFlag) return size == kSimpleItemSize ? Verdict::kSound : Verdict::kBadPages;
  if (flags & kEarFlag) return Verdict::kUncertain;
  unsigned last = static_cast<unsigned char>(bytes.back());
  unsigned before = static_cast<unsigned char>(bytes[bytes.size() - 2]);
  // The last byte holds the mark's last m one bits at its bottom (m from 1 to 8), the byte before its
  // other 9 - m at its top.
  for (unsigned m = 1; m <= 8; ++m) {
    unsigned rest = 9 - m;
    if (last == (1u << m) - 1 && before >> (8 - rest) == (1u << rest) - 1) return Verdict::kSound;
  }
  return Verdict::kBadPages;
}

// Walks the pages where PlugY looks for them: each page's header, then at least as many item starts as it
// states before the next page's header, the last page's items running to the end of the file. A "ST"
// inside an item's bits is passed over where the page before it would hold too few items.
Verdict JudgeStash(std::string_view bytes, const StashKind& kind) {
  if (!bytes.starts_with(kind.signature)) return Verdict::kWrongKind;
  std::string_view version = bytes.substr(kVersionOffset, 2);
  const StashVersion* found = nullptr;
  for (const StashVersion& known : kind.versions) {
    if (known.version == version) found = &known;
  }
  if (!found) return Verdict::kWrongVersion;
  if (bytes.size() < found->page_count_offset + 4) return Verdict::kBadPages;
  uint32_t pages = LittleEndian(bytes, found->page_count_offset, 4);
  size_t at = found->page_count_offset + 4;
  // Every page takes at least its tag, a name's zero byte, "JM" and the count.
  if (pages > (bytes.size() - at) / (kPageTag.size() + 1 + kItemsTag.size() + 2)) return Verdict::kBadPages;
  if (pages == 0) return at == bytes.size() ? Verdict::kSound : Verdict::kBadPages;
  ZeroFinder zeros(bytes);
  PageHeader page = ReadPageHeader(bytes, at, zeros);
  for (uint32_t i = 1; i < pages; ++i) {
    if (!page.found) return Verdict::kBadPages;
    PageHeader next;
    ItemStarts items(bytes, page.items_at);
    size_t next_at = bytes.find(kPageTag, page.items_at);
    for (; next_at != std::string_view::npos; next_at = bytes.find(kPageTag, next_at + 1)) {
      if (items.Before(next_at) < page.item_count) continue;
      next = ReadPageHeader(bytes, next_at, zeros);
      if (next.found) break;
    }
    if (next_at == std::string_view::npos) return Verdict::kBadPages;
    page = next;
  }
  if (!page.found) return Verdict::kBadPages;
  if (page.item_count == 0) return page.items_at == bytes.size() ? Verdict::kSound : Verdict::kBadPages;
  if (ItemStarts(bytes, page.items_at).Before(bytes.size()) < page.item_count) return Verdict::kBadPages;
  // The file's last item starts at one of the last page's "JM"s: the last one, unless that lies inside the
  // item's bits, and so on back.
  for (size_t last = bytes.rfind(kItemsTag); last != std::string_view::npos && last >= page.items_at;
       last = last == 0 ? std::string_view::npos : bytes.rfind(kItemsTag, last - 1)) {
    Verdict verdict = JudgeLastItem(bytes, last);
    if (verdict != Verdict::kBadPages) return verdict;
  }
  return Verdict::kBadPages;
}

}  // namespace

bool IsDamage(Verdict verdict) {
  switch (verdict) {
    case Verdict::kEmpty:
    case Verdict::kAllZeros:
    case Verdict::kWrongKind:
    case Verdict::kWrongVersion:
    case Verdict::kWrongLength:
    case Verdict::kWrongChecksum:
    case Verdict::kBadPages:
      return true;
    default:
      return false;
  }
}

uint32_t CharacterChecksum(std::string_view bytes) {
  uint32_t sum = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint32_t byte = i >= kChecksumOffset && i < kChecksumOffset + 4 ? 0 : static_cast<unsigned char>(bytes[i]);
    sum = ((sum << 1) | (sum >> 31)) + byte;
  }
  return sum;
}

Verdict JudgeSaveBytes(std::string_view name, std::string_view bytes) {
  if (bytes.empty()) return Verdict::kEmpty;
  if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == 0; })) return Verdict::kAllZeros;
  if (EndsWithFolded(name, kPersonalStashExtension)) return JudgeStash(bytes, kPersonalStash);
  if (EndsWithFolded(name, kSharedStashExtension)) return JudgeStash(bytes, kSharedStash);
  return JudgeCharacter(bytes);
}

const char* VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::kSound:
      return "正常";
    case Verdict::kOlderFormat:
      return "旧バージョンの形式";
    case Verdict::kLaterFormat:
      return "新しいエディションの形式 (1.13cでは読めません)";
    case Verdict::kUncertain:
      return "正常? (末尾を確かめられません)";
    case Verdict::kEmpty:
      return "破損 (空)";
    case Verdict::kAllZeros:
      return "破損 (すべて0)";
    case Verdict::kWrongKind:
      return "破損 (形式違い)";
    case Verdict::kWrongVersion:
      return "破損 (PlugYが読めないバージョン)";
    case Verdict::kWrongLength:
      return "破損 (長さ違い)";
    case Verdict::kWrongChecksum:
      return "破損 (チェックサム)";
    case Verdict::kBadPages:
      return "破損 (ページが壊れています)";
    case Verdict::kUnreadable:
      return "読めません";
    case Verdict::kFolder:
      return "フォルダ";
    case Verdict::kMissing:
      return "なし";
  }
  return "";
}
