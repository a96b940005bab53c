/*
 * Converts between PairEntry values and fixed-size records. Each field is a length byte followed
 * by its full capacity, and the six letters in kLetters are swapped between code pages byte by
 * byte. ReadStartList checks the file's size against the table limit, reads the whole file from
 * its start in one read, and decodes it record by record.
 */
#include "StartListFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "platform/core/Streams.h"

namespace startlist {
namespace {

// Å Æ Ø å æ ø: Windows-1252 code, DOS code.
constexpr std::array<std::pair<unsigned char, unsigned char>, 6> kLetters = {
    {{0xC5, 0x8F}, {0xC6, 0x92}, {0xD8, 0x9D}, {0xE5, 0x86}, {0xE6, 0x91}, {0xF8, 0x9B}}};

// Each byte is looked up in the column for its source code page and replaced from the other
// column; any other byte is left as it is.
void Map(std::string& text, bool toDos) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        for (const auto& [window, dos] : kLetters) {
            if (byte == (toDos ? window : dos)) {
                c = static_cast<char>(toDos ? dos : window);
                break;
            }
        }
    }
}

std::string ReadField(const std::uint8_t* field, int capacity) {
    // A length byte beyond the capacity is cut to it, so a length of 55 in the name field reads 40
    // bytes.
    const int length = std::min<int>(field[0], capacity);
    std::string text(reinterpret_cast<const char*>(field + 1), static_cast<std::size_t>(length));
    ToWindowLetters(text);
    return text;
}

// The text is taken by value, so the code-page conversion leaves the caller's entry unchanged. The
// whole field is zeroed before the copy.
void WriteField(std::string text, int capacity, std::uint8_t* field) {
    ToDosLetters(text);
    const std::size_t length =
        std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity));
    field[0] = static_cast<std::uint8_t>(length);
    std::memset(field + 1, 0, static_cast<std::size_t>(capacity));
    std::memcpy(field + 1, text.data(), length);
}

}  // namespace

void ToDosLetters(std::string& text) { Map(text, true); }
void ToWindowLetters(std::string& text) { Map(text, false); }

PairEntry DecodeRecord(const std::uint8_t* record) {
    // The club field starts after the name's length byte and 40 bytes, at offset 41, and 41 + 21 =
    // 62 fills the record.
    return {ReadField(record, kNameCapacity), ReadField(record + 1 + kNameCapacity, kClubCapacity)};
}

void EncodeRecord(const PairEntry& entry, std::uint8_t* record) {
    WriteField(entry.Name, kNameCapacity, record);
    WriteField(entry.Club, kClubCapacity, record + 1 + kNameCapacity);
}

std::vector<PairEntry> ReadStartList(platform::Stream& file, const std::string& fileName) {
    // Integer division drops a partial table: a 186-byte file holds three records but gives 1
    // table, so only two entries are read.
    const std::int64_t tables = file.Size() / kTableSize;
    if (tables > kMaxFileTables)
        throw platform::EFOpenError("\"" + platform::FileNameText(fileName) +
                                    "\" holds more than " + platform::IntToStr(kMaxFileTables) +
                                    " tables and is no start list");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(tables * kTableSize));
    // Seeking to 0 reads from the start whatever the stream's current position.
    file.Seek(0);
    // A short read means the file shrank after Size was taken.
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        throw platform::EInOutError("\"" + platform::FileNameText(fileName) +
                                    "\" changed while it was read");
    std::vector<PairEntry> entries;
    entries.reserve(bytes.size() / kRecordSize);
    for (std::size_t at = 0; at < bytes.size(); at += kRecordSize)
        entries.push_back(DecodeRecord(bytes.data() + at));
    return entries;
}

}  // namespace startlist
