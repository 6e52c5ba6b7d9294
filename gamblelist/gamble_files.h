// The gamble-list tool's files: the start-up load and the apply. Each shows its own message boxes.
#pragma once

#include <functional>

#include "gamble_table.h"

// The tool's files, in the mod folder, its current folder.
constexpr char kGambleTable[] = "./data/global/excel/gamble.txt";  // the table the game reads
constexpr char kSelectionFile[] = "lotsift.sav";                   // the player's choice, a flag a category
constexpr char kMasterFile[] = "lotsift.lst";                      // the master list

// The texts of its boxes, each with OK alone. The start-up's refusals and a table that could not be
// written are titled GambleTitle; an apply's end, and a choice that could not be stored, GambleApplyTitle.
constexpr char GambleTitle[] = "Lotsift";
constexpr char GambleApplyTitle[] = "Diablo II Lotsift";
constexpr char GambleMsgTableMissing[] = "gamble.txtが見つかりません。";
constexpr char GambleMsgCannotOpenSelection[] = "lotsift.savを開けません。";
constexpr char GambleMsgCannotOpenMaster[] = "lotsift.lstを開けません。";
constexpr char GambleMsgCannotWriteTable[] = "gamble.txtを生成できません。";
constexpr char GambleMsgTableWritten[] = "新しいギャンブル・テーブルを生成しました。 ";

// Checks that the gamble table exists, reads the stored choice and the master list, and applies the
// empty-selection rule. False when a box has said why the tool must end.
bool LoadToolFiles(CategorySelection& selection, MasterList& master);

// Writes the gamble table for the checked categories, then stores the choice, and tells the player.
// Both files are written whole. False when a box has said why the tool must end: a table that could not
// be written (the old table and the stored choice stay as they were), or a choice that could not be
// stored (the new table stays, the stored choice as it was).
bool ApplySelection(const MasterList& master, const std::function<bool(int)>& is_checked);
