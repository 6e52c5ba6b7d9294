// Byte-string helpers and the line splitter.
#include "text.h"

std::string DecimalText(long long value) {
  // Built from the last digit back; unsigned arithmetic keeps the most negative value exact.
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits.insert(digits.begin(), '-');
  return digits;
}

std::string TwoDigitText(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  MemoryBytes source(bytes);
  std::vector<std::string> lines;
  std::string line;
  while (ReadLine(source, line)) lines.push_back(line);
  return lines;
}
