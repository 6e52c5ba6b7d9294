// The programs' one door to Windows: every file, message box, window and process they touch goes through
// here. Paths and texts are Shift_JIS byte strings. Paths, file contents and the window titles read go to
// and from the ANSI calls unchanged. The texts shown (message boxes, window titles, control captions) do
// too on a Japanese system (code page 932); on any other that has code page 932 they are converted and
// shown through the wide calls, so the player reads Japanese whatever the system's code page. The only
// implementation lies in win32/.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- Files and folders ----

// The result of FileSize for a name that does not exist, and for a folder or drive root.
constexpr long long kMissing = -1;
constexpr long long kFolder = -2;

// The size of a file in bytes; kMissing for a missing or empty name, kFolder for a folder or a drive
// root. Trailing backslashes are ignored, so ".\\backup\\" probes the folder itself.
long long FileSize(const std::string& path);

// Read-only files are kept as Windows keeps them, on every host: no function here writes, replaces or
// deletes a file that has the read-only attribute (Wine would let a rename replace one, and write one when
// run as root).
//
// A file held by another program for a moment (a virus scanner or an indexer looks at a file just
// written) is waited for: a copy, rename, deletion or open for writing that meets it is tried again for
// about a second before it counts as failed. Nothing waits when nothing is held.

// Whether `path` is a file with the read-only attribute; false for a folder and a missing name.
bool IsReadOnlyFile(const std::string& path);

// Copies `from` to `to`, replacing an existing `to`; the copy keeps the last-write time of `from`.
// False when the copy fails (missing source, a read-only or locked target, a missing target folder).
bool CopyFileOver(const std::string& from, const std::string& to);

// Renames `from` to `to`. False when `from` is missing, `to` already exists or access is denied.
bool RenameFile(const std::string& from, const std::string& to);

// Renames `from` to `to`, replacing an existing `to` (MoveFileExA with MOVEFILE_REPLACE_EXISTING); the
// file keeps its last-write time. False when `from` is missing or `to` cannot be replaced (in use, a
// folder, read-only, access denied).
bool MoveFileOver(const std::string& from, const std::string& to);

// Whole copies. A file that the player must be able to rely on (a backup, a file put back into the game
// folder) is copied under a temporary name beside its target, and takes the target's place only once the
// copy is complete: a full disk, a crash or a kill never leaves a broken file under the target's name,
// only, at worst, an unfinished copy under the temporary one, which nothing takes for the target.

// The temporary name of a copy into `target` while it is unfinished: `target` followed by this suffix.
constexpr char kUnfinishedCopySuffix[] = ".vhcopy";
std::string UnfinishedCopyOf(const std::string& target);

// Copies `from` under the temporary name of `to` and writes the copy out to the disk, a copy that took
// its source's read-only attribute as any other, so that a power cut never brings back a copy in its
// place whose data was lost; `to` itself is not touched. False, with nothing left under the temporary
// name, when the copy fails (missing source, a full disk, a missing folder).
bool StartWholeCopy(const std::string& from, const std::string& to);
// Moves the finished copy of `to` into place, replacing `to`. False, with nothing left under the
// temporary name and `to` as it was, when `to` cannot be replaced.
bool FinishWholeCopy(const std::string& to);
// Deletes the unfinished copy of `to`, if there is one.
void DiscardUnfinishedCopy(const std::string& to);
// Both steps at once: afterwards `to` is either a whole copy of `from`, with its last-write time, or as
// it was. False when `to` is as it was.
bool CopyFileWhole(const std::string& from, const std::string& to);

// Writes `bytes` as the whole of `path` by the same rule: under the temporary name first, written out to
// the disk, then moved into place. False, with `path` as it was and nothing left under the temporary
// name, when that fails (a missing folder, a full disk, a target that cannot be replaced: a folder, a
// file in use).
bool WriteFileWhole(const std::string& path, std::string_view bytes);

// Writes `bytes` over the start of `path` as an update in place does (the file opened as
// OpenMode::kUpdate: created when missing, never shortened, so a longer file keeps its bytes after
// them), but whole: the new contents take the file's place in one move, as WriteFileWhole's do. False,
// with the file as it was, when it cannot be opened so or the write fails.
bool OverwriteStartWhole(const std::string& path, std::string_view bytes);

// Deletes a file. False for a missing, read-only or locked file, and for a folder.
bool RemoveFile(const std::string& path);
// Clears the read-only attribute of a file the programs made themselves (a backup copy, a save
// generation, an unfinished copy, a file the launcher switches), which a copy takes from its source, so
// that it can be replaced; and of a file of the player's that the launcher is about to take out of the
// game folder, once the backup holds its copy.
void MakeOwnFileWritable(const std::string& path);
// Deletes a file the programs made themselves, read-only or not. False for a missing or locked file, and
// for a folder.
bool RemoveOwnFile(const std::string& path);

// Whether the file `path` could be renamed or deleted now: it exists, is not read-only, and no other
// program holds it open without letting it be deleted (as a save editor or a sync client may).
bool CanBeMoved(const std::string& path);

// Creates one folder level. Trailing blanks, backslashes and slashes are removed first. False when the
// folder exists already or cannot be made.
bool CreateFolder(const std::string& path);
// Removes an empty folder. False when it is not empty, is missing or cannot be removed.
bool RemoveFolder(const std::string& path);

// Last-write times, in the local time of this machine's present time zone.
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The present time of this machine, in its present time zone.
LocalTime CurrentLocalTime();

// `name` in upper case, as Windows compares file names: two names of one file give the same text.
std::string FoldCase(const std::string& name);

// The last-write time of `path`, read through the file opened for reading with read sharing. A file that
// cannot be opened (missing, a folder, held open for writing by another program) gives the zero file time
// (the start of 1601) converted the same way; where that conversion fails every field is 0.
LocalTime LastWriteTimeOf(const std::string& path);

// The last-write time of `path` as a folder listing reports it (ListFolder), in local time, cut to whole
// seconds and counted from 1 January 1970 00:00:00 local time; 0 when the name is missing.
int64_t ListedLastWriteSeconds(const std::string& path);

// Sets the last-write time of the file `path` to `seconds` counted as ListedLastWriteSeconds counts.
// False when the file cannot be opened for writing or the time not set.
bool SetLastWriteSeconds(const std::string& path, int64_t seconds);

// One name found by a folder listing.
struct FolderEntry {
  std::string name;  // the long name, without the folder
  long long size = 0;
  bool is_folder = false;
  int64_t last_write_seconds = 0;  // as ListedLastWriteSeconds counts
};

// The names matching `pattern` (a folder and a wildcard, such as ".\\save\\*.d2s"), in the order
// Windows lists them. A pattern that matches nothing, or whose folder is missing, gives no entry.
std::vector<FolderEntry> ListFolder(const std::string& pattern);

// How a file is opened. The first three let other programs read the file while it is open, and nothing
// more. A read-only file opens only for reading.
enum class OpenMode {
  kRead,    // an existing file, for reading
  kUpdate,  // for reading and writing; created empty when missing, never truncated
  kCreate,  // for writing; created, or emptied when it exists (a second try truncates an existing file)
  kLook,    // an existing file, for reading, letting other programs read, write, rename and delete it
            // meanwhile: a look that never stands in the way of the game saving it
};

// An open file with buffered reading and writing. A file is either read or written, not both. After a
// failed open, reads give no line and 0 bytes, and writes do nothing.
class File {
 public:
  File(const std::string& path, OpenMode mode);
  ~File();  // closes, writing out what is buffered
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }

  // The next byte (0 to 255), or -1 at the end of the file; Peek does not take it.
  int Peek();
  int Get();
  // The next line, split as ReadLine of text.h splits lines; false at the end of the file.
  bool ReadLine(std::string& line);
  // The next byte; a byte past the end reads 0.
  unsigned char ReadByte();
  // Appends the rest of the file to `bytes`, a buffer at a time; false, with what was read appended, where
  // `bytes` would grow past `most` bytes.
  bool ReadRest(std::string& bytes, size_t most);
  // Reads up to `count` bytes into `into`, fewer only at the end of the file; returns how many it read.
  size_t Read(char* into, size_t count);
  // Reads on from `offset` bytes after the file's start. False for a file not open for reading.
  bool SeekTo(uint64_t offset);

  // Writes bytes, or a line followed by CR LF. The buffer is written out whenever it fills, and at Close.
  void Write(std::string_view bytes);
  void WriteLine(std::string_view line);

  // Writes out the buffer and closes the file. False when the open, or any write, failed, and when the
  // file has been closed already.
  bool Close();

 private:
  bool FillBuffer();
  void Flush();

  static constexpr size_t kBufferSize = 4096;
  void* handle_ = nullptr;
  char buffer_[kBufferSize];
  size_t used_ = 0;       // bytes in the buffer: read but not taken, or written but not yet out
  size_t next_ = 0;       // the next byte to hand out when reading
  bool writing_ = false;  // the buffer holds bytes to write rather than bytes read
  bool write_failed_ = false;
};

// The file version in the version resource of the program `path` (its VS_FIXEDFILEINFO: major, minor,
// patch, build), read as data: the program is not run, and nothing is written. None where the file holds
// no version resource or cannot be read.
struct ProgramVersion {
  int major = 0, minor = 0, patch = 0, build = 0;
};
std::optional<ProgramVersion> ProgramVersionOf(const std::string& path);

// ---- The command line ----

// This process's command line, program name first, as Windows hands it over.
std::string ProcessCommandLine();

// ---- Message boxes ----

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

// ---- The top-level windows of the desktop ----

// The titles of the visible, non-tool top-level windows of every program, in Z order from the top
// (FindWindowA, then GetWindow with GW_HWNDNEXT). A window with an empty title is passed over, so no title
// listed is empty. A title is read into 256 bytes, so a longer one is cut to its first 255 bytes. A window
// destroyed while the walk stands on it ends the list there. Each call is a walk of its own from the top.
std::vector<std::string> VisibleWindowTitles();

// ---- The tool windows ----

// The kinds of control a tool window holds. Every control is a child with its id, the stock GUI font and
// no extended style; frames, check boxes, texts and push buttons each start a group of their own.
enum class ControlKind {
  kFrame,             // a group box: a border with a caption
  kFirstRadioButton,  // an auto radio button that starts a group of them, in the tab order
  kRadioButton,       // an auto radio button in the group of the one before, in the tab order
  kCheckBox,          // an auto check box, in the tab order
  kPushButton,        // in the tab order
  kText,              // a left-aligned static text
  kList,              // a list box with a border and a vertical scroll bar, in the tab order, whose rows may
                      // hold columns separated by tabs (SetListColumns); a choice in it is an event
};

struct ControlSpec {
  int id;
  ControlKind kind;
  int x, y, width, height;  // in client coordinates at 96 DPI (see ToolWindow::Create)
  const char* caption;
};

// Whether every control's id is its place in `controls`, as the tool windows number their controls.
constexpr bool IdsFollowCreationOrder(std::span<const ControlSpec> controls) {
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].id != static_cast<int>(i)) return false;
  }
  return true;
}

struct WindowSpec {
  const char* title;
  int client_width, client_height;  // at 96 DPI; the outer size follows from these and the style
  int x, y;                         // the outer top-left corner on the screen, not centred; moved up
                                    // and left only as far as the screen's work area needs
  bool sizable;                     // a sizing border; neither kind has a minimize or maximize box
};

// A top-level window of a tool, with its controls, driven by a blocking event loop. Tab and Shift+Tab
// move the focus along a fixed list of controls, passing over those disabled or hidden, with wrap-around;
// with no control focused, Tab goes to the first and Shift+Tab to the last. Nothing else of a dialog's
// keyboard handling is there: other keys go to the focused control.
class ToolWindow {
 public:
  ToolWindow() = default;
  ~ToolWindow();  // destroys the window
  ToolWindow(const ToolWindow&) = delete;
  ToolWindow& operator=(const ToolWindow&) = delete;

  // Creates the window hidden, then `controls` in order, then shows it. At a screen DPI other than 96 the
  // client size and every control's place and size are scaled by DPI/96, rounded as MulDiv rounds, so that
  // every caption fits in the stock GUI font, which grows with the DPI; the window's corner is not scaled.
  // Tab and Shift+Tab walk the ids of `tab_order`, which the window keeps using, so it must live as long as
  // the window (a table of the program's). False when the window cannot be created.
  bool Create(const WindowSpec& window, std::span<const ControlSpec> controls, std::span<const int> tab_order);

  void SetChecked(int id, bool checked);
  bool IsChecked(int id) const;

  // A list box's rows: `rows` in their order, none chosen.
  void SetListRows(int id, const std::vector<std::string>& rows);
  // Where a list box's columns start, in quarters of the average width of a character of its font (which
  // grows with the DPI); to be set once, before the rows.
  void SetListColumns(int id, std::span<const int> quarter_characters);
  // The row chosen in a list box, from 0; -1 when none is.
  int ChosenRow(int id) const;
  // Chooses row `row` of a list box (-1: none), and shows it.
  void ChooseRow(int id, int row);

  // What the player did: pressed or clicked a control (its id), or asked to close the window (close box,
  // Alt+F4, Close in the system menu). Close requests do not destroy the window.
  struct Event {
    enum Kind { kCommand, kClose } kind;
    int id;
  };
  // The next event, waiting for one when none has come yet. Events that came while the program was busy
  // (even before the first wait) are handed out in order. An event ends the wait at once however it came:
  // by the mouse, the keyboard, or a message another program sent (an assistive tool's BM_CLICK).
  Event WaitForEvent();

 private:
  friend struct ToolWindowProcedure;  // the window procedure, in the Win32 layer
  void* window_ = nullptr;
  void* accelerators_ = nullptr;
  std::span<const int> tab_order_;
  std::vector<Event> events_;  // come, not yet handed out
};

// ---- Processes ----

// A started process, held until it is destroyed.
class Process {
 public:
  Process() = default;
  explicit Process(void* handle) : handle_(handle) {}
  ~Process();
  Process(Process&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return handle_ != nullptr; }
  // Waits until the process has ended, or `milliseconds` at most; true once it has ended, and at once
  // when none was started.
  bool WaitForExit(unsigned milliseconds = kForever);
  static constexpr unsigned kForever = 0xFFFFFFFF;

 private:
  void* handle_ = nullptr;
};

// ---- One process at a time ----

// A lock that one process of the user's session holds at a time, named after this process's current
// folder (the mod folder) and `purpose`, so that processes in two folders never wait on each other. Take
// waits as long as another process holds it; a process that ends, however it ends, lets it go.
class FolderLock {
 public:
  explicit FolderLock(const std::string& purpose);
  ~FolderLock();  // lets it go
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  void Take();  // at once when held already
  // Takes it only when no other process holds it now: false, without waiting, when one does.
  bool TryTake();
  void Release();  // lets it go; nothing when not held
  bool Held() const { return held_; }

 private:
  void* mutex_ = nullptr;
  bool held_ = false;
};

// Starts `command_line` with CreateProcessA in `directory`, shown normally, inheriting no handle.
Process StartProcess(const std::string& command_line, const std::string& directory);
// Opens `file` with `parameters` in `directory` through the shell (ShellExecuteExA, verb "Open").
Process StartWithShell(const std::string& file, const std::string& parameters, const std::string& directory);

}  // namespace platform
