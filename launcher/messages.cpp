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
