// Composition of the launcher's start-up boxes.
#include "messages.h"

#include <initializer_list>

#include "platform_times.h"
#include "save_names.h"
#include "text.h"

using namespace MessageCatalogue;

namespace {

// The pieces one after another, appended to one text: smaller code than a chain of concatenations.
std::string Joined(std::initializer_list<const char*> pieces) {
  std::string text;
  // Each piece is read up to its zero byte, so none may be null.
  for (const char* piece : pieces) text += piece;
  return text;
}

}  // namespace

std::string ModGameMissingText() { return Joined({MsgModGameMissing, "\r", MsgNotInstalled}); }

std::string ModFilesMissingText() { return Joined({MsgModFilesMissing, "\r", MsgNotInstalled}); }

std::string NeedsSubfolderText() { return MsgNeedsSubfolder; }

// The first text of D and F already ends in an empty line, so nothing goes between the two.
std::string OtherGameRunningText() { return Joined({MsgOtherGameRunning, MsgFolderNoteGame}); }

std::string InstancesRunningText(int count) {
  // The number stands directly before the text, which opens with the Japanese counter: a count of
  // 2 starts the box with "2個のVHが実行中です。", then come an empty line and the limit.
  return DecimalText(count) + Joined({MsgInstancesRunning, "\r\r", MsgInstanceLimit});
}

std::string AskSecondInstanceText() { return Joined({MsgAskSecondInstance, MsgFolderNoteInstance}); }

// "\r\r" ends a line and leaves one empty line below it, so the three texts stand as separate
// paragraphs.
std::string Version114Text() { return Joined({MsgGameIs114, "\r\r", MsgPlaceIn113c, "\r\r", MsgNothingChanged}); }

std::string UnreadableArchivesText(const std::vector<std::string>& archives) {
  std::string text = Joined({MsgArchivesUnreadable, "\r"});
  // Each name brings its own line break in front; with the one already after the heading, an empty
  // line parts the heading from the first name.
  for (const std::string& archive : archives) text += Joined({"\r", archive.c_str()});
  return text += Joined({"\r\r", MsgReplaceArchives, "\r", MsgNothingChanged, "\r\r", MsgAskStartAnyway});
}

std::string WelcomeText() {
  return Joined({MsgWelcome, "\r\r", MsgWillBackUp, "\r", MsgBackupFolder, "\r\r", MsgAutoRepair});
}

std::string RefreshText(const std::string& label, const std::string& game_stamp, const std::string& backup_stamp) {
  // The label's trailing blank and the tags' leading one are the only gaps around the stamps, so a
  // label without its blank would run into its stamp.
  return Joined({label.c_str(), game_stamp.c_str(), MsgGameFolderTag, "\r", label.c_str(), backup_stamp.c_str(),
                 MsgBackupFolderTag, "\r\r", MsgAskBackUpCurrent});
}

std::string BackupErrorText(const char* what) { return Joined({MsgCopyError, "\r", what}); }

std::string RestoreErrorText(int failed) {
  return DecimalText(failed) + Joined({MsgCopyError, "\r", MsgCannotRestore});
}

std::string DamagedSaveText(const std::string& save, const char* verdict, const std::string& copy,
                            const platform::LocalTime& copy_time) {
  std::string text = Joined({MsgSaveNotLoadable, "\r", save.c_str(), " ", verdict, "\r\r"});
  // An empty path alone tells that no copy is kept; copy_time is not read then, so its value does
  // not matter.
  if (copy.empty()) return text += MsgNoSoundCopy;
  std::string time = TimeText(copy_time, kShownTimeMarks);
  return text += Joined({MsgLastSoundCopy, "\r", copy.c_str(), " (", time.c_str(), ")\r", MsgRestoreTool});
}
