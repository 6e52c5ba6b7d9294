// The platform's open file: buffered reading and writing, with the sharing each way of opening allows.
// Paths and texts are Shift_JIS byte strings, handed to and from the ANSI calls unchanged. The only
// implementation lies in win32/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct OpenFileState;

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

  bool IsOpen() const;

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
  std::unique_ptr<OpenFileState> state_;  // its handle and buffer, win32/files.cpp
};

}  // namespace platform
