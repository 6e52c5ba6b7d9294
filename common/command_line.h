// Reads the parameters of a Windows command line one at a time, as the launcher has always split them.
#pragma once

#include <string>

class CommandLineReader {
 public:
  // Takes the whole command line, program name first, and skips the program name (quoted or not). The
  // reader keeps its own copy, so the text handed over may be a temporary.
  explicit CommandLineReader(std::string command_line);

  // The next parameter, or the empty text when none is left. Parameters are separated by one or more
  // spaces; a tab is part of a parameter. A parameter that begins with a double quote runs to the next
  // double quote (or the end of the line) and is returned without the quotes, so "" gives the empty
  // text, which callers take as the end. A quote inside an unquoted parameter is kept as it stands.
  std::string Next();

 private:
  std::string line_;
  size_t pos_ = 0;
};
