// The save restore's decisions, from names, bytes and facts.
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

// ---- Texts ----

// The sources as the list names them.
const char* SourceLabel(const Source& source) {
  switch (source.kind) {
    case SourceKind::kCurrent:
      return "現在";
    case SourceKind::kPlugYTemporary:
      return "一時";
    case SourceKind::kNewest:
      return "最新";
    case SourceKind::kPrevious:
      return "1つ前";
    case SourceKind::kOldest:
      return "2つ前";
    case SourceKind::kKeptFolder:
      return source.folder.starts_with(kBeforeRestorePrefix) ? "復元前" : "保管";
  }
  return "";
}

// The source as the question names it: "1つ前のバックアップ".
std::string SourceInQuestion(const Source& source) {
  switch (source.kind) {
    case SourceKind::kPlugYTemporary:
      return "PlugYが保存の途中で残した一時ファイル";
    case SourceKind::kKeptFolder:
      return " " + source.folder + " に保管したファイル";
    default:
      return std::string(SourceLabel(source)) + "のバックアップ";
  }
}

// A file as the question names it: its path, then its time and its verdict, or that it is missing.
std::string FileAndTime(const std::string& path, const FileFacts& facts) {
  std::string text = ShownPath(path);
  if (!facts.exists) return text + " (なし)";
  text += " (";
  text += DateTimeText(facts.time);
  text += ") ";
  return text + VerdictText(facts.verdict);
}

constexpr size_t kCurrentSource = 0;  // SaveSet::sources begin with the current files

bool SameFile(const FileFacts& a, const FileFacts& b) {
  return a.exists == b.exists && a.is_folder == b.is_folder && a.size == b.size && a.time == b.time &&
         a.verdict == b.verdict;
}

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

std::vector<GenerationRow> GenerationRows(const SaveSet& set, const SetFacts& facts) {
  std::vector<GenerationRow> rows;
  for (size_t s = 0; s < set.sources.size(); ++s) {
    const Source& source = set.sources[s];
    const std::vector<FileFacts>& files = facts[s];
    bool named = false;
    if (source.kind == SourceKind::kKeptFolder) {
      bool holds = false;
      for (const FileFacts& file : files) holds = holds || file.exists;
      if (!holds) continue;
      rows.push_back({SourceLabel(source) + ("\t\t\t\t" + source.folder), s});
      named = true;
    }
    for (size_t i = 0; i < set.files.size(); ++i) {
      const FileFacts& file = files[i];
      if (!file.exists && !(s == kCurrentSource && i == 0)) continue;
      bool shows_file = file.exists && !file.is_folder;
      std::string text = named ? "" : SourceLabel(source);
      text += '\t';
      if (shows_file) text += DateTimeText(file.time);
      text += '\t';
      if (shows_file) text += SizeText(file.size);
      text += '\t';
      text += VerdictText(file.verdict);
      text += '\t';
      text += SourceFileName(source, set.files[i]);
      rows.push_back({text, s});
      named = true;
    }
  }
  return rows;
}

bool IsRestored(const SetFacts& facts, size_t source, size_t index) {
  return source != kCurrentSource && facts[source][index].exists;
}

bool QuestionStillHolds(const SetFacts& asked, const SetFacts& now, size_t source) {
  for (size_t i = 0; i < asked[source].size(); ++i) {
    if (IsRestored(asked, source, i) != IsRestored(now, source, i)) return false;
    if (!IsRestored(asked, source, i)) continue;
    if (!SameFile(asked[source][i], now[source][i]) || !SameFile(asked[kCurrentSource][i], now[kCurrentSource][i])) {
      return false;
    }
  }
  return true;
}

RestoreJudgement JudgeRestore(bool game_or_launcher_there, const SaveSet& set, std::optional<size_t> source,
                              const SetFacts& facts) {
  if (game_or_launcher_there) return {Refusal::kGameRunning, ""};
  // A set whose names reach no file shows no source to choose: that comes first.
  if (!NameIsUsable(set)) return {Refusal::kNameNotUsable, ""};
  if (!source || *source == kCurrentSource || *source >= set.sources.size()) {
    return {Refusal::kNoGenerationChosen, ""};
  }
  const std::vector<FileFacts>& sources = facts[*source];
  const std::vector<FileFacts>& targets = facts[kCurrentSource];
  auto path = [&](size_t in, size_t i) { return ShownPath(SourcePath(set.sources[in], set.files[i])); };
  bool any = false;
  for (size_t i = 0; i < set.files.size(); ++i) any = any || IsRestored(facts, *source, i);
  if (!any) {
    // Named by the main file where the source has one, else by the file it held.
    size_t named = SourcePath(set.sources[*source], set.files[0]).empty() ? set.files.size() - 1 : 0;
    return {Refusal::kSourceMissing, path(*source, named)};
  }
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (!IsRestored(facts, *source, i)) continue;
    if (sources[i].is_folder) return {Refusal::kSourceIsFolder, path(*source, i)};
    if (!sources[i].readable) return {Refusal::kSourceUnreadable, path(*source, i)};
  }
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (!IsRestored(facts, *source, i) || !targets[i].exists) continue;
    if (targets[i].is_folder) return {Refusal::kTargetIsFolder, path(kCurrentSource, i)};
    if (targets[i].read_only) return {Refusal::kTargetReadOnly, path(kCurrentSource, i)};
    // A file that cannot be read cannot be kept either.
    if (!targets[i].movable || !targets[i].readable) {
      return {Refusal::kTargetInUse, path(kCurrentSource, i)};
    }
  }
  return {};
}

std::string RefusalText(const RestoreJudgement& judgement) {
  const std::string& path = judgement.path;
  switch (judgement.refusal) {
    case Refusal::kNone:
      return "";
    case Refusal::kGameRunning:
      return RestoreMsgGameRunning;
    case Refusal::kNoGenerationChosen:
      return "戻したいバックアップを、右の一覧から選んでください。";
    case Refusal::kNameNotUsable:
      return "このセーブデータの名前には、このWindowsで扱えない文字が\r含まれているため、復元できません。";
    case Refusal::kSourceMissing:
      return path + " が見つかりません。";
    case Refusal::kSourceIsFolder:
      return path + " はファイルではなくフォルダのため、\r復元できません。";
    case Refusal::kSourceUnreadable:
      return path + " を読めません。\r他のプログラムが使用中なら、終了してから復元してください。";
    case Refusal::kTargetIsFolder:
      return path + " はファイルではなくフォルダのため、\r置き換えられません。";
    case Refusal::kTargetReadOnly:
      return path + " は読み取り専用のため、置き換えられません。\r読み取り専用を解除してから復元してください。";
    case Refusal::kTargetInUse:
      return path +
             " は他のプログラムが使用中のため、\r置き換えられません。そのプログラムを終了してから復元してください。";
  }
  return "";
}

std::string RestoreQuestion(const SaveSet& set, size_t source, const SetFacts& facts) {
  std::string text = set.name + " を";
  text += SourceInQuestion(set.sources[source]);
  text += "に戻します。\r";
  const std::vector<FileFacts>& current = facts[kCurrentSource];
  bool keeps = false;
  std::string staying;
  for (size_t i = 0; i < set.files.size(); ++i) {
    std::string current_path = SourcePath(set.sources[kCurrentSource], set.files[i]);
    if (!IsRestored(facts, source, i)) {
      if (current[i].exists) staying += ShownPath(current_path) + " は戻す元にないため、そのままです。\r";
      continue;
    }
    keeps = keeps || current[i].exists;
    text += '\r';
    text += FileAndTime(current_path, current[i]);
    text += "\r  ← ";
    text += FileAndTime(SourcePath(set.sources[source], set.files[i]), facts[source][i]);
  }
  text += "\r\r";
  text += staying;
  // A character and its personal stash as the restore leaves them: the game saves both at once.
  if (set.files.size() == 2) {
    const FileFacts& character = IsRestored(facts, source, 0) ? facts[source][0] : current[0];
    const FileFacts& stash = IsRestored(facts, source, 1) ? facts[source][1] : current[1];
    bool apart = character.time - stash.time > kOneMoment || stash.time - character.time > kOneMoment;
    if (character.exists && stash.exists && apart) {
      text += "キャラクター (.d2s) と個人スタッシュ (.d2x) は、別々の時点に保存されたものです。\r";
    }
  }
  if (keeps) text += "置き換える前のファイルは save\\backup のフォルダに保管します。\r";
  return text + "復元しますか？";
}

std::string RestoredText(const std::string& kept_folder) {
  if (kept_folder.empty()) return "復元しました。";
  return "復元しました。\r置き換える前のファイルは次のフォルダに保管しました。\rvh300r\\save\\backup\\" + kept_folder;
}

std::string HalfRestoredText(const std::string& kept_folder) {
  return "復元を最後まで行えず、置き換えたファイルも元に戻せませんでした。\r置き換える前のファイルは次のフォルダにあり"
         "ます。\r"
         "vh300r\\save\\backup\\" +
         kept_folder;
}

std::string DateTimeText(int64_t seconds) {
  // Days and seconds from 1 January 1970, then the civil calendar of those days (the proleptic
  // Gregorian calendar, counted in eras of 400 years, whose days repeat). A file's time lies within some
  // ten million days of 1970: after the first division, 32 bits hold every number.
  int64_t whole_days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  int of_day = static_cast<int>(seconds - whole_days * 86400);
  int days = static_cast<int>(whole_days) + 719468;  // from 1 March of the year 0
  int era = (days >= 0 ? days : days - 146096) / 146097;
  int of_era = days - era * 146097;
  int year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  int of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  int month_from_march = (5 * of_year + 2) / 153;
  int day = of_year - (153 * month_from_march + 2) / 5 + 1;
  int month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
  int year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return TimeText({year, month, day, of_day / 3600, of_day / 60 % 60, of_day % 60}, kShownTimeMarks);
}

std::string SizeText(long long bytes) {
  std::string digits = DecimalText(bytes), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') grouped += ',';
    grouped += digits[i];
  }
  return grouped + " バイト";
}
