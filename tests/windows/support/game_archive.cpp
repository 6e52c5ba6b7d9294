// The tests' archives, written from the format's description.
#include "game_archive.h"

namespace {

// Builds a small MPQ archive in memory. ArchiveOf fills crypt_table first, since HashString and
// EncryptBlock both read it and it is all zeros until then. It enters each name in the hash table
// with the index of its block entry, encrypts both tables under keys hashed from their names, and
// appends everything as little-endian bytes; ArchiveBytes then pads the header out to the tables.
uint32_t crypt_table[0x500];

void MakeCryptTable() {
  uint32_t seed = 0x00100001;
  for (uint32_t index = 0; index < 0x100; ++index) {
    for (uint32_t at = index, i = 0; i < 5; ++i, at += 0x100) {
      seed = (seed * 125 + 3) % 0x2AAAAB;
      uint32_t high = (seed & 0xFFFF) << 0x10;
      seed = (seed * 125 + 3) % 0x2AAAAB;
      crypt_table[at] = high | (seed & 0xFFFF);
    }
  }
}

uint32_t HashString(const std::string& name, uint32_t type) {
  uint32_t seed1 = 0x7FED7FED, seed2 = 0xEEEEEEEE;
  for (char c : name) {
    uint32_t ch = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    seed1 = crypt_table[(type << 8) + ch] ^ (seed1 + seed2);
    seed2 = ch + seed1 + seed2 + (seed2 << 5) + 3;
  }
  return seed1;
}

// `seed` takes in each plain word, so a word's encryption depends on those before it: a table has
// to go through whole, from its first word, in one call.
void EncryptBlock(std::vector<uint32_t>& data, uint32_t key) {
  uint32_t seed = 0xEEEEEEEE;
  for (uint32_t& word : data) {
    seed += crypt_table[0x400 + (key & 0xFF)];
    uint32_t plain = word;
    word = plain ^ (key + seed);
    key = ((~key << 0x15) + 0x11111111) | (key >> 0x0B);
    seed = plain + seed + (seed << 5) + 3;
  }
}

void Append(std::string& bytes, uint32_t value, int size = 4) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

GameArchive ArchiveOf(const std::vector<std::string>& files, uint64_t tables_at, uint32_t entries, uint16_t format) {
  MakeCryptTable();
  // Every entry never used: all its bits set.
  std::vector<uint32_t> hashes(entries * 4, 0xFFFFFFFF), blocks;
  for (uint32_t block = 0; block < files.size(); ++block) {
    // The mask stands for a modulo because `entries` is a power of two: with 16 entries a hash of
    // 0x2F starts at 15, and when that entry is taken the search wraps to 0.
    uint32_t at = HashString(files[block], 0) & (entries - 1);
    while (hashes[at * 4 + 3] != 0xFFFFFFFF) at = (at + 1) & (entries - 1);
    hashes[at * 4] = HashString(files[block], 1);
    hashes[at * 4 + 1] = HashString(files[block], 2);
    hashes[at * 4 + 2] = 0;  // neutral language, any platform
    hashes[at * 4 + 3] = block;
    // An empty file that exists, at the tables' start.
    for (uint32_t word : {static_cast<uint32_t>(tables_at), 0u, 0u, 0x80000000u}) blocks.push_back(word);
  }
  EncryptBlock(hashes, HashString("(hash table)", 3));
  EncryptBlock(blocks, HashString("(block table)", 3));

  GameArchive archive;
  archive.tables_at = tables_at;
  uint64_t size = tables_at + (hashes.size() + blocks.size()) * 4;
  archive.header = "MPQ\x1A";
  Append(archive.header, format == 0 ? 32 : 44);
  Append(archive.header, static_cast<uint32_t>(size));
  Append(archive.header, format, 2);
  Append(archive.header, 3, 2);  // sectors of 4 KB
  Append(archive.header, static_cast<uint32_t>(tables_at));
  // A hash entry is four words, 16 bytes: tables at 32 with 16 entries put the block table at 288.
  Append(archive.header, static_cast<uint32_t>(tables_at + entries * 16));
  Append(archive.header, entries);
  Append(archive.header, static_cast<uint32_t>(files.size()));
  if (format >= 1) {
    Append(archive.header, 0);  // no extended block table
    Append(archive.header, 0);
    Append(archive.header, static_cast<uint32_t>(tables_at >> 32), 2);
    Append(archive.header, static_cast<uint32_t>((tables_at + entries * 16) >> 32), 2);
  }
  for (uint32_t word : hashes) Append(archive.tables, word);
  for (uint32_t word : blocks) Append(archive.tables, word);
  return archive;
}

std::string ArchiveBytes(const GameArchive& archive) {
  std::string bytes = archive.header;
  // resize would also cut a longer header, so format 1, with its 44 bytes, needs `tables_at` to be
  // 44 or more.
  bytes.resize(archive.tables_at, '\0');
  return bytes + archive.tables;
}
