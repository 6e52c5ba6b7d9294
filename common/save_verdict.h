// Whether a save file is one the game and PlugY would load, judged from its bytes as their loaders read
// them: the launcher asks it of every save it backs up, the save restore of every file it shows. Plain
// functions over bytes; the files are read elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the file formats tell of a save file. It informs the player and guards the last sound copy; it
// never forbids a restore.
enum class Verdict {
  kSound,          // every check the format allows holds: for a character its length and checksum, for a
                   // stash its header and every page where PlugY looks for it
  kOlderFormat,    // a character file of a game version before 1.10 (format number 0x47 to 0x5F): sound as
                   // far as can be told, but not one 1.13c loads as it is
  kLaterFormat,    // a character file of a later edition of the game (format number 0x61 and later): sound,
                   // but 1.13c cannot load it
  kUncertain,      // a stash whose pages all fit, but whose last item is of a kind (an ear) whose end the
                   // format does not let one check without the game's tables
  kEmpty,          // no byte at all
  kAllZeros,       // only zero bytes, as a crash or a power cut while the game saved leaves a file
  kWrongKind,      // no signature of its kind: a character file starts with 55 AA 55 AA, PlugY's personal
                   // stash (.d2x) with "CSTM", PlugY's shared stash (.sss) with "SSS" and a zero byte
  kWrongVersion,   // a stash of a version PlugY refuses ("01" for a .d2x, "01" or "02" for a .sss)
  kWrongLength,    // a character file whose header states another length than the file has
  kWrongChecksum,  // a character file whose header states another checksum than its bytes give
  kBadPages,       // a stash whose pages do not fit its length: a page tag that is not "ST", a page header
                   // cut short, fewer items than a page states, a last item cut off
  kUnreadable,     // it could not be read: another program holds it, or it is too large to be a save
  kFolder,         // a folder stands under the name
  kMissing,        // nothing stands under the name
};

// Whether the verdict says the bytes are damaged: the game or PlugY would refuse them, or start the
// character or the stash anew. A file of another game version, one whose end is in doubt, one that
// could not be read, a folder and a missing file are not damage.
bool IsDamage(Verdict verdict);

// The checksum a character file's header stores at offset 12, over all its bytes with those four counted
// as zeros: for each byte in turn, the sum so far turned left by one bit (the top bit coming round to the
// bottom), plus the byte.
uint32_t CharacterChecksum(std::string_view bytes);

// The verdict on the bytes of the save file `name` (its kind from its extension without regard to letter
// case, a generation's suffix left off: "Alice.d2s", "Alice.d2x", "_LOD_SharedStashSave.sss"; a name of
// no kind is judged as a character file). Never kUnreadable, kFolder or kMissing: those are facts of the
// file, not of its bytes.
Verdict JudgeSaveBytes(std::string_view name, std::string_view bytes);

// Files larger than this are no save of the game's: they are not read, and count as unreadable.
constexpr long long kLargestSave = 64LL << 20;

// The verdict as the save restore's window and the boxes show it: "正常", "破損 (すべて0)".
const char* VerdictText(Verdict verdict);
