// The platform's message boxes. The texts shown are Shift_JIS: on a Japanese system (code page 932) they
// go to the ANSI calls as they are; on any other that has code page 932 they are converted and shown
// through the wide calls, so the player reads Japanese whatever the system's code page. The only
// implementation lies in win32/.
#pragma once

#include <string>

namespace platform {

enum Buttons : unsigned { kButtonsOk = 0, kButtonsYesNoCancel = 3, kButtonsYesNo = 4 };
enum Answer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// Shows a message box without icon and waits for the player's answer, always one of the box's buttons. A
// box that could not be shown answers as CautiousAnswer says, so a failure is never taken for consent.
// Its owner is the foreground window when that belongs to this process, else none; the thread's other
// visible, enabled top-level windows are disabled while the box is up, so nothing else of the program
// takes input meanwhile.
int ShowMessage(const std::string& text, const std::string& title, Buttons buttons);

// The answer of a box of `buttons` for what MessageBoxA returned: the player's answer when it is Yes or
// No, or Cancel on a box that has it; for anything else, above all 0 (the box could not be shown), the
// cautious answer: OK for OK, No for Yes/No, Cancel for Yes/No/Cancel.
constexpr Answer CautiousAnswer(Buttons buttons, int returned) {
  switch (buttons) {
    case kButtonsOk:
      return kAnswerOk;
    case kButtonsYesNo:
      return returned == kAnswerYes ? kAnswerYes : kAnswerNo;
    case kButtonsYesNoCancel:
      return returned == kAnswerYes || returned == kAnswerNo ? static_cast<Answer>(returned) : kAnswerCancel;
  }
  return kAnswerCancel;
}

}  // namespace platform
