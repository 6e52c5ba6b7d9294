// Reading texts with the wide calls.
#include "wide_text.h"

#include <algorithm>

#include "driver.h"

std::wstring FromShiftJis(const std::string& shift_jis) {
  int size = static_cast<int>(shift_jis.size());
  int length = MultiByteToWideChar(932, 0, shift_jis.data(), size, nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(932, 0, shift_jis.data(), size, &wide[0], length);
  return wide;
}

std::string ToShiftJis(const std::wstring& wide) {
  int size = static_cast<int>(wide.size());
  std::string bytes(WideCharToMultiByte(932, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(932, 0, wide.data(), size, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
  return bytes;
}

std::vector<std::wstring> WideListRows(HWND list) {
  auto ask = [list](UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(list, message, wparam, lparam, SMTO_ABORTIFHUNG, Scaled(5000), &answer)) return LB_ERR;
    return static_cast<LRESULT>(answer);
  };
  auto read = [&] {
    std::vector<std::wstring> rows;
    LRESULT count = ask(LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // LB_GETTEXT takes no size: the row may have been filled anew, longer, since LB_GETTEXTLEN answered.
      // The buffer is far larger than any row a program lists.
      LRESULT length = ask(LB_GETTEXTLEN, i, 0);
      std::wstring text(std::max<LRESULT>(length + 1, 32768), L'\0');
      LRESULT got = ask(LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
      text.resize(got > 0 && got == length ? got : 0);
      rows.push_back(text);
    }
    return rows;
  };
  // Each row is a message of its own, and the program may fill its list anew between two of them: only
  // two readings alike are one list.
  std::vector<std::wstring> rows = read();
  for (int tries = 0; tries < 20; ++tries) {
    std::vector<std::wstring> again = read();
    if (again == rows) break;
    rows = again;
  }
  return rows;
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
