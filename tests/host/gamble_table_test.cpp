// The gamble table generated from a master list, and the stored choice read back.
#include "gamble_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace gamble_table_test {

using namespace std::string_literals;

// The bytes come as a std::string, so a NUL inside a test list counts as data and does not cut it
// short.
MasterList Master(const std::string& bytes) {
  MemoryBytes source(bytes);
  return ReadMasterList(source);
}

// The predicate owns a copy of the indices: the array behind an initializer_list is gone once the
// calling expression ends, and a predicate kept in a variable would read freed storage.
auto Only(std::initializer_list<int> chosen) {
  std::vector<int> list(chosen);
  return [list](int i) { return std::find(list.begin(), list.end(), i) != list.end(); };
}

const std::string kHeader = "name\tcode\r\n";

// Chosen numbers are places in kGambleCategories: 0 is #AXES, 24 #NECROMANCER, 26 #SORCERESS. Rows
// under #ALWAYS are expected with nothing chosen, and every row ends in CR LF whatever ended the
// line in the list.
TEST(GambleTableTest, GeneratesFromTheMasterList) {
  struct Case {
    const char* name;
    std::string master;
    std::vector<int> chosen;
    std::string rows;  // after the header
  } cases[] = {
      // Each list ends in a category, so the lines it lacks add no empty rows.
      {"rows before any section are nobody's", "ring\r\n#ALWAYS\r\namulet\r\n#AXES\r\n", {}, "amulet\r\n"},
      {"chosen and unchosen sections", "#AXES\r\naxe\r\n#BOWS\r\nbow\r\n", {0}, "axe\r\n"},
      {"tags are exact: case and blanks make item lines",
       "#AXES\r\n#axes\r\n #BOWS\r\n#BOWS \r\n#Bows\r\n",
       {0},
       "#axes\r\n #BOWS\r\n#BOWS \r\n#Bows\r\n"},
      {"a comment keeps the section", "#AXES\r\naxe\r\n'comment\r\nhatchet\r\n", {0}, "axe\r\nhatchet\r\n"},
      {"a comment is never copied, even where all is offered", "#ALWAYS\r\n'note\r\n#AXES\r\n", {}, ""},
      {"a tag twice follows one box", "#AXES\r\na1\r\n#BOWS\r\nb1\r\n#AXES\r\na2\r\n", {0}, "a1\r\na2\r\n"},
      {"empty lines are dropped in a category", "#AXES\r\n\r\naxe\r\n\r\n", {0}, "axe\r\n"},
      {"LF-only line ends", "#ALWAYS\nring\n#SORCERESS\norb\n", {26}, "ring\r\norb\r\n"},
      {"CR-only line ends", "#ALWAYS\rring\r#SORCERESS\rorb", {26}, "ring\r\norb\r\n"},
      {"NUL line ends", "#ALWAYS\0ring\0#AXES"s, {}, "ring\r\n"},
      {"rows pass through byte for byte", "#ALWAYS\r\n\x83\x5C\x81\x5E\tx\r\n#AXES", {}, "\x83\x5C\x81\x5E\tx\r\n"},
      {"an empty row where all is offered", "#ALWAYS\r\nring\r\n\r\namulet\r\n#AXES", {}, "ring\r\n\r\namulet\r\n"},
      {"the last category", "#SORCERESS\r\norb\r\n#NECROMANCER\r\nwand\r\n", {24}, "wand\r\n"},
  };
  for (const Case& c : cases) {
    std::vector<int> chosen = c.chosen;
    auto is_checked = [&](int i) { return std::find(chosen.begin(), chosen.end(), i) != chosen.end(); };
    EXPECT_EQ(GenerateGambleText(Master(c.master), is_checked), kHeader + c.rows) << c.name;
  }
}

// The missing lines read as empty ones and still belong to #ALWAYS, where an empty line is copied
// as a row; under a category they would be dropped.
TEST(GambleTableTest, AShortListEndingInAlwaysAddsEmptyRows) {
  std::string table = GenerateGambleText(Master("#ALWAYS\r\nring\r\n"), Only({}));
  // 430 lines: the tag, "ring", and 428 empty lines the list lacks.
  EXPECT_EQ(
      table, kHeader + "ring\r\n" + [] {
        std::string rows;
        for (int i = 0; i < 428; ++i) rows += "\r\n";
        return rows;
      }());
}

TEST(GambleTableTest, LinesAfterThe430thNeverReachTheTable) {
  std::string master = "#ALWAYS\r\n";
  for (int i = 1; i < 430; ++i) master += "row" + std::to_string(i) + "\r\n";
  master += "beyond\r\n";
  std::string table = GenerateGambleText(Master(master), Only({}));
  EXPECT_EQ(table.find("beyond"), std::string::npos);
  // Finding the last row that fits pins the limit from the other side: a reader stopping one line
  // early would fail here.
  EXPECT_NE(table.find("\r\nrow429\r\n"), std::string::npos);
  EXPECT_EQ(Master(master).size(), 430u);
}

// The bytes are summed as signed numbers, and a sum of 0 counts as no choice: 1 + -1 = 0. Two
// -128s give -256, which is not 0 but would wrap to 0 in a single byte, so the sum needs a wider
// type.
TEST(GambleTableTest, EmptySelectionRuleWithSignedBytes) {
  struct Case {
    const char* name;
    std::vector<int8_t> stored;  // the first bytes; the rest are 0
    std::vector<int> checked;
  } cases[] = {
      {"nothing stored", {}, {}},
      {"1 and -1 add up to nothing", {1, -1}, {}},
      {"two -128s do not", {-128, -128}, {0, 1}},
      {"ten bytes, some set", {1, 0, 1, 0, 0, 0, 0, 0, 0, 2}, {0, 2, 9}},
  };
  for (const Case& c : cases) {
    CategorySelection selection{};
    std::copy(c.stored.begin(), c.stored.end(), selection.begin());
    CategorySelection applied = ApplyEmptySelectionRule(selection);
    std::vector<int> checked;
    for (int i = 0; i < 27; ++i) {
      if (applied[i] != 0) checked.push_back(i);
    }
    std::vector<int> expected = c.checked;
    // An empty list in a case stands for all 27 boxes checked, which is what the rule makes of an
    // empty selection.
    if (expected.empty()) {
      for (int i = 0; i < 27; ++i) expected.push_back(i);
    }
    EXPECT_EQ(checked, expected) << c.name;
  }
}

// Selections and predicates know a category only by its index, so moving an entry would attach a
// choice to another section.
TEST(GambleTableTest, SectionTagsInCheckBoxOrder) {
  const char* tags[] = {"#AXES",     "#BOWS",      "#CROSSBOWS", "#DAGGERS",     "#JAVELINS", "#MACES",    "#POLEARMS",
                        "#SCEPTERS", "#SPEARS",    "#STAVES",    "#SWORDS",      "#THROWING", "#WANDS",    "#HELMS",
                        "#BODY",     "#SHIELDS",   "#GLOVES",    "#BELTS",       "#BOOTS",    "#MISC",     "#AMAZON",
                        "#ASSASSIN", "#BARBARIAN", "#DRUID",     "#NECROMANCER", "#PALADIN",  "#SORCERESS"};
  // This must stop the test on a mismatch, since the loop indexes both arrays by the length of
  // one.
  ASSERT_EQ(std::size(kGambleCategories), std::size(tags));
  for (size_t i = 0; i < std::size(tags); ++i) EXPECT_STREQ(kGambleCategories[i].tag, tags[i]) << i;
}

}  // namespace gamble_table_test
