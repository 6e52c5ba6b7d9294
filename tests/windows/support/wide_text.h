// Reading the programs' texts back with the wide calls, which give the characters a window or a message
// box holds whatever this system's code page, and the Japanese they must show, as UTF-16.
#pragma once

#include <windows.h>

#include <string>

// `shift_jis`, the programs' own bytes (code page 932), as UTF-16.
std::wstring FromShiftJis(const std::string& shift_jis);

// The text of a window of any process, through GetWindowTextW.
std::wstring WideTextOf(HWND window);

// A message box as the player read it.
struct WideBoxSeen {
  std::wstring title;
  std::wstring text;       // line breaks included
  unsigned buttons = ~0u;  // as MessageBoxSeen has them
};

// Waits up to `timeout_ms` for a message box of process `process_id`, reads its title and text with the
// wide calls, and answers it with `answer` as AnswerMessageBox does. False when no box appeared or it has
// no such button.
bool AnswerMessageBoxWide(DWORD process_id, int answer, WideBoxSeen* seen, DWORD timeout_ms = 15000);
