/*
 * Keeps strings with optional objects, each entry owning its object or only referring to one. When
 * sorted, Find binary-searches and AddEntry inserts at the found place under the duplicates rule;
 * unsorted lists search linearly and append.
 */
#include "platform/core/StringList.h"

#include <algorithm>

namespace platform {

// Checked access that Delete also uses; an index outside 0 to Count()-1 raises EStringListError.
const StringList::Entry& StringList::At(int index) const {
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    return FEntries[static_cast<std::size_t>(index)];
}

int StringList::AddObject(const std::string& string, std::unique_ptr<Object> owned) {
    // The pointer is taken before the move, so the entry refers to the object it owns.
    Object* object = owned.get();
    return AddEntry(string, std::move(owned), object);
}

int StringList::AddEntry(const std::string& string, std::unique_ptr<Object> owned, Object* object) {
    int index = Count();
    // Unsorted lists skip the search and append at Count(); sorted ones insert at the lower-bound
    // place, so an accepted duplicate lands before its equals.
    if (FSorted && Find(string, index)) {
        // The existing entry's index comes back, and an owned object passed in is destroyed on
        // return.
        if (FDuplicates == Duplicates::Ignore) return index;
        if (FDuplicates == Duplicates::Error)
            throw EStringListError("String list does not allow duplicates");
    }
    InsertEntry(index, Entry{string, std::move(owned), object});
    return index;
}

void StringList::InsertEntry(int index, Entry entry) {
    FEntries.insert(FEntries.begin() + index, std::move(entry));
}

void StringList::Insert(int index, const std::string& string) {
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    if (index < 0 || index > Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    InsertEntry(index, Entry{string, nullptr, nullptr});
}

void StringList::Delete(int index) {
    // Called only for its bounds check.
    At(index);
    FEntries.erase(FEntries.begin() + index);
}

void StringList::Clear() {
    for (Entry& entry : FEntries) entry.Owned.reset();
    FEntries.clear();
}

bool StringList::Find(const std::string& string, int& index) const {
    if (!FSorted) {
        index = IndexOf(string);
        if (index >= 0) return true;
        index = Count();
        return false;
    }
    const auto place = std::lower_bound(
        FEntries.begin(), FEntries.end(), string,
        [](const Entry& entry, const std::string& key) { return entry.String < key; });
    index = static_cast<int>(place - FEntries.begin());
    return place != FEntries.end() && place->String == string;
}

int StringList::IndexOf(const std::string& string) const {
    if (FSorted) {
        int index;
        return Find(string, index) ? index : -1;
    }
    const auto found = std::find_if(FEntries.begin(), FEntries.end(),
                                    [&](const Entry& entry) { return entry.String == string; });
    return found == FEntries.end() ? -1 : static_cast<int>(found - FEntries.begin());
}

void StringList::SetSorted(bool sorted) {
    // Sorts only when switching on; stable_sort keeps equal strings in their present order, and
    // switching off leaves the order as is.
    if (sorted && !FSorted)
        std::stable_sort(FEntries.begin(), FEntries.end(),
                         [](const Entry& a, const Entry& b) { return a.String < b.String; });
    FSorted = sorted;
}

void StringList::ReplaceObject(const Object* from, Object* to) {
    // Only entries that merely refer to from are redirected; an entry owning from keeps it.
    for (Entry& entry : FEntries)
        if (entry.Referred == from && !entry.Owned) entry.Referred = to;
}

}  // namespace platform
