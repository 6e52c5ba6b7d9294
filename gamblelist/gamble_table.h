// The gamble vendor's offer. A master list, "lotsift.lst", holds the rows of the game's gamble table in
// sections, one per item category; the player's choice of categories is kept in "lotsift.sav"; an apply
// rewrites "./data/global/excel/gamble.txt" with the header, the rows always offered and the rows of the
// chosen categories. All three lie in the mod folder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "text.h"

// An item category the player can choose. Its index is its flag's place in the selection file and the id
// of its check box, which carries its caption and stands in the frame of its group (gamble_window.h).
struct GambleCategory {
  const char* tag;  // the master list's section line
};
inline constexpr GambleCategory kGambleCategories[] = {
    {"#AXES"},         // 0
    {"#BOWS"},         // 1
    {"#CROSSBOWS"},    // 2
    {"#DAGGERS"},      // 3
    {"#JAVELINS"},     // 4
    {"#MACES"},        // 5
    {"#POLEARMS"},     // 6
    {"#SCEPTERS"},     // 7
    {"#SPEARS"},       // 8
    {"#STAVES"},       // 9
    {"#SWORDS"},       // 10
    {"#THROWING"},     // 11
    {"#WANDS"},        // 12
    {"#HELMS"},        // 13
    {"#BODY"},         // 14
    {"#SHIELDS"},      // 15
    {"#GLOVES"},       // 16
    {"#BELTS"},        // 17
    {"#BOOTS"},        // 18
    {"#MISC"},         // 19
    {"#AMAZON"},       // 20
    {"#ASSASSIN"},     // 21
    {"#BARBARIAN"},    // 22
    {"#DRUID"},        // 23
    {"#NECROMANCER"},  // 24
    {"#PALADIN"},      // 25
    {"#SORCERESS"},    // 26
};
inline constexpr int kCategoryCount = static_cast<int>(std::size(kGambleCategories));
// The section of the rows offered whatever the choice.
constexpr char kAlwaysTag[] = "#ALWAYS";

// One flag per category, as stored: 0 not offered, any other value offered.
using CategorySelection = std::array<int8_t, kCategoryCount>;

// The first 430 lines of the master list; lines it lacks are empty.
constexpr size_t kMasterListLines = 430;
using MasterList = std::vector<std::string>;

// Reads the master list from `source` (a line source as ReadLine of text.h takes).
template <typename Source>
MasterList ReadMasterList(Source& source) {
  MasterList lines(kMasterListLines);
  for (std::string& line : lines) {
    if (!ReadLine(source, line)) break;
  }
  return lines;
}

// The stored choice when it chooses nothing at all (its flags, taken as signed bytes, add up to 0):
// every category offered. Otherwise the choice as it is.
CategorySelection ApplyEmptySelectionRule(CategorySelection selection);

// The gamble table for the master list and the categories `is_checked` answers true for: "name\tcode",
// then every item line in master-list order that is always offered, or belongs to a chosen category and
// is not empty. Comment lines ("'" first) and section lines are never copied; item lines before the
// first section belong to no category. Every line ends with CR LF.
std::string GenerateGambleText(const MasterList& master, const std::function<bool(int)>& is_checked);
