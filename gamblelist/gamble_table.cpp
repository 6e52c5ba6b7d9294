// The category table and the generation of the gamble table.
#include "gamble_table.h"

const GambleCategory kGambleCategories[27] = {
    {"#AXES", "アックス", "武器"},
    {"#BOWS", "ボウ", "武器"},
    {"#CROSSBOWS", "クロスボウ", "武器"},
    {"#DAGGERS", "ダガー", "武器"},
    {"#JAVELINS", "ジャベリン", "武器"},
    {"#MACES", "メイス", "武器"},
    {"#POLEARMS", "ポールアーム", "武器"},
    {"#SCEPTERS", "セプター", "武器"},
    {"#SPEARS", "スピア", "武器"},
    {"#STAVES", "スタッフ", "武器"},
    {"#SWORDS", "ソード", "武器"},
    {"#THROWING", "投げ武器", "武器"},
    {"#WANDS", "ワンド", "武器"},
    {"#HELMS", "ヘルム", "防具"},
    {"#BODY", "ボディ・アーマー", "防具"},
    {"#SHIELDS", "シールド", "防具"},
    {"#GLOVES", "グローブ", "防具"},
    {"#BELTS", "ベルト", "防具"},
    {"#BOOTS", "ブーツ", "防具"},
    {"#MISC", "その他", "防具"},
    {"#AMAZON", "アマゾン", "クラス専用"},
    {"#ASSASSIN", "アサシン", "クラス専用"},
    {"#BARBARIAN", "バーバリアン", "クラス専用"},
    {"#DRUID", "ドルイド", "クラス専用"},
    {"#NECROMANCER", "ネクロマンサー", "クラス専用"},
    {"#PALADIN", "パラディン", "クラス専用"},
    {"#SORCERESS", "ソーサレス", "クラス専用"},
};

CategorySelection ApplyEmptySelectionRule(CategorySelection selection) {
  int32_t sum = 0;
  for (int8_t flag : selection) sum += flag;
  if (sum == 0) selection.fill(1);
  return selection;
}

namespace {
constexpr int kNoSection = -1;
constexpr int kAlwaysSection = 99;
}  // namespace

std::string GenerateGambleText(const MasterList& master, const std::function<bool(int)>& is_checked) {
  std::string table = "name\tcode\r\n";
  int section = kNoSection;
  for (const std::string& line : master) {
    if (!line.empty() && line[0] == '\'') continue;
    if (line == kAlwaysTag) {
      section = kAlwaysSection;
      continue;
    }
    bool is_tag = false;
    for (int i = 0; i < 27; ++i) {
      if (line == kGambleCategories[i].tag) {
        section = i;
        is_tag = true;
      }
    }
    if (is_tag) continue;
    // Empty lines are rows of their own only where everything is offered.
    bool copied = section == kAlwaysSection || (section != kNoSection && !line.empty() && is_checked(section));
    if (copied) table += line + "\r\n";
  }
  return table;
}
