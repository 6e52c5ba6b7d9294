// Reading the programs' texts back with the wide calls, which give the characters a window or a message
// box holds whatever this system's code page, and the Japanese they must show, as UTF-16.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// `shift_jis`, the programs' own bytes (code page 932), as UTF-16.
std::wstring FromShiftJis(const std::string& shift_jis);

// `wide` in Shift_JIS, the programs' own bytes (code page 932).
std::string ToShiftJis(const std::wstring& wide);

// The text of a window of any process, through GetWindowTextW.
std::wstring WideTextOf(HWND window);

// The rows of a list box of any process, read with the wide calls, as one list (read until two readings
// agree, a program may fill its list anew meanwhile). (Wine hands a list box's row across processes as
// UTF-16 even to LB_GETTEXT sent with the ANSI calls.)
std::vector<std::wstring> WideListRows(HWND list);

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
