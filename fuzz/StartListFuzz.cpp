// Reads the input as a start list, as Duoplan opens one, and checks what every reading must
// give: two entries a table, texts within their fields, and entries that come back the same
// when written and read again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Streams.h"
#include "startlist/StartListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::MemoryStream file(std::vector<std::uint8_t>(data, data + size));
    const std::vector<startlist::PairEntry> entries = startlist::ReadStartList(file, "fuzz.NAV");
    if (entries.size() != size / startlist::kTableSize * 2) std::abort();
    std::vector<std::uint8_t> record(startlist::kRecordSize);
    for (const startlist::PairEntry& entry : entries) {
        if (entry.Name.size() > startlist::kNameCapacity ||
            entry.Club.size() > startlist::kClubCapacity)
            std::abort();
        startlist::EncodeRecord(entry, record.data());
        const startlist::PairEntry again = startlist::DecodeRecord(record.data());
        if (again.Name != entry.Name || again.Club != entry.Club) std::abort();
    }
    return 0;
}
