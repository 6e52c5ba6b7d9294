// The message boxes titled MessageTitle.
#include "message_boxes.h"
#include "platform_boxes.h"

// Wraps platform::ShowMessage with a fixed title and button set; Tell drops the answer.
void Tell(const std::string& text) { platform::ShowMessage(text, MessageTitle, platform::kButtonsOk); }

bool Ask(const std::string& text) {
  return platform::ShowMessage(text, MessageTitle, platform::kButtonsYesNo) == platform::kAnswerYes;
}

int AskOrCancel(const std::string& text) {
  // No (7) and Cancel (2) are nonzero too, so callers must compare with kAnswerYes.
  return platform::ShowMessage(text, MessageTitle, platform::kButtonsYesNoCancel);
}
