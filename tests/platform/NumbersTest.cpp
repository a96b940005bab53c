/*
 * Table tests for MulDiv and StrToInt. MulDiv multiplies and then divides, rounds halves away from
 * zero, and gives -1 for a zero divisor or a result beyond int. StrToInt reads decimal, $ and 0x
 * hex, and leading spaces; it throws EConvertError naming the text, while TryStrToInt returns
 * false and leaves its output as it was.
 */
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"

using namespace platform;

TEST(MulDiv, RoundsHalvesAwayFromZero) {
    struct Case {
        int A, B, C, Expected;
    };
    // For example, 10 * 96 / 72 = 13.33 gives 13, 3 / -2 = -1.5 gives -2, and the last case's
    // product exceeds int, yet the quotient fits.
    const Case cases[] = {
        {12, 96, 72, 16},
        {10, 96, 72, 13},
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, -2, -2},
        {5, 1, 3, 2},
        {4, 1, 3, 1},
        {7, 0, 3, 0},
        {1, 1, 0, -1},
        {0x7FFFFFFF, 2, 1, -1},
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Expected) << c.A << " * " << c.B << " / " << c.C;
}

TEST(StrToInt, ReadsWhatTheConversionAccepts) {
    struct Case {
        const char* Text;
        int Value;
    };
    // "$FFFFFFFF" wraps to -1 as 32 bits, while "$100000000" needs 33 bits and is refused.
    const Case cases[] = {{"0", 0},
                          {"07", 7},
                          {"  42", 42},
                          {"-5", -5},
                          {"+5", 5},
                          {"$1F", 31},
                          {"0x10", 16},
                          {"$FFFFFFFF", -1},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1}};
    for (const Case& c : cases) EXPECT_EQ(StrToInt(c.Text), c.Value) << c.Text;
}

TEST(StrToInt, RefusesWhatIsNoNumber) {
    for (const char* text :
         {"", " ", "12 ", "1a", "-", "$", "2147483648", "$100000000", "1.5", "١"}) {
        // 99 shows whether a failed conversion touched its output.
        int value = 99;
        EXPECT_FALSE(TryStrToInt(text, value)) << text;
        EXPECT_EQ(value, 99);
        EXPECT_THROW(StrToInt(text), EConvertError) << text;
    }
}

TEST(StrToInt, NamesTheTextInItsError) {
    try {
        StrToInt("abc");
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
    }
}
