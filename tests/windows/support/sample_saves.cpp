// Save files for the tests of the save restore.
#include "sample_saves.h"

#include <gtest/gtest.h>

#include "caller_trace.h"
#include "save_names.h"
#include "save_sets.h"

using namespace std::string_literals;

// Builds character and stash files in memory as a signature or header followed by a repeated fill
// byte, and writes them with fixed times into a save folder and its backups. LayCrashedAlice
// combines these into one ready scene.
std::string Character(char fill, size_t body) {
  std::string bytes = "\x55\xAA\x55\xAA\x60\0\0\0"s + std::string(8, '\0') + std::string(body, fill);
  auto put = [&](size_t offset, uint32_t value) {
    // Lowest byte first: a length of 1016 (0x3F8) is stored as F8 03 00 00.
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
  };
  put(8, static_cast<uint32_t>(bytes.size()));
  // Computed last, over bytes that already hold the length, while the checksum's own four bytes
  // are still zero.
  put(12, CharacterChecksum(bytes));
  return bytes;
}

namespace {

// One empty page, as PlugY writes it: "ST", its flags, its name (`fill` repeated out to `size` bytes for the
// page, at least 11), a zero byte, "JM" and an item count of 0.
std::string EmptyPage(char fill, size_t size) { return "ST\0\0\0\0"s + std::string(size - 11, fill) + "\0JM\0\0"s; }

}  // namespace

// The stash files are sound as PlugY reads them: a header, a page count of 1 and one empty page whose name
// fills the file out to its size.
std::string PersonalStash(char fill, size_t body) {
  return "CSTM01"s + "\0\0\0\0\1\0\0\0"s + EmptyPage(fill, body - 8);
}

std::string SharedStash(char fill, size_t body) {
  return "SSS\0"
         "02"s +
         "\0\0\0\0\1\0\0\0"s + EmptyPage(fill, body - 8);
}

std::string SoundSave(const std::string& name, const std::string& label) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char byte : label) hash = (hash ^ byte) * 16777619u;
  std::string field(4, '\0');
  for (size_t i = 0; i < 4; ++i) field[i] = static_cast<char>(hash >> (8 * i));
  if (EndsWithFolded(name, kPersonalStashExtension)) return "CSTM01" + field + std::string(4, '\0');
  if (EndsWithFolded(name, kSharedStashExtension))
    return "SSS\0"s
           "02" +
           field + std::string(4, '\0');
  std::string bytes = "\x55\xAA\x55\xAA\x60\0\0\0"s + std::string(8, '\0') + label;
  auto put = [&](size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
  };
  put(8, static_cast<uint32_t>(bytes.size()));
  put(12, CharacterChecksum(bytes));
  return bytes;
}

void LaySave(const std::string& path, const std::string& bytes, Moment when, std::source_location where) {
  CallerTrace trace(where);
  // A failed ASSERT leaves only this function; the caller goes on to its next file.
  ASSERT_TRUE(WriteBytes(path, bytes)) << path;
  ASSERT_TRUE(SetLocalWriteTime(path, 2026, 11, when.day, when.hour, when.minute, when.second)) << path;
}

SaveFolders::SaveFolders(const std::string& mod) : mod(mod) {
  CreateDirectoryA((mod + "save").c_str(), nullptr);
  CreateDirectoryA((mod + "save\\backup").c_str(), nullptr);
}

void LayCrashedAlice(const SaveFolders& saves) {
  LaySave(saves.Save("Alice.d2s"), std::string(8192, '\0'), {20, 21, 30, 5});
  LaySave(saves.Save("Alice.d2x"), std::string(1024, '\0'), {20, 21, 30, 5});
  LaySave(saves.Backup("Alice.d2s"), std::string(8192, '\0'), {20, 21, 30, 5});
  LaySave(saves.Backup("Alice.d2x"), std::string(1024, '\0'), {20, 21, 30, 5});
  // The fill letter tells the generations apart: 'p' here, 'o' in the older one.
  LaySave(saves.Backup("Alice.d2s.000"), Character('p', 1000), {20, 20, 0, 0});
  LaySave(saves.Backup("Alice.d2x.000"), PersonalStash('p', 500), {20, 20, 0, 1});
  LaySave(saves.Backup("Alice.d2s.001"), Character('o', 900), {19, 22, 15, 10});
  LaySave(saves.Backup("Alice.d2x.001"), PersonalStash('o', 400), {19, 22, 15, 10});
  LaySave(saves.Save("Bob.d2s"), Character('b', 700), {17, 10, 0, 0});
  LaySave(saves.Backup("Bob.d2s"), Character('b', 700), {17, 10, 0, 0});
}
