/*
 * Pins the exact texts that three JSON writers produce and what the readers accept, mend or
 * refuse. A contract lists the members of a type once, and both directions follow it: the writers
 * differ in order, escapes and dictionary form, the readers in what becomes of members that the
 * text leaves out. Malformed characters inside strings are replaced, while broken JSON raises an
 * error that names the place.
 */
#include <host/core/Text.h>
#include <host/json/Json.h>

#include <gmock/gmock.h>

namespace Host::Json {
namespace {

struct Base {
    std::int32_t Status = 200;

    // The default of 200 matters: it shows which reader keeps defaults and which one starts from
    // zero.
    static constexpr auto Contract() { return std::tuple{Member{"status", &Base::Status}}; }
};

struct Sample : Base {
    Text Name = "default";
    Text Note;
    bool First = false;
    std::int64_t Micros = 0;
    std::optional<Dictionary<std::string>> Headers;
    std::vector<std::shared_ptr<Sample>> Children;

    // The inherited members come first. An order of 1 moves "a" behind the members without an
    // order, but WriteContract alone heeds it.
    static constexpr auto Contract() {
        return std::tuple{Inherits<Base>{},
                          Member{"a", &Sample::First}.WithOrder(1),
                          Member{"name", &Sample::Name},
                          Member{"note", &Sample::Note}.OmittedWhenAbsent(),
                          Member{"Micros", &Sample::Micros},
                          Member{"headers", &Sample::Headers},
                          Member{"children", &Sample::Children}};
    }
};

Sample Read(std::string_view text, DictionaryForm form = DictionaryForm::Simple) {
    return ReadContract<Sample>(text, form);
}

TEST(JsonTest, EachWriterHasItsOwnOrderAndForms) {
    Sample sample;
    sample.Name.reset();
    sample.Headers = Dictionary<std::string>{{"z", "a/b"}, {"y", ""}};
    sample.Children = {nullptr};

    // The members are sorted by name, capitals first, so Micros stands before children, and "a"
    // comes last through its order. The absent note is left out, while the absent name is written
    // as null.
    EXPECT_EQ(WriteContract(sample), R"({"status":200,"Micros":0,"children":[null],)"
                                     R"("headers":[{"Key":"z","Value":"a\/b"},{"Key":"y","Value":""}],)"
                                     R"("name":null,"a":false})");
    // Here the order is that of the contract, the dictionary is an object and the slash has no
    // escape. WriteFields below also keeps this order but writes the absent name as an empty text.
    EXPECT_EQ(WriteGeneral(sample),
              R"({"status":200,"a":false,"name":null,"Micros":0,"headers":{"z":"a/b","y":""},"children":[null]})");
    EXPECT_THAT(WriteFields(sample), testing::StartsWith(R"({"status":200,"a":false,"name":"",)"));
}

TEST(JsonTest, TextsAreEscapedAndComeBack) {
    // The brackets in the text must not count as nesting, and the character above ASCII 127 must
    // pass through without an escape.
    const std::string text = "\"\\/\b\t\n\f\r\x1f[あ😀{";
    const auto json = WriteContract(std::vector{text, text});
    EXPECT_EQ(json, R"(["\"\\\/\b\t\n\f\r\u001f[あ😀{","\"\\\/\b\t\n\f\r\u001f[あ😀{"])");
    EXPECT_THAT(ReadFields<std::vector<std::string>>(json), testing::ElementsAre(text, text));
}

TEST(JsonTest, EveryWriterWritesAMalformedSequenceAsOneReplacementCharacter) {
    // A stray byte, a cut-off character, an overlong slash and an encoded surrogate.
    const std::string text = "a\xFF"
                             "b\xE3\x81"
                             "c\xC0\xAF"
                             "d\xED\xA0\x80"
                             "e\xF0\x9F\x98\x80";
    const std::string written = "\"a\uFFFDb\uFFFDc\uFFFDd\uFFFDe😀\"";
    EXPECT_EQ(WriteContract(text), written);
    EXPECT_EQ(WriteGeneral(std::vector{text}), "[" + written + "]");
    EXPECT_EQ(WriteFields(Dictionary<std::string>{{text, text}}), "{" + written + ":" + written + "}");
}

// JSON leaves these to the reader. Each lone surrogate and each malformed sequence reads as one U+FFFD, the rule by
// which the writer writes them, and the rest of the text reads as sent.
TEST(JsonTest, ACharacterThatIsNotUtf8CostsOnlyItselfInsideAString) {
    const std::string malformed = "a\xFF"
                                  "b\xE3\x81"
                                  "c\xC0\xAF"
                                  "d\xED\xA0\x80"
                                  "e\xE0\x80\xAF"
                                  "f\xF0\x9F\x98";
    // A high half is joined just with a low half directly behind it. In the fourth case the first
    // half meets an A and the next one another high half, so both are replaced, and the last two
    // escapes form the emoji. After an escaped backslash, ud800 is plain text.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {R"(["a\ud83db","c"])", {"a\uFFFDb", "c"}},
        {R"(["\ude00"])", {"\uFFFD"}},
        {R"(["\ude00\ud83d"])", {"\uFFFD\uFFFD"}},
        {R"(["\ud83d\u0041\ud83d\ud83d\ude00"])", {"\uFFFDA\uFFFD😀"}},
        {R"(["\ud83d\n\ud83d"])", {"\uFFFD\n\uFFFD"}},
        {R"(["\\ud800","\ud800"])", {"\\ud800", "\uFFFD"}},
        {"[\"" + malformed + "\"]", {"a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf\uFFFD"}},
        {"[\"\xE3\x81\\\"\xFF\xFE\",\"\xC2\"]", {"\uFFFD\"\uFFFD\uFFFD", "\uFFFD"}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ReadFields<std::vector<std::string>>(text), expected) << text;
    }
    // Mending while reading gives the same text as mending while writing.
    EXPECT_EQ(ReadFields<std::string>("\"" + malformed + "\""), ReadFields<std::string>(WriteContract(malformed)));

    // Replacement also works in keys and nested objects. The mended key no longer spells "name"
    // and is skipped as unknown, and the status behind it shows that the reader has kept its
    // place.
    const auto mended = Read("{\"children\":[{\"name\":\"\xF0\x9F\x98\"},{\"name\":\"b\"}],\"n\\udc00me\":1,"
                             "\"headers\":{\"\xFF\":\"\\ud83d\"},\"status\":7}");
    ASSERT_EQ(mended.Children.size(), 2);
    EXPECT_EQ(mended.Children.at(0)->Name, "\uFFFD");
    EXPECT_EQ(mended.Children.at(1)->Name, "b");
    EXPECT_EQ(mended.Headers, (Dictionary<std::string>{{"\uFFFD", "\uFFFD"}}));
    EXPECT_EQ(mended.Status, 7);
}

TEST(JsonTest, EveryTextThatJsonAllowsIsReadAndEveryOneItForbidsIsRefused) {
    // The pair dbff and dfff is the highest there is: 0x10000 + 0x3FF * 0x400 + 0x3FF = 0x10FFFF.
    // The zero byte is added as a string of length 1, since a literal would end at it.
    const std::vector<std::pair<std::string, std::vector<std::string>>> allowed = {
        {R"(["\ud83d\ude00","😀",""])", {"😀", "😀", ""}},
        {R"(["\u0000\"\\\/\b\f\n\r\t","\udbff\udfff\uFFFF"])",
         {std::string(1, '\0') + "\"\\/\b\f\n\r\t", "\U0010FFFF\uFFFF"}},
    };
    for (const auto& [text, expected] : allowed) {
        EXPECT_EQ(ReadFields<std::vector<std::string>>(text), expected) << text;
    }
    EXPECT_NO_THROW(Document(R"( {"a":[-0.5e3,true,null,{}],"":[]} )"));

    // Refusals near a character that could be mended, which must not make them readable.
    for (const std::string text : {
             R"(["\ud83"])",
             R"(["\ud83d\ud83"])",
             R"(["\x"])",
             R"(["\ud83d\x"])",
             R"(["\ud83d\u00zz"])",
             R"(["\ud83d)",
             R"(["\ud83d")",
             R"(["\ud83d" "b"])",
             R"(["\ud83d"],)",
             "[\"\x01\"]",
             "[\"\xFF\x01\"]",
             "[\"\\ud83d\t\"]",
             "[\"\\ud83d\"]\xFF",
             "[1]\xFF",
             "\xC0[]",
             "[\"\xE2\"\x82]",
             "[\"\xFF\\",
         }) {
        // The braces matter: with round brackets this statement would declare a variable called
        // text instead of reading the text.
        EXPECT_THROW(Document{text}, ReadError) << text;
    }
}

TEST(JsonTest, OnlyTheFieldReaderKeepsDefaults) {
    // The text starts with a byte order mark, which is skipped like the unknown member. The
    // contract reader sets what is missing to zero or absent, so the status is 0 and not 200.
    const auto contract = Read("\xEF\xBB\xBF{\"unknown\":[{}],\"children\":[{}]}");
    EXPECT_EQ(contract.Status, 0);
    EXPECT_EQ(contract.Name, std::nullopt);
    EXPECT_EQ(contract.Children.at(0)->Status, 0);

    EXPECT_EQ(ReadFields<Sample>("{}").Name, "default");
    EXPECT_FALSE(ReadContract<std::optional<Sample>>("null", DictionaryForm::Simple));
}

TEST(JsonTest, ReadsInTextOrderAndBothDictionaryForms) {
    const Dictionary<std::string> expected{{"b", "1"}, {"a", "2"}};
    EXPECT_EQ(Read(R"({"headers":{"b":"1","a":"2"}})").Headers, expected);
    // The second pair has its value before its key, which must make no difference.
    EXPECT_EQ(Read(R"({"headers":[{"Key":"b","Value":"1"},{"Value":"2","Key":"a"}]})", DictionaryForm::Pairs).Headers,
              expected);
    // Of two members with the same name the later one counts.
    EXPECT_EQ(Read(R"({"name":"first","name":"last"})").Name, "last");
    EXPECT_EQ(Read(R"({"Micros":9223372036854775807})").Micros, INT64_MAX);
}

TEST(JsonTest, BadInputSaysWhatAndWhere) {
    // The numbers 2147483648 and 9223372036854775808 lie one above the largest 32-bit and 64-bit
    // values. A place is given by member names without list positions, hence "children.name". The
    // empty array is refused because Read expects dictionaries as objects unless told otherwise.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"<html>", "JSON: "},
        {"null", "expected an object but found null"},
        {R"({"status":2147483648})", R"(to 2147483647 but found another number at "status")"},
        {R"({"status":1.5})", R"(another number at "status")"},
        {R"({"status":null})", R"(found null at "status")"},
        {R"({"Micros":9223372036854775808})", R"(at "Micros")"},
        {R"({"children":[{"name":7}]})", R"(expected a text but found a number at "children.name")"},
        {R"({"headers":[]})", R"(found an array at "headers")"},
        {std::string(5000, '[') + std::string(5000, ']'), "too deep"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&text = text] { Read(text); }, testing::ThrowsMessage<ReadError>(testing::HasSubstr(message)));
    }
}

} // namespace
} // namespace Host::Json
