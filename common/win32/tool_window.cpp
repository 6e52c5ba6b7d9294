// The tool windows: one top-level window with standard controls and a blocking event loop.
#include <windows.h>
// commctrl.h builds on windows.h.
#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "display_text.h"
#include "platform_windows.h"

namespace platform {

// Accelerator commands of Tab and Shift+Tab; no control uses these ids.
constexpr WORD kTabForward = 0x7F01;
constexpr WORD kTabBackward = 0x7F02;
const char kWindowClass[] = "VH300RToolWindow";
// The DPI the tools' layouts are made for: their sizes in pixels hold there exactly.
constexpr int kLayoutDpi = 96;

// What a tool window keeps: its window, the keys it translates, its tab order and the events not yet
// handed out. The window procedure finds it through the window's user data.
struct ToolWindowState {
  HWND window = nullptr;
  HACCEL accelerators = nullptr;
  std::span<const int> tab_order;
  std::vector<ToolWindow::Event> events;  // come, not yet handed out
};

struct ToolWindowProcedure {
  static HWND Handle(const ToolWindowState& tool) { return tool.window; }

  // Moves the focus along the tab order, passing over disabled and hidden controls. The order is fixed:
  // an unchecked auto radio button loses WS_TABSTOP, and without arrow-key handling a walk over the live
  // style bits would leave every unchecked option out of the keyboard's reach.
  static void MoveFocus(ToolWindowState& tool, bool forward) {
    HWND window = Handle(tool);
    int count = static_cast<int>(tool.tab_order.size());
    int at = -1;
    HWND focus = GetFocus();
    for (int i = 0; i < count; ++i) {
      if (GetDlgItem(window, tool.tab_order[i]) == focus && focus) at = i;
    }
    for (int step = 1; step <= count; ++step) {
      int next = at < 0 ? (forward ? step - 1 : count - step) : (at + (forward ? step : count - step)) % count;
      HWND control = GetDlgItem(window, tool.tab_order[next]);
      if (control && IsWindowEnabled(control) && IsWindowVisible(control)) {
        SetFocus(control);
        return;
      }
    }
  }

  // Keeps what the player did for the loop, and wakes the loop. A message sent from another thread or
  // program (a screen reader's BM_CLICK, a close request) is handled inside GetMessageA, which then goes
  // on waiting: only a message in the queue makes it return.
  static void Record(ToolWindowState& tool, ToolWindow::Event event) {
    tool.events.push_back(event);
    PostMessageA(Handle(tool), WM_NULL, 0, 0);
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* tool = reinterpret_cast<ToolWindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (tool) {
      switch (message) {
        case WM_CLOSE:
          // The loop decides; the window is destroyed only when the tool ends.
          Record(*tool, {ToolWindow::Event::kClose, 0});
          return 0;
        case WM_COMMAND:
          if (lparam != 0) {
            Record(*tool, {ToolWindow::Event::kCommand,
                           static_cast<int>(GetWindowLongPtrA(reinterpret_cast<HWND>(lparam), GWLP_ID))});
            return 0;
          }
          if (LOWORD(wparam) == kTabForward || LOWORD(wparam) == kTabBackward) {
            MoveFocus(*tool, LOWORD(wparam) == kTabForward);
            return 0;
          }
          break;
      }
    }
    return (UsesWideCalls() ? DefWindowProcW : DefWindowProcA)(window, message, wparam, lparam);
  }
};

namespace {

DWORD ControlStyle(ControlKind kind) {
  switch (kind) {
    case ControlKind::kFrame:
      return WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX;
    case ControlKind::kFirstRadioButton:
      return WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON;
    case ControlKind::kRadioButton:
      return WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    case ControlKind::kCheckBox:
      return WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX;
    case ControlKind::kPushButton:
      return WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON;
    case ControlKind::kText:
      return WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
    case ControlKind::kList:
      // Its height as laid out, not cut to whole rows, and its scroll bar always there, disabled while all
      // rows fit: the room the rows have stays as laid out, however many there are.
      return WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS |
             LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL;
  }
  return 0;
}

const char* ControlClass(ControlKind kind) {
  switch (kind) {
    case ControlKind::kText:
      return "Static";
    case ControlKind::kList:
      return "ListBox";
    default:
      return "Button";
  }
}

// Where a window of `width` by `height` stands: at the corner the tool gives wherever the whole window
// fits the work area of the screen that corner lies on (the screen less the taskbar). Where it would
// reach past the work area's right or bottom edge, it moves left and up just enough, but never past the
// work area's left or top edge. Laptops' screens are too low for the preferences window at y 456: 768
// lines, or 864 where Windows scales 1920x1080 to 125 % for a program that knows nothing of scaling.
POINT FittedCorner(const WindowSpec& spec, int width, int height) {
  POINT corner = {spec.x, spec.y};
  MONITORINFO screen = {};
  screen.cbSize = sizeof screen;
  if (!GetMonitorInfoA(MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &screen)) return corner;
  const RECT& work = screen.rcWork;
  corner.x = std::max(std::min(corner.x, work.right - width), work.left);
  corner.y = std::max(std::min(corner.y, work.bottom - height), work.top);
  return corner;
}

// The screen's pixels per logical inch, as Windows tells this program. A program that declares nothing
// about DPI, as the tools do, is told the real one on Windows XP, Vista and 7 (120 for XP's large fonts and
// for 125 %, 144 for 150 %), and the stock GUI font grows with it while controls keep their sizes in
// pixels; Windows 8.1 and later scale such a program as a picture and tell it 96.
int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return kLayoutDpi;
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kLayoutDpi;
}

}  // namespace

ToolWindow::ToolWindow() : state_(new ToolWindowState) {}

ToolWindow::~ToolWindow() {
  if (state_->window) DestroyWindow(state_->window);
  if (state_->accelerators) DestroyAcceleratorTable(state_->accelerators);
}

bool ToolWindow::Create(const WindowSpec& spec, std::span<const ControlSpec> controls, std::span<const int> tab_order) {
  InitCommonControls();
  HINSTANCE instance = GetModuleHandleA(nullptr);

  WNDCLASSA window_class = {};
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = ToolWindowProcedure::Procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kWindowClass;
  RegisterJapaneseClass(window_class);

  // The layout grows with the stock font; the corner stays where the tool puts it.
  const int dpi = ScreenDpi();
  auto scaled = [dpi](int length) { return MulDiv(length, dpi, kLayoutDpi); };

  DWORD style = WS_CAPTION | WS_SYSMENU | (spec.sizable ? WS_OVERLAPPED | WS_THICKFRAME : 0);
  RECT outer = {0, 0, scaled(spec.client_width), scaled(spec.client_height)};
  AdjustWindowRect(&outer, style, FALSE);
  int width = outer.right - outer.left, height = outer.bottom - outer.top;
  POINT corner = FittedCorner(spec, width, height);
  HWND window = CreateJapaneseWindow(0, kWindowClass, spec.title, style, corner.x, corner.y, width, height, nullptr,
                                     nullptr, instance);
  if (!window) return false;
  state_->window = window;
  state_->tab_order = tab_order;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state_.get()));

  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  for (const ControlSpec& control : controls) {
    HWND created =
        CreateJapaneseWindow(0, ControlClass(control.kind), control.caption, ControlStyle(control.kind),
                             scaled(control.x), scaled(control.y), scaled(control.width), scaled(control.height),
                             window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance);
    SendMessageA(created, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }

  ACCEL keys[] = {{FVIRTKEY, VK_TAB, kTabForward}, {FVIRTKEY | FSHIFT, VK_TAB, kTabBackward}};
  state_->accelerators = CreateAcceleratorTableA(keys, static_cast<int>(std::size(keys)));
  ShowWindow(window, SW_SHOWNORMAL);
  return true;
}

void ToolWindow::SetChecked(int id, bool checked) {
  SendDlgItemMessageA(state_->window, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool ToolWindow::IsChecked(int id) const {
  return (SendDlgItemMessageA(state_->window, id, BM_GETCHECK, 0, 0) & 1) != 0;
}

void ToolWindow::SetListRows(int id, const std::vector<std::string>& rows) {
  HWND list = GetDlgItem(state_->window, id);
  // Drawn once, when every row is in: a thousand saves are a thousand rows.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& row : rows) AddJapaneseListRow(list, row.c_str());
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void ToolWindow::SetListColumns(int id, std::span<const int> quarter_characters) {
  std::vector<INT> stops(quarter_characters.begin(), quarter_characters.end());
  SendDlgItemMessageA(state_->window, id, LB_SETTABSTOPS, stops.size(),
                      reinterpret_cast<LPARAM>(stops.data()));
}

int ToolWindow::ChosenRow(int id) const {
  LRESULT row = SendDlgItemMessageA(state_->window, id, LB_GETCURSEL, 0, 0);
  return row == LB_ERR ? -1 : static_cast<int>(row);
}

void ToolWindow::ChooseRow(int id, int row) {
  SendDlgItemMessageA(state_->window, id, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

ToolWindow::Event ToolWindow::WaitForEvent() {
  MSG message;
  // A wide window's messages are fetched and dispatched with the wide calls. Tab and Shift+Tab are virtual
  // keys, which TranslateAcceleratorA matches in either kind of window.
  const bool wide = UsesWideCalls();
  while (state_->events.empty()) {
    if ((wide ? GetMessageW : GetMessageA)(&message, nullptr, 0, 0) <= 0) return {Event::kClose, 0};
    if (TranslateAcceleratorA(state_->window, state_->accelerators, &message)) continue;
    TranslateMessage(&message);
    (wide ? DispatchMessageW : DispatchMessageA)(&message);
  }
  Event next = state_->events.front();
  state_->events.erase(state_->events.begin());
  return next;
}

}  // namespace platform
