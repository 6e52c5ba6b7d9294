// The launcher's start-up boxes, byte for byte.
#include "messages.h"

#include <gtest/gtest.h>

#include "save_names.h"

namespace messages_test {

// Spells each byte as two digits, high half first, so 0x82 gives "82". The expected text is then
// plain ASCII, which the build's change of encoding leaves alone.
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  // The loop variable is unsigned because a Shift_JIS byte of 0x80 or more would be negative in a
  // signed char, and byte >> 4 would then index before kDigits.
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

TEST(MessagesTest, TitleAndEncoding) {
  EXPECT_STREQ(MessageTitle, "VH 3.00 R");
  // The sources are UTF-8 and the programs speak Shift_JIS: the build must turn one into the other.
  // Box C, encoded independently of the compiler.
  EXPECT_EQ(Hex(NeedsSubfolderText()),
            "82b182cc4d4f4482cd8141446961626c6f20494983748348838b835f93e082cc8354837583748348838b835f82c90d8343"
            "839383588367815b838b82b382ea82e9954b977682aa82a082e882dc82b78142");
}

TEST(MessagesTest, BoxesOfTheInstallationChecks) {
  // Both sides pass through the same build here, so these comparisons check the wording and the
  // lone CR line ends; a wrong encoding could alter both alike. The hex comparisons are there to
  // catch that.
  EXPECT_EQ(ModGameMissingText(),
            "VH 3.00 Rのgame.exeが見つかりません。\rVH 3.00 Rが正しくインストールされていません。");
  EXPECT_EQ(ModFilesMissingText(),
            "'vh300r'フォルダ内のファイルが足りません。\rVH 3.00 Rが正しくインストールされていません。");
  EXPECT_EQ(NeedsSubfolderText(), "このMODは、Diablo IIフォルダ内のサブフォルダに\rインストールされる必要があります。");
}

TEST(MessagesTest, BoxesOfTheGamesVersion) {
  EXPECT_EQ(Version114Text(),
            "Diablo IIフォルダのLoDはバージョン1.14です。\rVHはバージョン1.13cのLoDでしか遊べません。\r\r"
            "1.13cのLoDが入ったDiablo IIフォルダに'vh300r'フォルダを置いてから、\rもう一度VHを起動してください。\r\r"
            "ファイルは何も変更していません。");
  // Each archive gets its own line in the order given, then comes an empty line. The text closes
  // by asking whether to start all the same, so its box has to offer a choice.
  EXPECT_EQ(UnreadableArchivesText({"d2data.mpq", "d2exp.mpq"}),
            "Diablo IIフォルダの次のアーカイブは1.13cのLoDでは読めません\r"
            "(バージョン1.14以降のインストーラーで作られたものです)。\r\r"
            "d2data.mpq\rd2exp.mpq\r\r"
            "1.13cのインストーラーで入れたアーカイブに置き換えてください。\rファイルは何も変更していません。\r\r"
            "このまま起動しますか？");
}

TEST(MessagesTest, BoxesOfTheInstancePolicy) {
  EXPECT_EQ(OtherGameRunningText(),
            "LoDまたは他のMODを実行中です。\rVHを立ち上げる前にそれらを終了させてください。\r\r"
            "注意\rDiablo IIフォルダが開いているとLoDが実行中と誤認識されます。\r"
            "もしLoDを実行していないのにこの警告が出た場合は、\rDiablo IIフォルダを閉じてから再度実行してください。");
  // The text tells the player to press "No" to leave, so the box that shows it needs a No button.
  EXPECT_EQ(AskSecondInstanceText(),
            "1個のVHが実行中です。\r\r2個目のVHを起動しますか？\r\r"
            "注意\rDiablo IIフォルダが開いていると別のVHが実行中と誤認識されます。\r"
            "もしほかにVHを実行していないのにこの警告が出た場合は、\r「いいえ」を押していったん終了し、\r"
            "Diablo IIフォルダを閉じてから再度実行してください。");
}

TEST(MessagesTest, InstanceCountStartsTheLimitBox) {
  EXPECT_EQ(Hex(InstancesRunningText(2)),
            "328cc282cc564882aa8ec08d73928682c582b781420d0d835683588365838082aa957388c092e882c982c882e982cc82f094"
            "f082af82e982bd82df0d8dc591e5328cc282dc82c582b582a993af8e9e82c98ec08d7382c582ab82dc82b982f18142");
  // Two digits and the two bytes of the first character after them: 8c c2 also follows the digit
  // in the hex above, so a longer count moves the text along and cuts nothing.
  EXPECT_EQ(InstancesRunningText(12).substr(0, 4), "12\x8c\xc2");
}

TEST(MessagesTest, BoxesOfTheBackup) {
  EXPECT_EQ(WelcomeText(),
            "Varnholt 3.00 Dizaz Rへようこそ！\r\r"
            "このランチャーは、これからLoDのファイルをバックアップします。\r"
            "バックアップされたファイルは'vh300r\\backup'フォルダに保存されます。\r\r"
            "Diablo IIが不正終了した場合、VHを再度起動するとシステムを自動修復します。");
  // One line per folder (file, stamp, folder), an empty line, the question.
  EXPECT_EQ(RefreshText("game.exe ", "05/05/2011", "06/15/2010"),
            "game.exe 05/05/2011 Diablo IIフォルダ\rgame.exe 06/15/2010 Backupフォルダ\r\r"
            "現在Diablo IIフォルダにあるファイルをバックアップしますか？");
  // The blank after the name comes from the caller; the function puts none of its own between name
  // and stamp. The two stamps differ in the year alone, so swapped folders would show.
  EXPECT_EQ(RefreshText("D2mod.dll ", "01/02/2009", "01/02/2008"),
            "D2mod.dll 01/02/2009 Diablo IIフォルダ\rD2mod.dll 01/02/2008 Backupフォルダ\r\r"
            "現在Diablo IIフォルダにあるファイルをバックアップしますか？");
  EXPECT_EQ(BackupErrorText(MessageCatalogue::MsgCannotBackUpOriginals),
            "ファイルコピーのエラーです。\rオリジナルのファイルをバックアップできません。");
  EXPECT_EQ(BackupErrorText(MessageCatalogue::MsgCannotBackUpPlugY),
            "ファイルコピーのエラーです。\rPlugY.dllをバックアップできません。");
  EXPECT_EQ(BackupErrorText(MessageCatalogue::MsgCannotBackUpD2Mod),
            "ファイルコピーのエラーです。\rD2Mod.dllをバックアップできません。");
}

TEST(MessagesTest, RestoreErrorStartsWithTheCount) {
  EXPECT_EQ(RestoreErrorText(3), "3ファイルコピーのエラーです。\rバックアップされたファイルをレストアできません。");
  EXPECT_EQ(RestoreErrorText(21).substr(0, 3), "21\x83");
}

// The box of a save the game cannot load: the newest sound copy and its time, or that none is kept.
TEST(MessagesTest, BoxOfADamagedSave) {
  EXPECT_EQ(
      DamagedSaveText("save\\Alice.d2s", "破損 (すべて0)", "save\\backup\\Alice.d2s.000", {2027, 1, 5, 21, 30, 5}),
      "ゲームが読み込めないセーブデータがあります。\rsave\\Alice.d2s 破損 (すべて0)\r\r"
      "最後の正常なコピーは次のファイルです。\rsave\\backup\\Alice.d2s.000 (2027/01/05 21:30:05)\r"
      "saverestore.exeで元に戻せます。");
  // An empty path for the copy selects the other ending: neither the time, left at {} here, nor
  // the line about saverestore.exe appears.
  EXPECT_EQ(DamagedSaveText("save\\_LOD_SharedStashSave.ss~", "破損 (ページが壊れています)", "", {}),
            "ゲームが読み込めないセーブデータがあります。\rsave\\_LOD_SharedStashSave.ss~ 破損 (ページが壊れています)"
            "\r\r正常なコピーは保管されていません。");
  EXPECT_EQ(TimeText({2028, 12, 31, 0, 0, 59}, kShownTimeMarks), "2028/12/31 00:00:59");
}

}  // namespace messages_test
