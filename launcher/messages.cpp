// Composition of the launcher's start-up boxes.
#include "messages.h"

#include "text.h"

using namespace MessageCatalogue;

std::string ModGameMissingText() { return std::string(MsgModGameMissing) + "\r" + MsgNotInstalled; }

std::string ModFilesMissingText() { return std::string(MsgModFilesMissing) + "\r" + MsgNotInstalled; }

std::string NeedsSubfolderText() { return MsgNeedsSubfolder; }

// The first text of D and F already ends in an empty line, so nothing goes between the two.
std::string OtherGameRunningText() { return std::string(MsgOtherGameRunning) + MsgFolderNoteGame; }

std::string InstancesRunningText(int count) {
  return DecimalText(count) + MsgInstancesRunning + "\r\r" + MsgInstanceLimit;
}

std::string AskSecondInstanceText() { return std::string(MsgAskSecondInstance) + MsgFolderNoteInstance; }

std::string WelcomeText() {
  return std::string(MsgWelcome) + "\r\r" + MsgWillBackUp + "\r" + MsgBackupFolder + "\r\r" + MsgAutoRepair;
}

std::string RefreshText(const std::string& label, const std::string& game_stamp, const std::string& backup_stamp) {
  return label + game_stamp + MsgGameFolderTag + "\r" + label + backup_stamp + MsgBackupFolderTag + "\r\r" +
         MsgAskBackUpCurrent;
}

std::string BackupErrorText(const char* what) { return std::string(MsgCopyError) + "\r" + what; }

std::string RestoreErrorText(int failed) { return DecimalText(failed) + MsgCopyError + "\r" + MsgCannotRestore; }

std::string BoxTimeText(const platform::LocalTime& time) {
  // The year, then each of the others in two digits after its separator. Built up in one text, for the
  // program's size.
  const int fields[] = {time.month, time.day, time.hour, time.minute, time.second};
  std::string text = DecimalText(time.year);
  for (int i = 0; i < 5; ++i) {
    text += "// ::"[i];
    text += static_cast<char>('0' + fields[i] / 10);
    text += static_cast<char>('0' + fields[i] % 10);
  }
  return text;
}

std::string DamagedSaveText(const std::string& save, const char* verdict, const std::string& copy,
                            const platform::LocalTime& copy_time) {
  std::string text = MsgSaveNotLoadable;
  text += "\r" + save + " " + verdict + "\r\r";
  if (copy.empty()) return text += MsgNoSoundCopy;
  text += MsgLastSoundCopy;
  text += "\r" + copy + " (" + BoxTimeText(copy_time) + ")\r";
  return text += MsgRestoreTool;
}
