// The real prefs.exe, seen and clicked from outside the way the player meets it: its window and
// controls, the options it shows for a given VH.ini, the keyboard walk, and what its buttons leave in
// VH.ini.
#include <gtest/gtest.h>

#include <optional>

#include "caller_trace.h"
#include "driver.h"
#include "files.h"
#include "preferences_window.h"
#include "tool_window_check.h"
#include "window_reader.h"

namespace prefs_test {

using namespace std::string_literals;

const std::string kDefaultsText =
    "UseCharacterAuraGraphics=0\r\nAlwaysRegenMapInSP=1\r\nUseDemonOrbGraphics=0\r\nNopickIsDefault=0\r\n";
const std::string kOthersText =
    "UseCharacterAuraGraphics=1\r\nAlwaysRegenMapInSP=0\r\nUseDemonOrbGraphics=1\r\nNopickIsDefault=1\r\n";

// The radio buttons of the four options: the defaults', the others'.
const std::vector<int> kDefaults = {kAuraDefault, kRegenDefault, kOrbDefault, kNopickDefault};
const std::vector<int> kOthers = {kAuraOther, kRegenOther, kOrbOther, kNopickOther};

// A folder of its own holding `ini` as VH.ini (no VH.ini when none is given).
struct PrefsFolder : TemporaryFolder {
  explicit PrefsFolder(const std::optional<std::string>& ini) {
    if (ini) WriteBytes(Ini(), *ini);
  }
  std::string Ini() const { return path + "VH.ini"; }
};

// prefs.exe started in a folder of its own holding `ini` as VH.ini, with its window found. The folder is
// removed after the program has been ended.
struct Prefs : PrefsFolder, RunningTool {
  explicit Prefs(const std::optional<std::string>& ini) : PrefsFolder(ini), RunningTool("prefs.exe", path) {}

  // The ids of the checked radio buttons, in id order.
  std::vector<int> Checked() const {
    return RunningTool::Checked(
        {kAuraDefault, kAuraOther, kRegenDefault, kRegenOther, kOrbDefault, kOrbOther, kNopickDefault, kNopickOther});
  }

  // Expects the program to end within a few seconds with exit code 0, having shown no message box.
  void ExpectEnds(std::source_location where = std::source_location::current()) {
    CallerTrace trace(where);
    EXPECT_FALSE(ShowsMessageBox(Id()));
    EXPECT_TRUE(Ended()) << "prefs.exe did not end with exit code 0";
  }
};

// ---- The window ----

TEST(PrefsWindowTest, WindowAsThePlayerSeesIt) {
  Prefs prefs(std::nullopt);
  ASSERT_TRUE(prefs.Shown());
  ExpectToolWindow(prefs, {"VH 3.00 R オプション設定", 417, 448, 344, 456, true});
}

TEST(PrefsWindowTest, FourteenButtonControlsInIdOrder) {
  constexpr DWORD kFrame = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX;
  constexpr DWORD kOption = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  constexpr DWORD kFirstOption = kOption | WS_GROUP;
  constexpr DWORD kPush = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON;
  const std::vector<ExpectedControl> expected = {
      {"Button", kFrame, 20, 15, 380, 80, "オーラのグラフィック"},
      {"Button", kFirstOption, 30, 35, 340, 25, "推奨設定のグラフィックを使用 (デフォルト)"},
      {"Button", kOption, 30, 60, 365, 25, "チビキャラのグラフィックを使用 (VH 3.00無印互換)"},
      {"Button", kFrame, 20, 110, 380, 80, "マップの再生成"},
      {"Button", kFirstOption, 30, 130, 340, 25, "新しくゲームを作るたびにマップを再生成する (デフォルト)"},
      {"Button", kOption, 30, 155, 340, 25, "マップを再生成しない"},
      {"Button", kFrame, 20, 205, 380, 80, "ライフ／マナ／オーブのグラフィック"},
      {"Button", kFirstOption, 30, 225, 340, 25, "LoD互換のグラフィックを使用 (デフォルト)"},
      {"Button", kOption, 30, 250, 340, 25, "デーモンのグラフィックを使用 (VH 3.00無印互換)"},
      {"Button", kFrame, 20, 300, 380, 80, "/nopickupコマンド"},
      {"Button", kFirstOption, 30, 320, 340, 25, "ゲーム開始時に /nopickupコマンドを無効にする (デフォルト)"},
      {"Button", kOption, 30, 345, 340, 25, "ゲーム開始時に /nopickupコマンドを有効にする"},
      {"Button", kPush, 105, 410, 90, 25, "OK"},
      {"Button", kPush, 220, 410, 90, 25, "キャンセル"},
  };

  Prefs prefs(std::nullopt);
  ASSERT_TRUE(prefs.Shown());
  ExpectControls(prefs, expected);
}

// ---- The options shown for VH.ini ----

TEST(PrefsWindowTest, OptionsShownFollowVhIniLineByLine) {
  struct Case {
    const char* name;
    std::optional<std::string> ini;
    std::vector<int> checked;
  } cases[] = {
      {"missing", std::nullopt, kDefaults},
      {"empty", std::string(), kDefaults},
      {"the defaults", kDefaultsText, kDefaults},
      {"every other value", kOthersText, kOthers},
      // LF, CR and NUL end lines too; the last line needs no end.
      {"mixed line ends",
       "UseCharacterAuraGraphics=1\nAlwaysRegenMapInSP=1\rUseDemonOrbGraphics=1\0NopickIsDefault=1"s,
       {kAuraOther, kRegenDefault, kOrbOther, kNopickOther}},
      // Read by position and compared whole: a line in another place, with a blank or in another case
      // is not the other value.
      {"near misses",
       "AlwaysRegenMapInSP=0\r\nUseCharacterAuraGraphics=1\r\nUseDemonOrbGraphics=1 \r\nnopickisdefault=1\r\n",
       kDefaults},
      {"later lines unread",
       "\r\nAlwaysRegenMapInSP=0\r\n\r\n\r\nNopickIsDefault=1\r\n",
       {kAuraDefault, kRegenOther, kOrbDefault, kNopickDefault}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs prefs(c.ini);
    if (!prefs.Shown()) continue;
    EXPECT_EQ(prefs.Checked(), c.checked);
    // Reading leaves the file as it was, and makes an empty one when it was missing.
    EXPECT_TRUE(Exists(prefs.Ini()));
    EXPECT_EQ(ReadBytes(prefs.Ini()), c.ini.value_or(""));
  }
}

// ---- The keyboard ----

TEST(PrefsWindowTest, TabAndShiftTabWalkEveryOptionAndButtonWithWrapAround) {
  const std::vector<int> forward = {kAuraDefault,   kAuraOther,   kRegenDefault, kRegenOther,   kOrbDefault, kOrbOther,
                                    kNopickDefault, kNopickOther, kOkButton,     kCancelButton, kAuraDefault};
  const std::vector<int> backward = {kCancelButton, kOkButton,    kNopickOther, kNopickDefault,
                                     kOrbOther,     kOrbDefault,  kRegenOther,  kRegenDefault,
                                     kAuraOther,    kAuraDefault, kCancelButton};
  // Only the checked option of a pair keeps WS_TABSTOP; the walk reaches the other all the same.
  for (const std::optional<std::string>& ini :
       {std::optional<std::string>(), std::optional<std::string>(kOthersText)}) {
    for (bool back : {false, true}) {
      SCOPED_TRACE(std::string(ini ? "every other value" : "defaults") + (back ? ", Shift+Tab" : ", Tab"));
      Prefs prefs(ini);
      if (!prefs.Shown()) continue;
      // At the start no control has the focus; the first Tab goes to the first option, the first
      // Shift+Tab to キャンセル.
      EXPECT_EQ(FocusedControlId(prefs.Window()), -1);
      EXPECT_EQ(prefs.WalkWithTab(back, forward.size()), back ? backward : forward);
      // Walking changes no option.
      EXPECT_EQ(prefs.Checked(), ini ? kOthers : kDefaults);
    }
  }
}

// ---- The buttons ----

TEST(PrefsWindowTest, OkWritesTheCheckedOptionsAndEnds) {
  struct Case {
    const char* name;
    std::optional<std::string> ini;
    std::vector<int> clicks;
    std::string written;
  } cases[] = {
      {"defaults, nothing clicked", std::nullopt, {}, kDefaultsText},
      {"every other value clicked", std::nullopt, kOthers, kOthersText},
      {"back to the defaults", kOthersText, kDefaults, kDefaultsText},
      {"two changed",
       kOthersText,
       {kAuraDefault, kNopickDefault},
       "UseCharacterAuraGraphics=0\r\nAlwaysRegenMapInSP=0\r\n"
       "UseDemonOrbGraphics=1\r\nNopickIsDefault=0\r\n"},
      {"changed and changed back",
       std::nullopt,
       {kAuraOther, kRegenDefault, kRegenOther, kAuraDefault, kRegenDefault},
       "UseCharacterAuraGraphics=0\r\nAlwaysRegenMapInSP=1\r\n"
       "UseDemonOrbGraphics=0\r\nNopickIsDefault=0\r\n"},
      // A longer file is overwritten in place: its bytes after the four lines stay.
      {"a longer file", std::string(92, 'x') + "TAILBYTE", {}, kDefaultsText + "TAILBYTE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs prefs(c.ini);
    if (!prefs.Shown()) continue;
    for (int id : c.clicks) EXPECT_TRUE(Click(prefs.Control(id))) << "clicking " << id;
    EXPECT_TRUE(Click(prefs.Control(kOkButton)));
    prefs.ExpectEnds();
    EXPECT_EQ(ReadBytes(prefs.Ini()), c.written);
  }
}

// A VH.ini the player made read-only is kept as Windows keeps it: the tool cannot open it, so it shows the
// defaults, and OK writes nothing.
TEST(PrefsWindowTest, AReadOnlyVhIniIsKeptAsItIs) {
  PrefsFolder folder(kOthersText);
  ASSERT_TRUE(SetFileAttributesA(folder.Ini().c_str(), FILE_ATTRIBUTE_READONLY));
  std::string before = Snapshot(folder.path);
  RunningTool prefs("prefs.exe", folder.path);
  ASSERT_TRUE(prefs.Shown());
  EXPECT_EQ(prefs.Checked({kAuraDefault, kAuraOther, kRegenDefault, kRegenOther, kOrbDefault, kOrbOther, kNopickDefault,
                           kNopickOther}),
            kDefaults);
  prefs.Press(kOkButton);
  EXPECT_TRUE(prefs.Ended());
  EXPECT_EQ(Snapshot(folder.path), before);
}

TEST(PrefsWindowTest, CancelAndTheCloseBoxLeaveVhIniAlone) {
  struct Way {
    const char* name;
    void (*close)(const Prefs&);
  } ways[] = {
      {"キャンセル", [](const Prefs& p) { EXPECT_TRUE(Click(p.Control(kCancelButton))); }},
      {"WM_CLOSE", [](const Prefs& p) { PostMessageA(p.Window(), WM_CLOSE, 0, 0); }},
      {"SC_CLOSE", [](const Prefs& p) { PostMessageA(p.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const Way& way : ways) {
    for (const std::optional<std::string>& ini :
         {std::optional<std::string>(), std::optional<std::string>(kOthersText)}) {
      SCOPED_TRACE(std::string(way.name) + (ini ? ", existing VH.ini" : ", no VH.ini"));
      Prefs prefs(ini);
      if (!prefs.Shown()) continue;
      std::string before = Snapshot(prefs.path);
      // The player changes every option, then thinks better of it.
      for (int id : ini ? kDefaults : kOthers) EXPECT_TRUE(Click(prefs.Control(id)));
      way.close(prefs);
      prefs.ExpectEnds();
      // A missing file was made empty at the start; an existing one keeps its bytes and its date.
      EXPECT_EQ(Snapshot(prefs.path), before);
      EXPECT_TRUE(Exists(prefs.Ini()));
      EXPECT_EQ(ReadBytes(prefs.Ini()), ini.value_or(""));
    }
  }
}

}  // namespace prefs_test
