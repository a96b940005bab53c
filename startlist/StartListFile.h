#pragma once
// The start list on disk: one 62-byte record per pair, in pair-number order, no header.
// Each record holds the name (a length byte and 40 characters) and the club (a length byte and
// 20 characters). The six Norwegian letters are stored with their DOS codes.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Stream;
}

namespace startlist {

constexpr int kRecordSize = 62;
constexpr int kNameCapacity = 40;
constexpr int kClubCapacity = 20;
constexpr int kTableSize = 2 * kRecordSize;  // two pairs sit at each table
constexpr int kMaxTables = 99;               // what the table count takes when typed
// Past this no file is a start list: Rundeverket's table numbers go to 10 000, and so does a
// tournament's table count.
constexpr int kMaxFileTables = 10000;

struct PairEntry {
    std::string Name;  // Windows-1252
    std::string Club;
};

// Window code page to file code page and back, one byte at a time, in place.
void ToDosLetters(std::string& text);
void ToWindowLetters(std::string& text);

// A length byte beyond its field's capacity is read as the capacity: nothing outside the
// record is ever read.
PairEntry DecodeRecord(const std::uint8_t* record);
// Texts longer than their fields are cut; unused bytes are zero.
void EncodeRecord(const PairEntry& entry, std::uint8_t* record);

// The entries of a whole start list: 2 per table, the table count being the size divided by
// 124; a remainder is no record. fileName is for the messages: a file of more than
// kMaxFileTables tables raises EFOpenError, as does one that shrinks while it is read.
std::vector<PairEntry> ReadStartList(platform::Stream& file, const std::string& fileName);

}  // namespace startlist
