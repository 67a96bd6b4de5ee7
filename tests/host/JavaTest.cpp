/*
 * Checks how typed calls into an in-memory Java runtime treat null and wrong types, and how a
 * proxy answers calls from that side: the caller gets an exception, while the proxy writes to the
 * log.
 */
#include "tests/support/MemoryGame.h"
#include "tests/support/MemoryJava.h"

#include <gmock/gmock.h>

namespace {

namespace Java = Host::Java;
using testing::ElementsAre;
using testing::HasSubstr;

struct JavaTest : testing::Test {
    // Built before the game, which receives this pointer.
    std::shared_ptr<Testing::MemoryJava> Runtime = std::make_shared<Testing::MemoryJava>();
    Testing::MemoryGame Game{{.Java = Runtime}};
};

TEST_F(JavaTest, NullAndMistypedResultsRaise) {
    Runtime->Define("Shelf").On("nothing", [] { return nullptr; }).On("name", [] { return "oak"; }).Set("SIZE", 3);
    const Java::Class shelf("Shelf");

    EXPECT_EQ(shelf.CallStatic<Host::Text>("name"), "oak");
    EXPECT_EQ(shelf.CallStatic<Host::Text>("nothing"), std::nullopt);
    // A plain string has no room for null, so the same result that reads as an absent Text raises
    // here.
    EXPECT_THROW(shelf.CallStatic<std::string>("nothing"), Java::JavaError);
    EXPECT_THROW(shelf.CallStatic<Java::Object>("nothing").Call("toString"), Java::JavaError);
    EXPECT_THROW(shelf.GetStatic<bool>("SIZE"), Java::JavaError);
}

TEST_F(JavaTest, AProxyLogsWhatItCannotAnswerAndNeverRaises) {
    const auto proxy = Java::NewProxy("Counter", {{"twice", [](std::int32_t number) { return 2 * number; }}});

    EXPECT_EQ(proxy.Call<std::int32_t>("twice", 21), 42);
    // One error for each of the three calls: a missing argument, a String for an int, and an
    // unknown method.
    proxy.Call("twice");
    proxy.Call("twice", "21");
    proxy.Call("thrice", 14);
    EXPECT_THAT(Game.Errors(),
                ElementsAre(HasSubstr("0 arguments"), HasSubstr("String where int"), HasSubstr("Counter.thrice")));
}

} // namespace
