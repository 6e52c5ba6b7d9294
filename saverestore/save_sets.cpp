// The save restore's decisions, from names, bytes and facts.
#include "save_sets.h"

#include <algorithm>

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

// ---- Texts ----

// The generations as the list and the question name them.
const char* GenerationLabel(Generation generation) {
  switch (generation) {
    case Generation::kCurrent:
      return "現在";
    case Generation::kNewest:
      return "最新";
    case Generation::kPrevious:
      return "1つ前";
    case Generation::kOldest:
      return "2つ前";
  }
  return "";
}

std::string TwoDigits(int64_t value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// A file as the question names it: its path, then its time and its verdict, or that it is missing.
std::string FileAndTime(const std::string& path, const FileFacts& facts) {
  if (!facts.exists) return ShownPath(path) + " (なし)";
  return ShownPath(path) + " (" + DateTimeText(facts.time) + ") " + VerdictText(facts.verdict);
}

const std::vector<FileFacts>& FactsOf(const SetFacts& facts, Generation generation) {
  return facts[static_cast<size_t>(generation)];
}

}  // namespace

std::vector<SaveSet> FindSaveSets(const std::vector<std::string>& save_names,
                                  const std::vector<std::string>& backup_names) {
  // By folded name; of the spellings of one, the first listed stands, the save folder's before the
  // backups'. Each name carries its place in the listings for that.
  struct Found {
    std::string folded, save;
    size_t place;
  };
  std::vector<Found> found;
  for (const std::vector<std::string>* names : {&save_names, &backup_names}) {
    for (const std::string& name : *names) {
      std::string save = SaveNameOf(name);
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

  std::vector<SaveSet> sets;
  for (const auto& [folded, save, place] : found) {
    if (is_character(folded)) {
      std::string stem = save.substr(0, save.size() - std::string_view(kCharacterExtension).size());
      std::string personal_stash = save;
      personal_stash.back() = kPersonalStashLetter;
      sets.push_back({stem, {save, personal_stash}});
    } else {
      sets.push_back({save, {save}});
    }
  }
  return sets;
}

bool NameIsUsable(const SaveSet& set) { return set.files.front().find('?') == std::string::npos; }

std::string GenerationFileName(Generation generation, const std::string& file) {
  switch (generation) {
    case Generation::kCurrent:
    case Generation::kNewest:
      return file;
    case Generation::kPrevious:
      return file + kPreviousGenerationSuffix;
    case Generation::kOldest:
      return file + kOldestGenerationSuffix;
  }
  return file;
}

std::string GenerationPath(Generation generation, const std::string& file) {
  return (generation == Generation::kCurrent ? kSaveFolder : kSaveBackupFolder) + GenerationFileName(generation, file);
}

std::string ShownPath(const std::string& path) { return path.starts_with(".\\") ? path.substr(2) : path; }

std::vector<GenerationRow> GenerationRows(const SaveSet& set, const SetFacts& facts) {
  std::vector<GenerationRow> rows;
  for (Generation generation : kGenerations) {
    const std::vector<FileFacts>& files = FactsOf(facts, generation);
    if (generation != Generation::kCurrent && !files.front().exists) continue;
    for (size_t i = 0; i < set.files.size(); ++i) {
      const FileFacts& file = files[i];
      if (i > 0 && !file.exists) continue;
      bool shows_file = file.exists && !file.is_folder;
      std::string text = std::string(i == 0 ? GenerationLabel(generation) : "") + "\t" +
                         (shows_file ? DateTimeText(file.time) : "") + "\t" + (shows_file ? SizeText(file.size) : "") +
                         "\t" + VerdictText(file.verdict) + "\t" + GenerationFileName(generation, set.files[i]);
      rows.push_back({text, generation});
    }
  }
  return rows;
}

bool IsRestored(const SetFacts& facts, Generation generation, size_t index) {
  return FactsOf(facts, generation)[index].exists;
}

RestoreJudgement JudgeRestore(bool game_or_launcher_there, const SaveSet& set, std::optional<Generation> generation,
                              const SetFacts& facts) {
  if (game_or_launcher_there) return {Refusal::kGameRunning, ""};
  // A set whose names reach no file shows no generation to choose: that comes first.
  if (!NameIsUsable(set)) return {Refusal::kNameNotUsable, ""};
  if (!generation || *generation == Generation::kCurrent) return {Refusal::kNoGenerationChosen, ""};
  const std::vector<FileFacts>& sources = FactsOf(facts, *generation);
  const std::vector<FileFacts>& targets = FactsOf(facts, Generation::kCurrent);
  auto path = [&](Generation in, size_t i) { return ShownPath(GenerationPath(in, set.files[i])); };
  if (!sources.front().exists) return {Refusal::kSourceMissing, path(*generation, 0)};
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (!IsRestored(facts, *generation, i)) continue;
    if (sources[i].is_folder) return {Refusal::kSourceIsFolder, path(*generation, i)};
    if (!sources[i].readable) return {Refusal::kSourceUnreadable, path(*generation, i)};
  }
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (!IsRestored(facts, *generation, i) || !targets[i].exists) continue;
    if (targets[i].is_folder) return {Refusal::kTargetIsFolder, path(Generation::kCurrent, i)};
    if (targets[i].read_only) return {Refusal::kTargetReadOnly, path(Generation::kCurrent, i)};
    // A file that cannot be read cannot be kept either.
    if (!targets[i].movable || !targets[i].readable) {
      return {Refusal::kTargetInUse, path(Generation::kCurrent, i)};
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

std::string RestoreQuestion(const SaveSet& set, Generation generation, const SetFacts& facts) {
  std::string text = set.name + " を" + GenerationLabel(generation) + "のバックアップに戻します。\r";
  bool keeps = false;
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (!IsRestored(facts, generation, i)) continue;
    const FileFacts& current = FactsOf(facts, Generation::kCurrent)[i];
    keeps = keeps || current.exists;
    text += "\r" + FileAndTime(GenerationPath(Generation::kCurrent, set.files[i]), current) + "\r";
    text += "  ← " + FileAndTime(GenerationPath(generation, set.files[i]), FactsOf(facts, generation)[i]);
  }
  text += "\r\r";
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
  // Gregorian calendar, counted in eras of 400 years, whose days repeat).
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  int64_t of_day = seconds - days * 86400;
  days += 719468;  // from 1 March of the year 0
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t of_era = days - era * 146097;
  int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  int64_t of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  int64_t month_from_march = (5 * of_year + 2) / 153;
  int64_t day = of_year - (153 * month_from_march + 2) / 5 + 1;
  int64_t month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
  int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return DecimalText(year) + "/" + TwoDigits(month) + "/" + TwoDigits(day) + " " + TwoDigits(of_day / 3600) + ":" +
         TwoDigits(of_day / 60 % 60) + ":" + TwoDigits(of_day % 60);
}

std::string SizeText(long long bytes) {
  std::string digits = DecimalText(bytes), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') grouped += ',';
    grouped += digits[i];
  }
  return grouped + " バイト";
}
