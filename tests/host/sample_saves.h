// The real save files of tests/samples/saves, which the game and PlugY wrote, read whole.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

// The bytes of the sample save `name`; a missing sample fails the test that asked for it.
inline std::string SampleSave(const std::string& name) {
  std::ifstream file(std::string(VH_SAMPLE_SAVES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << "no sample save " << name << " in " << VH_SAMPLE_SAVES;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
