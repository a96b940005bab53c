/*
 * Exercises StringList through its public calls: sorting by byte value with a binary-search Find,
 * the duplicate policies that apply only to a sorted list, ownership of the objects attached to
 * entries, and index checks that throw EStringListError. Counted objects add one to a caller's
 * counter when destroyed, so a test can tell exactly which entries' objects the list freed.
 * StringsOf copies the entries out by index, so a whole list can be compared in one check.
 */
#include <gtest/gtest.h>

#include "platform/core/StringList.h"

using namespace platform;

namespace {

// Holds a reference to the caller's counter, so that int must outlive every Counted made with it.
struct Counted : Object {
    explicit Counted(int& freed) : Freed(freed) {}
    ~Counted() override { ++Freed; }
    int& Freed;
};

std::vector<std::string> StringsOf(const StringList& list) {
    std::vector<std::string> strings;
    for (int i = 0; i < list.Count(); ++i) strings.push_back(list.Strings(i));
    return strings;
}

}  // namespace

TEST(StringList, SortedModeKeepsByteOrderAndFindsByBinarySearch) {
    StringList list;
    list.SetSorted(true);
    // The expected order is by unsigned byte: capitals (0x41 up) come before small letters, \xC6
    // comes after all ASCII, and "A" comes before "AB" because a prefix sorts first.
    for (const char* s : {"b", "B", "a", "\xC6X", "A", "AB"}) list.Add(s);
    EXPECT_EQ(StringsOf(list), (std::vector<std::string>{"A", "AB", "B", "a", "b", "\xC6X"}));
    int index = -1;
    EXPECT_TRUE(list.Find("a", index));
    EXPECT_EQ(index, 3);
    // A miss still writes the insertion point: "aa" falls after "a" at 3, so 4. "" goes before
    // everything, giving 0, and "\xFF" after everything, giving 6, which equals Count.
    EXPECT_FALSE(list.Find("aa", index));
    EXPECT_EQ(index, 4);  // where it would go
    EXPECT_FALSE(list.Find("", index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(list.Find("\xFF", index));
    EXPECT_EQ(index, 6);
    EXPECT_EQ(list.IndexOf("B"), 2);
    EXPECT_EQ(list.IndexOf("c"), -1);
    // In sorted mode Add returns where the string landed: "AA" sorts between "A" and "AB", so 1.
    EXPECT_EQ(list.Add("AA"), 1);
}

TEST(StringList, SwitchingSortedOnSortsTheEntriesWithTheirObjects) {
    int freed = 0;
    StringList list;
    auto first = std::make_unique<Counted>(freed);
    Counted* z = first.get();
    list.AddObject("Z", std::move(first));
    list.Add("M");
    list.Add("A");
    // Before SetSorted(true) the entries stay in the order they were added, so "A" is still last.
    EXPECT_EQ(list.IndexOf("A"), 2);  // unsorted: searched from the start
    list.SetSorted(true);
    EXPECT_EQ(StringsOf(list), (std::vector<std::string>{"A", "M", "Z"}));
    // Sorting moves each object with its string: Z's object goes to index 2, and "A", added
    // without one, has nullptr.
    EXPECT_EQ(list.Objects(2), z);
    EXPECT_EQ(list.Objects(0), nullptr);
}

TEST(StringList, DuplicatesInSortedModeAreIgnoredAcceptedOrRefused) {
    int freed = 0;
    StringList ignoring;
    ignoring.SetSorted(true);
    ignoring.Add("K");
    // The default policy ignores the duplicate and returns the existing index, 0. The unique_ptr
    // passed in is still destroyed, which is why freed becomes 1.
    EXPECT_EQ(ignoring.AddObject("K", std::make_unique<Counted>(freed)), 0);
    EXPECT_EQ(ignoring.Count(), 1);
    EXPECT_EQ(freed, 1);  // the object given to own went with the refused entry

    StringList accepting;
    accepting.SetSorted(true);
    accepting.SetDuplicates(Duplicates::Accept);
    accepting.Add("K");
    accepting.Add("K");
    EXPECT_EQ(accepting.Count(), 2);

    StringList refusing;
    refusing.SetSorted(true);
    refusing.SetDuplicates(Duplicates::Error);
    refusing.Add("K");
    EXPECT_THROW(refusing.Add("K"), EStringListError);
    EXPECT_EQ(refusing.Count(), 1);

    StringList unsorted;  // duplicates are a question only for a sorted list
    unsorted.Add("K");
    unsorted.Add("K");
    EXPECT_EQ(unsorted.Count(), 2);
    int index = -1;
    // Unsorted, Find scans from the start and reports the first match. A miss sets index to Count,
    // here 2.
    EXPECT_TRUE(unsorted.Find("K", index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(unsorted.Find("L", index));
    EXPECT_EQ(index, 2);
}

TEST(StringList, FreesTheObjectsItOwnsAndNoOthers) {
    int freed = 0;
    Counted referred(freed);
    {
        StringList list;
        list.AddObject("a", std::make_unique<Counted>(freed));
        list.AddObject("b", std::make_unique<Counted>(freed));
        // This pointer overload only refers to the object: deleting its entry at 103 frees
        // nothing. `referred` itself is destroyed after the final check.
        list.AddObject("c", &referred);
        list.AddObject("d", std::make_unique<Counted>(freed));
        // Frees a's object. The entries are now b, c, d, so index 1 at 103 is c.
        list.Delete(0);
        EXPECT_EQ(freed, 1);
        list.Delete(1);  // the referred one
        EXPECT_EQ(freed, 1);
        // Frees b's and d's objects: 1 + 2 = 3.
        list.Clear();
        EXPECT_EQ(freed, 3);
        list.AddObject("e", std::make_unique<Counted>(freed));
    }
    // Destroying the list frees e's object, which makes 4.
    EXPECT_EQ(freed, 4);
}

TEST(StringList, RefusesIndexesOutOfBoundsAndInsertingIntoASortedList) {
    StringList list;
    list.Add("a");
    // Strings, Objects and Delete take only 0..Count-1. Insert(2) lies past the end of a one-entry
    // list.
    EXPECT_THROW(list.Strings(1), EStringListError);
    EXPECT_THROW(list.Objects(-1), EStringListError);
    EXPECT_THROW(list.Delete(1), EStringListError);
    EXPECT_THROW(list.Insert(2, "x"), EStringListError);
    list.Insert(0, "z");
    EXPECT_EQ(StringsOf(list), (std::vector<std::string>{"z", "a"}));
    list.SetSorted(true);
    // An insert at a chosen position could break the order, so a sorted list refuses it.
    EXPECT_THROW(list.Insert(0, "b"), EStringListError);
}
