// The characters and stashes of the save folder and its backups, and the paths of their files.
#include "save_sets.h"

#include <algorithm>

#include "platform_files.h"
#include "save_folders.h"
#include "save_names.h"
#include "text.h"

namespace {

// ---- Names ----

// The .d2x of a character: its .d2s with the last letter changed.
constexpr char kPersonalStashLetter = 'x';

// What a folder entry's name is to the restore: a save of a kind (the main file of a set) and its name
// without a generation's suffix; empty when it is neither.
std::string SaveNameOf(const std::string& name) {
  std::string folded = FoldedName(name);
  std::string plain = name;
  for (const char* suffix : {kPreviousGenerationSuffix, kOldestGenerationSuffix}) {
    if (EndsWithFolded(folded, suffix)) {
      plain.resize(name.size() - std::string_view(suffix).size());
      folded.resize(plain.size());
    }
  }
  return EndsWithFolded(folded, kCharacterExtension) || EndsWithFolded(folded, kSharedStashExtension) ? plain
                                                                                                      : std::string();
}

// The moment in a kept folder's name, "20270105-213005" with perhaps "-2" after it, as a number that
// orders them (the date and the time, then the count of the second); -1 when the name is no kept folder's.
int64_t KeptFolderMoment(const std::string& name) {
  size_t at = 0;
  for (const char* prefix : {kBeforeRestorePrefix, kKeptCopyPrefix}) {
    if (name.starts_with(prefix)) at = std::char_traits<char>::length(prefix);
  }
  // Eight digits of the date, a dash, six of the time; then perhaps a dash and the count, from 2.
  size_t length = name.size() - at;
  if (at == 0 || length < 15 || length == 16 || length > 19) return -1;
  int64_t moment = 0, count = 1;
  for (size_t i = 0; i < length; ++i) {
    char c = name[at + i];
    bool dash = i == 8 || i == 15;
    if (dash ? c != '-' : c < '0' || c > '9') return -1;
    if (i < 15 && !dash) moment = moment * 10 + (c - '0');
    if (i > 15) count = (i == 16 ? 0 : count * 10) + (c - '0');
  }
  return length > 15 && count < 2 ? -1 : moment * 1000 + count;
}

// Whether two names are one file's, as Windows compares them (FoldedName).
bool SameName(const std::string& a, const std::string& b) { return FoldedName(a) == FoldedName(b); }

// The last letter of PlugY's temporary name of a stash, in the stash's extension's place.
constexpr char kPlugYTemporaryLetter = '~';

}  // namespace

std::vector<SaveSet> FindSaveSets(const std::vector<std::string>& save_names,
                                  const std::vector<std::string>& backup_names, const std::vector<KeptFolder>& kept) {
  // By folded name; of the spellings of one, the first listed stands, the save folder's before the
  // backups'. Each name carries its place in the listings for that.
  struct Found {
    std::string folded, save;
    size_t place;
  };
  std::vector<Found> found;
  std::vector<std::string> temporaries;  // the stashes PlugY left under their temporary names
  for (const std::vector<std::string>* names : {&save_names, &backup_names}) {
    for (const std::string& name : *names) {
      std::string save = SaveNameOf(name);
      if (names == &save_names && save.empty()) {
        save = StashOfPlugYTemporary(name);
        if (!save.empty()) temporaries.push_back(save);
        if (!EndsWithFolded(save, kSharedStashExtension)) save.clear();
      }
      if (!save.empty()) found.push_back({FoldedName(save), save, found.size()});
    }
  }
  auto is_character = [](const std::string& folded) { return EndsWithFolded(folded, kCharacterExtension); };
  std::sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
    if (is_character(a.folded) != is_character(b.folded)) return is_character(a.folded);
    return a.folded != b.folded ? a.folded < b.folded : a.place < b.place;
  });
  found.erase(
      std::unique(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.folded == b.folded; }),
      found.end());

  // The kept folders, newest first, each moved into its place as it comes: there are a few.
  std::vector<size_t> folders;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (KeptFolderMoment(kept[i].name) < 0) continue;
    folders.push_back(i);
    for (size_t j = folders.size() - 1;
         j > 0 && KeptFolderMoment(kept[folders[j - 1]].name) < KeptFolderMoment(kept[folders[j]].name); --j) {
      std::swap(folders[j - 1], folders[j]);
    }
  }

  std::vector<SaveSet> sets;
  for (const auto& [folded, save, place] : found) {
    if (is_character(folded)) {
      std::string stem = save.substr(0, save.size() - std::string_view(kCharacterExtension).size());
      std::string personal_stash = save;
      personal_stash.back() = kPersonalStashLetter;
      sets.push_back({stem, {save, personal_stash}, {}});
    } else {
      sets.push_back({save, {save}, {}});
    }
    SaveSet& set = sets.back();
    bool left = false;
    for (const std::string& temporary : temporaries) left = left || SameName(temporary, set.files.back());
    for (SourceKind kind : {SourceKind::kCurrent, SourceKind::kPlugYTemporary, SourceKind::kNewest,
                            SourceKind::kPrevious, SourceKind::kOldest}) {
      if (kind != SourceKind::kPlugYTemporary || left) set.sources.push_back({kind, {}});
    }
    for (size_t folder : folders) {
      bool holds = false;
      for (const std::string& name : kept[folder].files) {
        for (const std::string& file : set.files) holds = holds || SameName(name, file);
      }
      if (holds) set.sources.push_back({SourceKind::kKeptFolder, kept[folder].name});
    }
  }
  return sets;
}

// Looking at the main file is enough: a personal stash differs from it only in the last letter.
bool NameIsUsable(const SaveSet& set) { return set.files.front().find('?') == std::string::npos; }

bool IsUnfinishedSaveCopy(const std::string& name) {
  if (!EndsWithFolded(name, platform::kUnfinishedCopySuffix)) return false;
  std::string_view save(name);
  save.remove_suffix(std::string_view(platform::kUnfinishedCopySuffix).size());
  return EndsWithFolded(save, kCharacterExtension) || EndsWithFolded(save, kPersonalStashExtension) ||
         EndsWithFolded(save, kSharedStashExtension);
}

std::string SourceFileName(const Source& source, const std::string& file) {
  switch (source.kind) {
    case SourceKind::kCurrent:
    case SourceKind::kNewest:
    case SourceKind::kKeptFolder:
      return file;
    case SourceKind::kPlugYTemporary: {
      if (EndsWithFolded(file, kCharacterExtension)) return std::string();
      std::string temporary = file;
      temporary.back() = kPlugYTemporaryLetter;
      return temporary;
    }
    case SourceKind::kPrevious:
      return file + kPreviousGenerationSuffix;
    case SourceKind::kOldest:
      return file + kOldestGenerationSuffix;
  }
  return file;
}

std::string SourcePath(const Source& source, const std::string& file) {
  std::string name = SourceFileName(source, file);
  if (name.empty()) return name;
  switch (source.kind) {
    case SourceKind::kCurrent:
    case SourceKind::kPlugYTemporary:
      return kSaveFolder + name;
    case SourceKind::kKeptFolder:
      return kSaveBackupFolder + source.folder + "\\" + name;
    default:
      return kSaveBackupFolder + name;
  }
}

std::string ShownPath(const std::string& path) { return path.starts_with(".\\") ? path.substr(2) : path; }
