// The save restore's texts.
#include "restore_messages.h"

#include "save_folders.h"
#include "save_names.h"
#include "save_verdict.h"
#include "text.h"

namespace {

// The source as the question names it: "1つ前のバックアップ".
std::string SourceInQuestion(const Source& source) {
  switch (source.kind) {
    case SourceKind::kPlugYTemporary:
      return "PlugYが保存の途中で残した一時ファイル";
    case SourceKind::kKeptFolder:
      return " " + source.folder + " に保管したファイル";
    default:
      // The remaining kinds are the launcher's generations, named by their list label; the current
      // files never get here, as JudgeRestore refuses them as a source.
      return std::string(SourceLabel(source)) + "のバックアップ";
  }
}

// A file as the question names it: its path, then its time and its verdict, or that it is missing.
std::string FileAndTime(const std::string& path, const FileFacts& facts) {
  std::string text = ShownPath(path);
  // A missing file's facts hold only defaults, so its time and verdict must not be shown.
  if (!facts.exists) return text + " (なし)";
  text += " (";
  text += DateTimeText(facts.time);
  text += ") ";
  return text + VerdictText(facts.verdict);
}

}  // namespace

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
      // Both sorts of kept folder share one kind, so the prefix of the folder's name tells them
      // apart.
      return source.folder.starts_with(kBeforeRestorePrefix) ? "復元前" : "保管";
  }
  return "";
}


std::string RefusalText(const RestoreJudgement& judgement) {
  // The path is put in front of those messages that start with a space and a Japanese particle;
  // the others stand alone and ignore it.
  const std::string& path = judgement.path;
  switch (judgement.refusal) {
    case Refusal::kNone:
      return "";
    case Refusal::kGameRunning:
      return RestoreMsgGameRunning;
    case Refusal::kNoGenerationChosen:
      return RestoreMsgChooseGeneration;
    case Refusal::kNameNotUsable:
      return RestoreMsgNameNotUsable;
    case Refusal::kSourceMissing:
      return path + RestoreMsgNotFound;
    case Refusal::kSourceIsFolder:
      return path + RestoreMsgSourceIsFolder;
    case Refusal::kSourceUnreadable:
      return path + RestoreMsgSourceUnreadable;
    case Refusal::kTargetIsFolder:
      return path + RestoreMsgTargetIsFolder;
    case Refusal::kTargetReadOnly:
      return path + RestoreMsgTargetReadOnly;
    case Refusal::kTargetInUse:
      return path + RestoreMsgTargetInUse;
  }
  return "";
}

// Call it only after JudgeRestore has let the source through: the source and the optional facts
// behind it are indexed without a check.
std::string RestoreQuestion(const SaveSet& set, size_t source, const SetFacts& facts) {
  std::string text = set.name + " を";
  text += SourceInQuestion(set.sources[source]);
  text += "に戻します。\r";
  const std::vector<FileFacts>& current = facts[kCurrentSource];
  bool keeps = false;
  // Gathered apart, so that the files that stay are listed after all the pairs of replaced and
  // restored files.
  std::string staying;
  for (size_t i = 0; i < set.files.size(); ++i) {
    std::string current_path = SourcePath(set.sources[kCurrentSource], set.files[i]);
    if (!IsRestored(facts, source, i)) {
      if (current[i].exists) staying += ShownPath(current_path) + " は戻す元にないため、そのままです。\r";
      continue;
    }
    // Becomes true only for a file that is both restored and present now, the same condition under
    // which Replace makes a kept folder; the promise at the end of the question rests on it.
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
    // Each side is taken from the source if it goes back, else from the current files. With a .d2s
    // of time 1000 going back beside a .d2x of time 1061 that stays, the gap of 61 exceeds
    // kOneMoment and the warning shows; at 1060 it does not.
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
  // Counting years from March puts the leap day last in the year, so it shifts no later month. Day
  // 0 becomes 719468, which is era 4 and day 135080 of that era.
  int days = static_cast<int>(whole_days) + 719468;  // from 1 March of the year 0
  int era = (days >= 0 ? days : days - 146096) / 146097;
  int of_era = days - era * 146097;
  // Takes out the leap days before dividing by 365: 135080 - 92 + 3 - 0 is 134991, giving year 369
  // of the era, and the next line then gives day 306 of that year.
  int year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  int of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Months from March run in a pattern of 153 days per five months. Day 306 gives month 10 and day
  // 1, which is 1 January.
  int month_from_march = (5 * of_year + 2) / 153;
  int day = of_year - (153 * month_from_march + 2) / 5 + 1;
  int month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
  // January and February close a year that began in March, so they belong to the next calendar
  // year: 369 + 1600 + 1 is 1970.
  int year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return TimeText({year, month, day, of_day / 3600, of_day / 60 % 60, of_day % 60}, kShownTimeMarks);
}

std::string SizeText(long long bytes) {
  std::string digits = DecimalText(bytes), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 8123 has three left at index 1
    // and becomes 8,123. The test for the minus sign keeps -123 from becoming -,123.
    if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') grouped += ',';
    grouped += digits[i];
  }
  return grouped + " バイト";
}
