// Reading texts with the wide calls.
#include "wide_text.h"

#include "driver.h"

std::wstring FromShiftJis(const std::string& shift_jis) {
  int size = static_cast<int>(shift_jis.size());
  int length = MultiByteToWideChar(932, 0, shift_jis.data(), size, nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(932, 0, shift_jis.data(), size, &wide[0], length);
  return wide;
}

std::wstring WideTextOf(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(length + 1, L'\0');
  text.resize(GetWindowTextW(window, &text[0], length + 1));
  return text;
}

bool AnswerMessageBoxWide(DWORD process_id, int answer, WideBoxSeen* seen, DWORD timeout_ms) {
  HWND box = nullptr;
  if (!WaitUntil([&] { return (box = FindMessageBox(process_id)) != nullptr; }, timeout_ms)) return false;
  seen->title = WideTextOf(box);
  // The text is the static control 0xFFFF of the box.
  seen->text = WideTextOf(GetDlgItem(box, 0xFFFF));
  MessageBoxSeen answered;
  if (!AnswerMessageBox(process_id, answer, &answered, 1000)) return false;
  seen->buttons = answered.buttons;
  return true;
}
