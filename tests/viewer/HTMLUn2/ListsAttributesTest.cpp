/*
 * Checks the viewer's small shared helpers in isolation: a list that owns and frees its entries in
 * order, attribute lookup by code, partial updates of a link and its target, counting of copied
 * characters, and string helpers for trimming, case-blind comparison and turning URLs into file
 * names. Each test builds its own objects, so none depends on another's state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HTMLUn2/Attributes.h"
#include "HTMLUn2/SelTextCount.h"
#include "HTMLUn2/StringHelpers.h"
#include "HTMLUn2/UrlTarget.h"
#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace {

// Records the order in which entries are freed.
struct Tracked {
    Tracked(std::vector<int>& freed, int id) : Freed(freed), Id(id) {}
    std::vector<int>& Freed;
    int Id;
    // Appending the id here makes the vector record the order in which entries are destroyed.
    ~Tracked() { Freed.push_back(Id); }
};

}  // namespace

TEST(FreeList, FreesItsEntriesFirstToLastWhenClearedAndWhenDestroyed) {
    std::vector<int> freed;
    {
        TFreeList<Tracked> list;
        for (int id : {1, 2, 3}) list.Add(std::make_unique<Tracked>(freed, id));
        list.Clear();
        EXPECT_EQ(freed, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(list.Count(), 0u);
        for (int id : {4, 5}) list.Add(std::make_unique<Tracked>(freed, id));
        // Extract moves entry 4 out of the list; kept is declared after the list, so at the end of
        // the block it is destroyed first and records 4, then the list's destructor frees 5.
        std::unique_ptr<Tracked> kept = list.Extract(0);
        EXPECT_EQ(kept->Id, 4);
    }
    EXPECT_EQ(freed,
              (std::vector<int>{1, 2, 3, 4, 5}));  // the extracted entry went with its new owner
}

TEST(AttributeList, FindGivesTheFirstOfACodeAndLeavesTheResultAloneWhenNone) {
    TAttributeList attributes;
    TAttribute* found = nullptr;
    EXPECT_FALSE(attributes.Find(62, found));
    attributes.Add(std::make_unique<TAttribute>(64, "pic.gif", 0));
    attributes.Add(std::make_unique<TAttribute>(62, "first.htm", 0));
    attributes.Add(std::make_unique<TAttribute>(62, "second.htm", 0));
    ASSERT_TRUE(attributes.Find(62, found));
    EXPECT_EQ(found->TextValue, "first.htm");
    TAttribute* untouched = attributes[0];
    // A failed Find must not overwrite the out pointer, so it still points at attribute 0
    // afterwards.
    EXPECT_FALSE(attributes.Find(88, untouched));
    EXPECT_EQ(untouched, attributes[0]);
}

TEST(UrlTarget, AssignReplacesOnlyTheGivenFields) {
    TUrlTarget link;
    EXPECT_TRUE(link.Url.empty());
    link.Assign("a.htm", "main");
    // std::nullopt leaves that field as it was, so only Target changes here.
    link.Assign(std::nullopt, "side");
    EXPECT_EQ(link.Url, "a.htm");
    EXPECT_EQ(link.Target, "side");
    link.Assign("b.htm", std::nullopt);
    EXPECT_EQ(link.Target, "side");
    link.Clear();
    EXPECT_EQ(link.Url + link.Target, "");
}

TEST(SelTextCount, CountsWhatCopyingGivesPlaceholdersNoneAndLineEndsTwo) {
    SelTextCount sink;
    const char text[] = {'a', 4, 'b', 2, 'c'};
    // Of the five bytes only 'a', 'b' and 'c' are counted.
    sink.AddText(text, 5);
    EXPECT_EQ(sink.Terminate(), 3);
    SelTextCount withLineEnd;
    // AddTextCR counts a CR LF after the text as two more: 3 + 2 = 5.
    AddTextCR(withLineEnd, text, 5);
    EXPECT_EQ(withLineEnd.Terminate(), 5);
}

TEST(StringHelpers, TrimAndCaseAndMinMax) {
    EXPECT_EQ(platform::Trim(" \t \t "), "");
    EXPECT_EQ(platform::Trim("\x01 pic.gif\r\n"), "pic.gif");
    // Trim drops the leading control byte, CR and LF, but keeps the byte 0xA0 at either end.
    EXPECT_EQ(platform::Trim("\xA0x\xA0"), "\xA0x\xA0");
    EXPECT_TRUE(SameAsciiIgnoringCase("Courier New", "COURIER new"));
    EXPECT_FALSE(SameAsciiIgnoringCase("\xE6", "\xC6"));  // only a to z
    EXPECT_FALSE(SameAsciiIgnoringCase("Arial", "Arial "));
    EXPECT_EQ(IntMin(-3, 2), -3);
    EXPECT_EQ(IntMax(-3, 2), 2);
}

TEST(StringHelpers, UrlToFileNameMakesLinuxNames) {
    struct Case {
        const char* Url;
        const char* Name;
    };
    const Case cases[] = {
        {"Pic.GIF", "Pic.GIF"},
        {"images\\Logo.gif", "images/Logo.gif"},
        {"file:///home/a/Pic.GIF", "/home/a/Pic.GIF"},
        {"FILE:///home/a/Pic.GIF", "/home/a/Pic.GIF"},
        {"file://server/a.htm", "server/a.htm"},
        {"Dir/Sub/Page.HTM", "Dir/Sub/Page.HTM"},
        {"a/file://b", "a/file://b"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlToFileName(c.Url), c.Name) << c.Url;
}
