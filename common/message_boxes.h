// The message boxes of the launcher and the stash switch: every one is titled MessageTitle, carries no
// icon and waits for the player's answer. A box that cannot be shown answers as platform::CautiousAnswer
// says: never Yes.
#pragma once

#include <string>


constexpr char MessageTitle[] = "VH 3.00 R";

namespace MessageCatalogue {
// The copy error, which both programs show (the stash switch names it StashMsgCopyError).
constexpr char MsgCopyError[] = "ファイルコピーのエラーです。";
}  // namespace MessageCatalogue

// Shows `text` with an OK button.
void Tell(const std::string& text);
// Asks `text` with Yes and No; true for Yes.
bool Ask(const std::string& text);
// Asks `text` with Yes, No and Cancel: platform::kAnswerYes, kAnswerNo or kAnswerCancel.
int AskOrCancel(const std::string& text);
