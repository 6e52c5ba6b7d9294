// What a message box answers for what MessageBoxA returned: a box that could not be shown never consents.
#include <gtest/gtest.h>

#include "platform_boxes.h"

namespace message_box_test {

using platform::Answer;
using platform::Buttons;

TEST(CautiousAnswerTest, ABoxThatWasNotShownGivesTheCautiousAnswer) {
  struct Case {
    Buttons buttons;
    int returned;
    Answer answer;
  } cases[] = {
      // The player's own answers stand.
      {platform::kButtonsOk, platform::kAnswerOk, platform::kAnswerOk},
      {platform::kButtonsYesNo, platform::kAnswerYes, platform::kAnswerYes},
      {platform::kButtonsYesNo, platform::kAnswerNo, platform::kAnswerNo},
      {platform::kButtonsYesNoCancel, platform::kAnswerYes, platform::kAnswerYes},
      {platform::kButtonsYesNoCancel, platform::kAnswerNo, platform::kAnswerNo},
      {platform::kButtonsYesNoCancel, platform::kAnswerCancel, platform::kAnswerCancel},
      // 0: Windows could not show the box. -1: Wine could not make its window.
      {platform::kButtonsOk, 0, platform::kAnswerOk},
      {platform::kButtonsYesNo, 0, platform::kAnswerNo},
      {platform::kButtonsYesNoCancel, 0, platform::kAnswerCancel},
      {platform::kButtonsOk, -1, platform::kAnswerOk},
      {platform::kButtonsYesNo, -1, platform::kAnswerNo},
      {platform::kButtonsYesNoCancel, -1, platform::kAnswerCancel},
      // An answer the box has no button for is no consent either.
      {platform::kButtonsYesNo, platform::kAnswerOk, platform::kAnswerNo},
      {platform::kButtonsYesNo, platform::kAnswerCancel, platform::kAnswerNo},
      {platform::kButtonsYesNoCancel, platform::kAnswerOk, platform::kAnswerCancel},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::CautiousAnswer(c.buttons, c.returned), c.answer)
        << "buttons " << c.buttons << ", MessageBoxA gave " << c.returned;
  }
}

}  // namespace message_box_test
