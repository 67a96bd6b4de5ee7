/*
 * Checks the host library's text helpers against fixed expected values: counting and cutting by
 * UTF-16 units, formatting, taking URIs apart, percent coding, signing and making GUIDs. The tests
 * share no state.
 */
#include <host/core/Crypto.h>
#include <host/core/Format.h>
#include <host/core/Text.h>
#include <host/core/Uri.h>

#include <gmock/gmock.h>

namespace Host {
namespace {

TEST(TextTest, CountsUtf16UnitsWithoutCuttingCharacters) {
    EXPECT_EQ(Utf16Length("aあ😀"), 4U);
    // The emoji is a surrogate pair, so the units add up to 1 + 1 + 2 = 4. A cut at 3 would split
    // the pair, and the whole character is left out instead.
    EXPECT_EQ(Utf16Prefix("aあ😀", 3), "aあ");
    EXPECT_EQ(Utf16Prefix("aあ😀", 4), "aあ😀");
    EXPECT_EQ(ToUtf8(ToUtf16("aあ😀")), "aあ😀");
}

TEST(TextTest, BrokenEncodingsBecomeReplacementCharacters) {
    EXPECT_EQ(ToUtf16("a\xFF"), u"a\uFFFD");
    // Only two units are compared, so how many replacements a cut-off sequence yields stays open.
    EXPECT_EQ(ToUtf16("a\xE3\x81").substr(0, 2), u"a\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string{0xD83D, u'a', 0xDE00}), "\uFFFDa\uFFFD");
}

TEST(TextTest, FormatsEveryKindOfArgument) {
    // An argument that looks like a placeholder is not expanded again, and an absent text leaves
    // nothing between the bars.
    EXPECT_EQ(Format("{1}{0}|{2}|{3:04X}|{4}|{5}", "{a}", Text(), true, 9, 99.5, 120.0), "{a}|True|0009|99.5|120");
    EXPECT_EQ(GroupThousands(999), "999");
    EXPECT_EQ(GroupThousands(-123456), "-123,456");
    EXPECT_EQ(GroupThousands(1234567), "1,234,567");
}

TEST(TextTest, TakesUrisApart) {
    const auto uri = Uri::Parse("HTTPS://user@shop.test:8443/a/b?x=1?y#top?z").value();
    EXPECT_EQ(std::tie(uri.Scheme, uri.HostName, uri.Path, uri.Query),
              std::tuple("https", "shop.test", "/a/b", "x=1?y"));
    EXPECT_EQ(Uri::Parse("http://[::1]:80").value().HostName, "[::1]");
    EXPECT_FALSE(Uri::Parse("/back?next=a:b"));

    EXPECT_EQ(PercentEncode("a-b_c:d/e %あ\n", "/"), "a-b_c:d%2Fe%20%25%E3%81%82%0A");
    // A plus stays a plus and does not become a space. Escapes without two hex digits, %zz and %4,
    // are left as they stand.
    EXPECT_EQ(PercentDecode("a%2Bb+%E3%81%82%zz%4"), "a+b+あ%zz%4");
}

TEST(TextTest, SignsLikeRfc4231AndMakesDistinctGuids) {
    EXPECT_EQ(HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A kept signer is not used up by signing.
    HmacSha256 signer("Jefe");
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(signer.Hex("what do ya want for nothing?"),
                  "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    }
    EXPECT_EQ(HmacSha256Hex("", ""), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    EXPECT_THAT(NewGuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(NewGuid(), NewGuid());
}

} // namespace
} // namespace Host
