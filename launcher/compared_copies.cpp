// The record of the backup's copies compared with the game folder's files.
#include "compared_copies.h"

#include <optional>

#include "folders.h"
#include "platform_files.h"
#include "platform_open_file.h"
#include "text.h"

namespace {

// The record's first line, for a player who opens it.
const char kRecordHeading[] =
    "VH 3.00 R: the copies in this folder that the launcher has found byte for byte the same as the files "
    "in the Diablo II folder.\r\n";

// A record far longer than its 23 files need is none.
constexpr size_t kLongestRecord = 64 * 1024;

std::string LineOf(const std::string& name, Listed listed) {
  return platform::FoldCase(name) + "\t" + DecimalText(listed.size) + "\t" + DecimalText(listed.time) + "\r\n";
}

// The bytes of the two files, a stretch at a time, read with every other program's access kept. Where
// either cannot be read (another program holds it and lets no one read), nothing is known: the copy is
// taken as the listing tells, and compared at a later start.
std::optional<CopyAgreement> CompareBytes(const std::string& game, const std::string& backup) {
  platform::File in_game(game, platform::OpenMode::kLook), in_backup(backup, platform::OpenMode::kLook);
  if (!in_game.IsOpen() || !in_backup.IsOpen()) return std::nullopt;
  static char game_bytes[64 * 1024], backup_bytes[sizeof game_bytes];
  CopyAgreement agreement = CopyAgreement::kSame;
  for (;;) {
    size_t got = in_game.Read(game_bytes, sizeof game_bytes);
    agreement = AgreementAfter(agreement, {game_bytes, got},
                               {backup_bytes, in_backup.Read(backup_bytes, sizeof backup_bytes)});
    if (got < sizeof game_bytes || agreement == CopyAgreement::kDiffer) return agreement;
  }
}

}  // namespace

ComparedCopies::ComparedCopies() {
  platform::File record(kComparedCopiesRecord, platform::OpenMode::kRead);
  if (!record.ReadRest(lines_, kLongestRecord)) lines_.clear();
}

CopyAgreement ComparedCopies::Of(const std::string& name, Listed listed) {
  if (Holds(name, listed)) return CopyAgreement::kSame;
  std::optional<CopyAgreement> agreement = CompareBytes(kGameFolder + name, kBackupFolder + name);
  if (!agreement) return CopyAgreement::kSame;
  if (agreement == CopyAgreement::kSame) Add(name, listed);
  return *agreement;
}

void ComparedCopies::Add(const std::string& name, Listed listed) {
  if (Holds(name, listed)) return;
  if (lines_.empty()) lines_ = kRecordHeading;
  lines_ += LineOf(name, listed);
  added_ = true;
}

bool ComparedCopies::Holds(const std::string& name, Listed listed) const {
  return lines_.find("\n" + LineOf(name, listed)) != std::string::npos;
}

void ComparedCopies::Save() {
  if (added_ && platform::WriteFileWhole(kComparedCopiesRecord, lines_)) added_ = false;
}
