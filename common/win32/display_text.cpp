// Texts on the screen: the ANSI calls on a Japanese system, the wide calls with converted texts elsewhere.
#include "display_text.h"

namespace platform {
namespace {

// A Shift_JIS text converted to UTF-16, for the wide calls, held while it lives.
class Wide {
 public:
  explicit Wide(const char* shift_jis) {
    int length = MultiByteToWideChar(932, 0, shift_jis, -1, nullptr, 0);  // the terminating zero included
    text_ = new wchar_t[length > 0 ? length : 1]();
    if (length > 0) MultiByteToWideChar(932, 0, shift_jis, -1, text_, length);
  }
  ~Wide() { delete[] text_; }
  Wide(const Wide&) = delete;
  Wide& operator=(const Wide&) = delete;
  const wchar_t* c_str() const { return text_; }

 private:
  wchar_t* text_;
};

}  // namespace

bool UsesWideCalls() {
  // The code page cannot change while the program runs; asked once, the answer holds for every box and
  // window, so a window and its procedure never disagree.
  static int decided = 0;  // 0 not yet, 1 ANSI calls, 2 wide calls
  if (decided == 0) decided = GetACP() != 932 && IsValidCodePage(932) ? 2 : 1;
  return decided == 2;
}

int JapaneseMessageBox(HWND owner, const char* text, const char* title, UINT flags) {
  if (!UsesWideCalls()) return MessageBoxA(owner, text, title, flags);
  return MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), flags);
}

ATOM RegisterJapaneseClass(const WNDCLASSA& window_class) {
  if (!UsesWideCalls()) return RegisterClassA(&window_class);
  Wide name(window_class.lpszClassName);
  WNDCLASSW wide = {.style = window_class.style,
                    .lpfnWndProc = window_class.lpfnWndProc,
                    .cbClsExtra = window_class.cbClsExtra,
                    .cbWndExtra = window_class.cbWndExtra,
                    .hInstance = window_class.hInstance,
                    .hIcon = window_class.hIcon,
                    .hCursor = window_class.hCursor,
                    .hbrBackground = window_class.hbrBackground,
                    .lpszMenuName = nullptr,
                    .lpszClassName = name.c_str()};
  return RegisterClassW(&wide);
}

HWND CreateJapaneseWindow(DWORD extended_style, const char* class_name, const char* caption, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU menu, HINSTANCE instance) {
  if (!UsesWideCalls()) {
    return CreateWindowExA(extended_style, class_name, caption, style, x, y, width, height, parent, menu, instance,
                           nullptr);
  }
  return CreateWindowExW(extended_style, Wide(class_name).c_str(), Wide(caption).c_str(), style, x, y, width, height,
                         parent, menu, instance, nullptr);
}

void AddJapaneseListRow(HWND list, const char* text) {
  if (!UsesWideCalls()) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  } else {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  }
}

}  // namespace platform
