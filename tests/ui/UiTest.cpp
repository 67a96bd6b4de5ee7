/*
 * Exercises layout, text, input and templates in a game held in memory. Show stores a template
 * under a name and puts its objects in the scene, where Get and the driver find them by that name
 * and an id. A test then runs a frame to lay the scene out, queues input or lets the driver press,
 * and checks boxes, drawn texts or clicks. The expected boxes rest on a screen of 1080 by 1920
 * units.
 */
#include "tests/driver/UiDriver.h"
#include "tests/support/MemoryGame.h"

#include <host/ui/Canvas.h>
#include <host/ui/Dropdown.h>
#include <host/ui/Fields.h>
#include <host/ui/PointerEvent.h>
#include <host/ui/ScrollView.h>
#include <host/ui/TextBlock.h>

#include <gmock/gmock.h>
#include <utf8cpp/utf8.h>

namespace Host::Ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Testing::UiDriver;
using Testing::UiDriverError;

// A component for the templates below. It cannot be bound without a label under the id _title,
// which the tests of scopes and of bad templates rely on, and it counts its measurings so that a
// test can tell whether a frame did any layout.
struct Cell : Widget {
    void Bind(Fields& fields) { fields.Required("_title", Title); }
    SizeHint Measure(Axis) override {
        ++Measured;
        return {};
    }

    Ref<Label> Title;
    int Measured = 0;
};

class UiTest : public testing::Test, public Testing::MemoryGame {
protected:
    // Each test also fails if Errors gives something at its end, even when its own checks passed.
    void TearDown() override { EXPECT_THAT(Errors(), testing::IsEmpty()); }

    // Get and BoxOf look only under the default name, so a test that shows a template under
    // another name has to ask the driver for its parts.
    SceneObject& Show(const std::string& body, const std::string& name = "D") {
        System->Assets[name + ".xml"] = "<Template>" + body + "</Template>";
        return Template::Load(name, {ComponentKind::Of<Cell>("Cell")}).Instantiate();
    }

    template <class T>
    static T& Get(std::string_view field) {
        return *Ref(UiDriver::Find("D", field).Get<T>());
    }
    static Box BoxOf(std::string_view field) { return Get<Rectangle>(field).ScreenBox(); }

    // Asks for the frame anew at each call and keeps its texts in drawing order, so a text that
    // was just set shows up without RunFrames.
    std::vector<DrawText> DrawnTexts() {
        std::vector<DrawText> texts;
        for (const auto& command : Engine().Frame().Commands) {
            if (const auto* text = std::get_if<DrawText>(&command.Shape)) {
                texts.push_back(*text);
            }
        }
        return texts;
    }

    // Only queues the press and the release: a test has to run a frame before it checks what they
    // did.
    void Tap(Vector2 position) {
        Engine().QueuePointer({PointerAction::Down, position});
        Engine().QueuePointer({PointerAction::Up, position});
    }

    // The driver moves the game on through this callback, so a test need not run frames after a
    // press of the driver's.
    UiDriver Player{[this] { RunFrames(); }};
    int Clicks = 0;
};

TEST_F(UiTest, RowSharesItsRoomAndHiddenChildrenTakeNone) {
    Show(R"(<Canvas layout="column"><Row padding="10" spacing="20">
              <Box id="a" width="100" height="40"/><Box id="b" width="60" height="80"/>
              <Box id="c" flexibleWidth="1" height="40"/></Row></Canvas>)");
    RunFrames();
    // Padding of 10, a up to 110, a gap, b from 130 to 190 and another gap put c at 210, and it
    // takes the rest up to 1070. The row is 100 high, b and the padding, so c with its 40 is
    // centred at 30.
    EXPECT_EQ(BoxOf("c"), (Box{210, 30, 860, 40}));
    UiDriver::Find("D", "b").SetActive(false);
    RunFrames();
    // The gap beside b goes with it: c starts at 130, and the row is now 60 high, which puts c at
    // 10.
    EXPECT_EQ(BoxOf("c"), (Box{130, 10, 940, 40}));
}

TEST_F(UiTest, TextBreaksWhereItsLanguageAllowsAndReadsTags) {
    Show(R"(<Canvas layout="column"><Text id="t" size="10" width="40"/></Canvas>)");
    // The 40 units hold four full-width characters or eight Latin letters. A full stop, a small
    // kana or a long-vowel mark may not open a line and takes the character before it along, while
    // an opening bracket may not end one. A number and a flag stay whole, and a word is split only
    // when it is wider than the line.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"あいうえ。お", {"あいう", "え。お"}},
        {"あいう「えお", {"あいう", "「えお"}},
        {"あいうキャお", {"あいう", "キャお"}},
        {"あいうカード", {"あいう", "カード"}},
        {"あい1,200", {"あい", "1,200"}},
        {"one two three", {"one two", "three"}},
        {"abcdefghij", {"abcdefgh", "ij"}},
        {"a<b>b</b></b>c", {"a", "b", "c"}},
        {"<i>a", {"<i>a"}},
        {"a\xFF\x01", {"a\uFFFD"}},
        {"🇯🇵🇯🇵🇯🇵", {"🇯🇵🇯🇵", "🇯🇵"}},
        {"あいう🇯🇵", {"あいう", "🇯🇵"}},
    };
    // A run ends at a line break and also where a tag changes the font, so the text with bold tags
    // gives three runs on one line. A closing tag too many vanishes, an unknown tag is shown as it
    // is, a malformed byte becomes U+FFFD, and a control character is dropped.
    for (const auto& [text, expected] : cases) {
        Get<Label>("t").SetText(text);
        std::vector<std::string> runs;
        for (const auto& run : DrawnTexts()) {
            runs.emplace_back(run.Text);
        }
        EXPECT_EQ(runs, expected);
    }
    // A size past the limit is cut to it and not refused, and both tags act on the same run.
    Get<Label>("t").SetText("<size=1e30><color=#DE4A4A>a");
    const auto run = DrawnTexts().at(0);
    EXPECT_EQ(run.Font.Size, MaxFontSize);
    EXPECT_EQ(run.Color, (Color{0xDE, 0x4A, 0x4A}));
}

TEST_F(UiTest, ATextIsMeasuredForEachFontAndReadingOfItsTagsEvenAfterMuchOtherText) {
    Show(R"(<Canvas layout="column"><Text size="10" text="<b>ab"/><Text size="20" text="<b>ab"/>
              <Text size="10" rich="false" text="<b>ab"/><Text size="10" text="ab"/>
              <Text id="t" size="10" bold="true" text="ab"/></Canvas>)");
    const auto drawn = [this] {
        std::vector<std::tuple<std::string, float, bool, float>> runs;
        for (const auto& run : DrawnTexts()) {
            runs.emplace_back(run.Text, run.Font.Size, run.Font.IsBold, run.Width);
        }
        return runs;
    };
    const auto before = drawn();
    ASSERT_EQ(before.size(), 5U);
    // The width of bold "ab" at size 10 is the unit: size 20 must give twice as much, and bold
    // from the attribute must give the same as bold from the tag.
    const float width = std::get<3>(before[0]);
    EXPECT_EQ(before[1], std::tuple("ab", 20.0F, true, 2 * width));
    EXPECT_EQ(std::get<0>(before[2]), "<b>ab");
    EXPECT_FALSE(std::get<2>(before[3]));
    EXPECT_EQ(before[4], std::tuple("ab", 10.0F, true, width));

    // Ten distinct texts of the greatest length crowd what is kept of the earlier ones. Whether
    // those are dropped or not, the runs must come out the same.
    for (char letter = 'a'; letter < 'k'; ++letter) {
        Get<Label>("t").SetText(std::string(MaxTextLength, letter));
        RunFrames();
    }
    Get<Label>("t").SetText("ab");
    EXPECT_EQ(drawn(), before);
}

TEST_F(UiTest, TheTextsKeptForLaterHoldNoMoreThanTheirBoundEvenWhenTheyShowNothing) {
    const auto repeated = [](std::string_view part, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) {
            text += part;
        }
        return text;
    };
    // The i-th of many distinct texts, each with its font and reading of tags.
    using Block = std::tuple<std::string, Font, bool>;
    // Each case can fill memory without showing a letter: long texts of control characters, long
    // texts of tags, empty texts in ever new sizes, and a single text that is too large to keep at
    // all.
    const std::tuple<std::string_view, int, std::function<Block(int)>> cases[] = {
        {"control characters", 1'000,
         [](int i) {
             // Its number in octal, written with control characters other than the tab and the line feed.
             std::string text(4'000, '\x01');
             // The lowest digit comes first and zero is \x01, so 10 is written as \x03\x02 and the
             // rest of the text reads as zeros. That makes each text a new one.
             for (std::size_t digit = 0; i > 0; i /= 8) {
                 text[digit++] = static_cast<char>('\x01' + i % 8);
             }
             return Block{text, {.Size = 10}, false};
         }},
        {"tags", 1'000,
         [&](int i) {
             return Block{"<size=" + std::to_string(i + 1) + ">" + repeated("<b>", 1'000), {.Size = 10}, true};
         }},
        {"nothing in new sizes", 20'000, [](int i) { return Block{"", {.Size = static_cast<float>(i + 1)}, false}; }},
        {"one text of tags past the bound", 1,
         [&](int) { return Block{repeated("</b>", 1 << 20), {.Size = 10}, true}; }},
    };
    for (const auto& [kind, count, make] : cases) {
        std::size_t most = 0;
        for (int i = 0; i < count; ++i) {
            const auto [text, font, hasTags] = make(i);
            // Making the block is what adds to the kept texts, and it dies at the end of the
            // round, so what is counted below outlives its blocks.
            const TextBlock block(text, font, hasTags, 1);
            // The largest sample counts and not the last, so a bound that is passed midway and
            // kept again later can still fail.
            if (i % 100 == 0 || i == count - 1) {
                most = std::max(most, TextBlock::HeldBytes());
            }
        }
        EXPECT_LE(most, TextBlock::MaxHeldBytes) << kind;
    }
}

TEST_F(UiTest, EveryCodePointIsLaidOutBesideAnIdeographAndBesideALetter) {
    constexpr char32_t Last = 0x10FFFF;
    // Each code point gives six characters, or ten for a surrogate's three bytes, and all fit in the longest text.
    constexpr char32_t Batch = MaxTextLength / 10;
    for (char32_t first = 0; first <= Last; first += Batch) {
        // The end is exclusive, hence the 1 that lets the last code point in.
        const char32_t end = std::min(first + Batch, Last + 1);
        std::string text;
        text.reserve(4 * MaxTextLength);
        for (char32_t code = first; code < end; ++code) {
            // Surrogates come as the malformed bytes that encode them.
            for (const char32_t character : {U'一', code, U'一', U'a', code, U'a'}) {
                // The checked append of the library throws on a surrogate, and this one encodes
                // it.
                utf8::unchecked::append(character, std::back_inserter(text));
            }
        }
        TextBlock block(text, {.Size = 10}, false, 1);
        // Two ideographs fit in 25 units at size 10, so lines break throughout the text and many
        // kinds of neighbours meet at a break.
        block.Wrap(25);
        const auto ideographs = [](std::string_view part) {
            std::size_t count = 0;
            // One byte further is inside the character just found, where UTF-8 allows no match.
            for (auto at = part.find("一"); at != std::string_view::npos; at = part.find("一", at + 1)) {
                ++count;
            }
            return count;
        };
        std::size_t shown = 0;
        for (const auto& line : block.Lines()) {
            // NextRun moves `next` past the run that it returns, which is what ends this loop.
            for (std::size_t next = line.First; next < line.End;) {
                shown += ideographs(block.NextRun(line, next).Text);
            }
        }
        // An ideograph lost or repeated at a break changes the count. The text is counted too,
        // rather than taken as two for each code point, because U+4E00 is itself the ideograph
        // sought.
        ASSERT_EQ(shown, ideographs(text)) << "from U+" << std::hex << static_cast<std::uint32_t>(first);
    }
}

TEST_F(UiTest, AFitterFollowsItsTextAndAnEndlessTextIsCut) {
    Show(R"(<Canvas><Column id="c" fit="both" padding="5"><Text id="t" size="10" text="あい"/></Column></Canvas>)");
    RunFrames();
    // Two characters of 10 and the padding make 30, centred on 1080 at 525. A line of 15 and the
    // padding make 25, centred on 1920 at 947.5.
    EXPECT_EQ(BoxOf("c"), (Box{525, 947.5, 30, 25}));
    std::string endless;
    for (int i = 0; i < 100'000; ++i) {
        endless += "<b><size=10>あ";
    }
    Get<Label>("t").SetText(endless);
    RunFrames();
    // The limit counts the characters shown, each 10 wide, and the last 10 is the padding. If the
    // tags counted as well, the column would be narrower.
    EXPECT_EQ(BoxOf("c").Width, MaxTextLength * 10 + 10);
}

TEST_F(UiTest, WhatTheHookChangesIsInTheSameFrameAndIdleFramesLayOutNothing) {
    Show(R"(<Canvas><Column id="card" anchorX="left" anchorY="top"><Component type="Cell"/>
              <Text id="_title" size="10" text="あいうえ"/></Column></Canvas>)");
    // A width of 20 breaks the text into two lines of 15, so Height has to give 30 right after
    // SetSize and the scale becomes 2. The size of 20 checked below is the label's 10 at that
    // scale, in the very frame that ran the hook.
    Canvas::BeforeDraw().Add([] {
        auto& card = Get<Rectangle>("card");
        card.SetSize(Axis::Horizontal, 20);
        card.SetScale({60 / card.Height(), 60 / card.Height()});
    });
    const auto texts = DrawnTexts();
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0].Font.Size, 20);

    const int measured = Get<Cell>("card").Measured + Graphics->MeasureCount;
    // A rotation changes how the label is drawn and not its size. The hook also runs in these
    // frames, but it sets what is already set, so nothing may be measured again.
    Get<Rectangle>("_title").SetRotation(30);
    RunFrames(3);
    EXPECT_EQ(Get<Cell>("card").Measured + Graphics->MeasureCount, measured);
}

TEST_F(UiTest, LongContentScrollsAndADragDoesNotClick) {
    Show(R"(<Canvas layout="column"><Scroll id="s"><Button id="first" height="3000"/><Button id="last" height="100"/>
            </Scroll><Button id="ok" height="120"/></Canvas>)");
    Get<Button>("first").OnClick.Add([this] { Clicks += 100; });
    Get<Button>("last").OnClick.Add([this] { ++Clicks; });
    RunFrames();
    // The content is 3100 high, so the button stays on the screen only if the scroll view shrinks
    // to what is left.
    EXPECT_NEAR(BoxOf("ok").Bottom(), 1920, 0.01);
    // Both ends of the drag lie on the first button, and a click there would add 100 to the sum
    // checked at the end.
    Engine().QueuePointer({PointerAction::Down, {50, 500}});
    Engine().QueuePointer({PointerAction::Up, {50, 300}});
    RunFrames();
    EXPECT_EQ(Get<ScrollView>("s").Offset(), 200);
    EXPECT_EQ(Player.Pressable().size(), 3U);
    // This button starts 3000 down the content, out of sight at an offset of 200, so the driver
    // has to bring it into view first.
    Player.Press("D", "last");
    EXPECT_EQ(Clicks, 1);
}

TEST_F(UiTest, TapsReachOnlyTheTopmostCanvasThatThePlayerSaw) {
    Show(R"(<Canvas><Button id="under"/></Canvas>)");
    Get<Button>("under").OnClick.Add([this] { Clicks += 100; });
    RunFrames();
    auto& top = Show(R"(<Canvas sortOrder="1" color="#0000"><Button id="ok"/></Canvas>)", "Top");
    UiDriver::Find("Top", "ok").Get<Button>()->OnClick.Add([&] {
        ++Clicks;
        top.Destroy();
    });
    // The new canvas already covers the old button, but no frame has shown it yet. The tap was not
    // meant for the one and cannot pass through to the other, so it reaches neither.
    Tap({5, 5});
    RunFrames();
    EXPECT_EQ(Clicks, 0);
    EXPECT_THAT([&] { Player.Press("D", "under"); }, ThrowsMessage<UiDriverError>(HasSubstr("hits Top/ok")));
    // Both taps come before the next frame. The first destroys the top canvas, and the second must
    // not fall through to the button below, which would add 100.
    Tap({5, 5});
    Tap({5, 5});
    RunFrames(2);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(UiTest, AListenerMayChangeTheListenersAndTheDriverRefusesWhatAPlayerCannotPress) {
    Show(R"(<Canvas layout="column"><Button id="ok" height="100"/><Button id="hidden" height="100" active="false"/>
            <Scroll height="100"><Box height="100"><Button id="clipped" offset="0 200"/></Box></Scroll></Canvas>)");
    auto& onClick = Get<Button>("ok").OnClick;
    ListenerId first = onClick.Add([&] {
        // The listener removes itself while it is being called and adds another in its place. The
        // new one waits for the next press, so the two presses give 1 and 10; called at once, it
        // would make the sum 21.
        onClick.Remove(first);
        onClick.Add([this] { Clicks += 10; });
        ++Clicks;
    });
    Player.Press("D", "ok");
    Player.Press("D", "ok");
    EXPECT_EQ(Clicks, 11);
    EXPECT_THAT([&] { Player.Press("D", "hidden"); }, ThrowsMessage<UiDriverError>(HasSubstr("is hidden")));
    // The offset puts the button below the box that the scroll view shows, so a tap at its place
    // would not reach it.
    EXPECT_THAT([&] { Player.Press("D", "clipped"); }, ThrowsMessage<UiDriverError>(HasSubstr("clipped: a tap")));
}

TEST_F(UiTest, TogglesExcludeEachOtherAndADropdownChooses) {
    Show(R"(<Canvas id="D" layout="column"><Component type="ToggleGroup"/>
              <Toggle id="a" group="D" on="true" height="100"/><Toggle id="b" group="D" height="100"/>
              <Dropdown id="d" options="x|y" height="100"><Text/></Dropdown></Canvas>)");
    std::vector<bool> changes;
    Get<Toggle>("a").OnValueChanged.Add([&](bool on) { changes.push_back(on); });
    Player.Press("D", "b");
    // The toggle is already on and stays on in its group, so the other one hears of a single
    // change.
    Player.Press("D", "b");
    EXPECT_THAT(changes, ElementsAre(false));
    EXPECT_TRUE(Get<Toggle>("b").IsOn());
    Player.Choose("D", "d", 1);
    EXPECT_EQ(UiDriver::TextOf("D", "d"), "y");
    // The list of choices is gone again: the two toggles and the dropdown itself remain.
    EXPECT_EQ(Player.Pressable().size(), 3U);
}

TEST_F(UiTest, EachUseOfAFragmentBindsItsOwnParts) {
    System->Assets["Shared.xml"] = R"(<Template><Constants big="70"/><Style name="s" size="{big}"/>
        <Fragment name="Item" title="none"><Row><Component type="Cell"/><Text id="_title" style="s" text="{title}"/>
        <Slot/></Row></Fragment></Template>)";
    Show(R"(<Include path="Shared"/><Canvas><Item id="i"/><Item id="i" title="two"><Box id="x"/></Item></Canvas>)");
    // Two items have the same id, so an index tells them apart. The first is given no title and
    // falls back on the fragment's own.
    EXPECT_EQ(UiDriver::TextOf("D", "i[0]._title"), "none");
    // Both uses hold a label named _title, and each cell must get the one of its own item.
    EXPECT_EQ(Get<Cell>("i[1]").Title->Text(), "two");
    EXPECT_EQ(Get<Label>("i[1]._title").Font().Size, 70);
    EXPECT_TRUE(UiDriver::IsShown("D", "i[1].x"));
}

TEST_F(UiTest, AFieldTakesItsIdFromTheNearestScopeThatHasIt) {
    // The cell looks below its own object first and then widens the search one ancestor at a time.
    // So its own child wins over a sibling, a sibling over a text further out, and a text in an
    // unrelated box is found only when nothing is nearer.
    const std::pair<std::string, std::string> cases[] = {
        {R"(<Box id="b"><Box id="c"><Component type="Cell"/><Text id="_title" text="own"/></Box>
              <Text id="_title" text="sibling"/></Box>)",
         "own"},
        {R"(<Text id="_title" text="outer"/>
            <Box id="b"><Box id="c"><Component type="Cell"/></Box><Text id="_title" text="sibling"/></Box>)",
         "sibling"},
        {R"(<Box><Text id="_title" text="outer"/></Box><Box id="b"><Box id="c"><Component type="Cell"/></Box></Box>)",
         "outer"},
    };
    int number = 0;
    for (const auto& [body, expected] : cases) {
        // The scenes of earlier cases are still there, so each case needs a name of its own.
        const std::string name = "Near" + std::to_string(number++);
        Show("<Canvas>" + body + "</Canvas>", name);
        EXPECT_EQ(Ref(UiDriver::Find(name, "b.c").Get<Cell>())->Title->Text(), expected) << body;
    }
}

TEST_F(UiTest, ABadTemplateNamesTheFileAndTheFieldAndLeavesNothing) {
    System->Assets["BadShared.xml"] = "<Template>\n\n<Fragment name='F'><Box style='nope'/></Fragment></Template>";
    // The second string is the file and line to be named. An inner box is reported on its own
    // line, 4, and not on its parent's, and a fault inside a fragment names the file that defines
    // the fragment and not the one that uses it.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"<Box><Component type='Cell'/></Box>", "D.xml:1", "<Cell> field '_title' is missing"},
        {"<Box colour='#FFF'/>", "D.xml:1", "<Box> field 'colour' is unknown"},
        {"\n<Box>\n\n<Box width='wide'/></Box>", "D.xml:4", "<Box> field 'width' must be a number"},
        {"<Box>", "D.xml:1", "Start-end tags mismatch"},
        {"<Include path='BadShared'/>\n<F/>", "BadShared.xml:3", "<Box> uses the style 'nope'"},
    };
    int number = 0;
    for (const auto& [body, origin, problem] : cases) {
        const std::string name = "Bad" + std::to_string(number++);
        // The cases write D for a name chosen only here. BadShared has no capital D, so the
        // replacement leaves it alone.
        EXPECT_THAT([&] { Show(body, name); },
                    ThrowsMessage<TemplateError>(HasSubstr(ReplaceAll(origin, "D", name) + ": " + problem)));
    }
    RunFrames();
    // A template that fails halfway must take back the objects that it had already made.
    EXPECT_TRUE(Scene::Roots().empty());
}

} // namespace
} // namespace Host::Ui
