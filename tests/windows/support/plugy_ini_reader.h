// PlugY.ini as PlugY itself reads it, for the tests to check what the game will do with the file the
// launcher leaves. Portable: no Windows in sight, so the native tests use it too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value PlugY takes for `key` in `section` from the bytes of its PlugY.ini, or nothing where it finds
// none (and takes the key from its other files or its default). PlugY's own reader, not the Windows
// profile calls:
// - the file is one C string: it ends at the first NUL byte;
// - the section is the first "[" `section` "]" anywhere in it, in any letter case, even inside a longer
//   line or a ";" line, and ends at the next CR LF followed by "[";
// - the key is found only as CR LF, `key` as written, "=": the first such place after the section's start,
//   and only before the section's end (so never in a file of LF-only lines, nor as "Key = value" or after
//   a blank);
// - the value runs to CR, LF or the end, untrimmed; an empty value is a value.
// Values of 1,024 bytes or more, which PlugY cuts, are given whole.
std::optional<std::string> PlugYIniValue(std::string_view file, std::string_view section, std::string_view key);
