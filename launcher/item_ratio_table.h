// The item-ratio table the launcher carries for the game: 662 entries of two hexadecimal digits, each
// giving one byte of the game's item-ratio file, then the entry "end". Every entry, "end" included,
// ends in a zero byte: 662 * 3 + 4 = 1990 bytes. It is made at build time from itemratio.txt beside the
// launcher's sources, the exact bytes the game reads; a maintainer changes the data by replacing that file.
#pragma once

extern const char ItemRatioTable[1990];
