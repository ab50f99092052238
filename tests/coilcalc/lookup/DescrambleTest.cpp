// The scrambled line form: reading it back, and writing it.
#include "coilcalc/Descramble.h"

#include <gtest/gtest.h>

#include <random>

namespace zrv {
namespace {

TEST(DescrambleTest, TenByteLineShiftsByEleven) {
    // Length 10: k = 10 mod 128 + 1 = 11.
    const int stored[] = {128 + 'A', 2, 120, 15, 5, 'x' + 11, 'y' + 11, 'z' + 11, '\t' + 11, '1' + 11};
    std::string line;
    for (int b : stored) line += static_cast<char>(b);
    Descramble(line);
    EXPECT_EQ(line[0], 'A');
    EXPECT_EQ(line[1], 2);     // 2 + 11 = 13: kept
    EXPECT_EQ(line[2], 109);   // 120 - 11
    EXPECT_EQ(line[3], 15);    // 15 + 11 = 26: kept
    EXPECT_EQ(static_cast<unsigned char>(line[4]), 250);  // 5 - 11 wraps
    EXPECT_EQ(line.substr(5), "xyz\t1");
}

TEST(DescrambleTest, PlainLinesAreLeftAlone) {
    for (std::string line : {std::string(), std::string("A\t\x80\xFF"), std::string(1, '\x7F')}) {
        const std::string before = line;
        Descramble(line);
        EXPECT_EQ(line, before);
    }
}

TEST(ScrambleTest, RoundTripsEveryLineItAccepts) {
    std::mt19937 random(7);
    std::string stored;
    int accepted = 0;
    for (int length = 1; length <= 300; ++length) {
        std::string plain(static_cast<size_t>(length), '\0');
        plain[0] = static_cast<char>('A' + length % 26);
        for (int i = 1; i < length; ++i) plain[i] = static_cast<char>(random() % 256);
        if (!Scramble(plain, stored)) continue;
        ++accepted;
        ASSERT_GE(static_cast<unsigned char>(stored[0]), 128);
        // No line or file end; a line feed is data inside a scrambled line.
        for (char b : stored) ASSERT_TRUE(b != '\r' && b != '\x1A');
        std::string back = stored;
        Descramble(back);
        ASSERT_EQ(back, plain) << "length " << length;
    }
    EXPECT_GT(accepted, 0);
}

TEST(ScrambleTest, RefusesLinesWithoutAFaithfulForm) {
    std::string stored;
    EXPECT_FALSE(Scramble("", stored));
    EXPECT_FALSE(Scramble("\x80" "abc", stored));  // first byte must be below 128
    // Length 10, k = 11: 247 would be stored as 2, which reads back as 2.
    EXPECT_FALSE(Scramble(std::string("A\xF7") + "bcdefgh" + "i", stored));
    // Plain text of table lines scrambles.
    EXPECT_TRUE(Scramble("R407C\t0.1\t0.02\t0\t0", stored));
}

TEST(ScrambleTest, TabOfA128ByteLineIsStoredAsALineFeed) {
    // Length 128: k = 128 mod 128 + 1 = 1, so the tab (9) is stored as 10
    // and each 'b' (98) as 99; the first byte 'A' (65) as 65 + 128.
    const std::string plain = "A\t" + std::string(126, 'b');
    std::string stored;
    ASSERT_TRUE(Scramble(plain, stored));
    EXPECT_EQ(stored, "\xC1\n" + std::string(126, 'c'));
    std::string back = stored;
    Descramble(back);
    EXPECT_EQ(back, plain);
}

}  // namespace
}  // namespace zrv
