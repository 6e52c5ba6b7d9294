// The programs players download, each started once on what a player has, doing its main work: the
// launcher's first start through the game to the restore, an option saved by prefs.exe, a gamble table
// applied by gamblelist.exe, a stash switched by stashswap.exe, a character brought back by
// saverestore.exe. scripts/test-shipped runs it on the 32-bit
// programs of dist/, copied beside it, where each start of a program can take minutes (under an
// emulator): so each program starts once, and the test program once for them all.
#include <gtest/gtest.h>

#include "driver.h"
#include "files.h"
#include "gamble_files.h"
#include "gamble_window.h"
#include "installation.h"
#include "messages.h"
#include "preferences_window.h"
#include "restore_window.h"
#include "sample_saves.h"
#include "stash_switch.h"
#include "tool_window_check.h"
#include "window_reader.h"

namespace shipped_programs_test {

TEST(ShippedProgramsTest, TheLauncherBacksUpRunsTheGameAndPutsEveryFileBack) {
  StubGameLength games_run_until_ended(3600000);
  SampleInstallation install;
  install.AddPlugins();
  std::string before = Snapshot(install.game, false);

  RunningProgram launcher(install.Launcher(), "", install.mod);
  MessageBoxSeen welcome;
  ASSERT_TRUE(AnswerMessageBox(launcher.Id(), IDYES, &welcome)) << "no welcome box";
  EXPECT_EQ(welcome, (MessageBoxSeen{"VH 3.00 R", WelcomeText(), kYesNo}));
  ASSERT_TRUE(WaitForStubGameStarts(install.StubGameLog(), 1)) << "the game did not start";
  StubGameStart game = StubGameStarts(install.StubGameLog())[0];
  EXPECT_EQ(game.command_line, "\"..\\game.exe\" -direct -txt");
  EXPECT_NE(Snapshot(install.game, false), before) << "the game folder is staged while the game runs";
  EXPECT_TRUE(Exists(install.StagingRecord()));

  EndStubGame(game.process_id);
  ProgramRun run = RunAndAnswer(launcher, {});
  EXPECT_TRUE(run.ended) << "the launcher did not end";
  EXPECT_EQ(run.boxes, std::vector<MessageBoxSeen>{});
  EXPECT_EQ(run.exit_code, 0u);
  EXPECT_EQ(Snapshot(install.game, false), before) << "the game folder must be as the player left it";
  EXPECT_FALSE(Exists(install.StagingRecord()));
  for (const char* name : kGameFileNames)
    EXPECT_EQ(ReadBytes(install.Backup() + name), SampleInstallation::PlayerContents(name)) << name;
}

TEST(ShippedProgramsTest, PrefsSavesTheOptionsChosen) {
  TemporaryFolder folder;
  RunningTool prefs("prefs.exe", folder.path);
  ASSERT_TRUE(prefs.Shown());
  prefs.Press(kAuraOther);
  prefs.Press(kOkButton);
  EXPECT_TRUE(prefs.Ended());
  EXPECT_EQ(ReadBytes(folder.path + "VH.ini"),
            "UseCharacterAuraGraphics=1\r\nAlwaysRegenMapInSP=1\r\nUseDemonOrbGraphics=0\r\nNopickIsDefault=0\r\n");
}

TEST(ShippedProgramsTest, GamblelistAppliesTheChosenCategories) {
  TemporaryFolder mod;
  for (const char* folder : {"data", "data\\global", "data\\global\\excel"})
    CreateDirectoryA((mod.path + folder).c_str(), nullptr);
  const std::string table = mod.path + "data\\global\\excel\\gamble.txt";
  WriteBytes(table, "name\tcode\r\nold row\told\r\n");
  WriteBytes(mod.path + "lotsift.lst", "#ALWAYS\r\nring\trin\r\n#AXES\r\nhand axe\thax\r\n#BOWS\r\nshort bow\tsbw\r\n");
  RunningTool tool("gamblelist.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  tool.Press(kClearAllButton);
  tool.Press(kApplyButton);
  EXPECT_EQ(tool.AnswerBox(), (MessageBoxSeen{GambleApplyTitle, GambleMsgTableWritten, kOk}));
  EXPECT_EQ(ReadBytes(table), "name\tcode\r\nring\trin\r\n");
  EXPECT_EQ(ReadBytes(mod.path + "lotsift.sav"), std::string(27, '\0'));
  tool.Press(kExitButton);
  EXPECT_TRUE(tool.Ended());
}

TEST(ShippedProgramsTest, StashswapSwitchesToTheOtherStash) {
  TemporaryFolder mod;
  CreateDirectoryA((mod.path + "save").c_str(), nullptr);
  WriteBytes(mod.path + "save\\_LOD_SharedStashSave.sss", "stash two");
  WriteBytes(mod.path + "save\\_LOD_SharedStashSave_1.sss", "stash one");
  RunningProgram tool(BuildFolder() + "stashswap.exe", "", mod.path);
  ProgramRun run = RunAndAnswer(tool, {IDYES});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 0u);
  EXPECT_EQ(run.boxes, (std::vector<MessageBoxSeen>{{"VH 3.00 R", StashMsgUsing1, kYesNo}}));
  EXPECT_EQ(ReadBytes(mod.path + "save\\_LOD_SharedStashSave.sss"), "stash one");
  EXPECT_EQ(ReadBytes(mod.path + "save\\_LOD_SharedStashSave_2.sss"), "stash two");
  EXPECT_FALSE(Exists(mod.path + "save\\_LOD_SharedStashSave_1.sss"));
}

TEST(ShippedProgramsTest, SaverestoreBringsACrashedCharacterBack) {
  TemporaryFolder mod;
  SaveFolders saves(mod.path);
  LayCrashedAlice(saves);
  const std::map<std::string, HeldFile> before = saves.Files();
  RunningTool tool("saverestore.exe", mod.path);
  ASSERT_TRUE(tool.Shown());
  // Alice's generation before the newest: the fifth row, under her current pair and her newest pair.
  ASSERT_TRUE(ChooseListRow(tool.Control(kFilesList), 4));
  tool.Press(kRestoreButton);
  MessageBoxSeen question;
  ASSERT_TRUE(AnswerMessageBox(tool.Id(), IDYES, &question));
  EXPECT_EQ(question.title, "VH 3.00 R");
  EXPECT_EQ(question.buttons, kYesNo);
  MessageBoxSeen done = tool.AnswerBox();
  EXPECT_EQ(done.text.rfind("復元しました。\r", 0), 0u) << done.text;
  std::map<std::string, HeldFile> after = saves.Files();
  EXPECT_EQ(after.at("Alice.d2s"), before.at("backup\\Alice.d2s.000"));
  EXPECT_EQ(after.at("Alice.d2x"), before.at("backup\\Alice.d2x.000"));
  EXPECT_EQ(after.size(), before.size() + 3) << "the kept folder, with the crashed pair";
  tool.Press(kCloseButton);
  EXPECT_TRUE(tool.Ended());
}

}  // namespace shipped_programs_test
