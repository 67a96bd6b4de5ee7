/*
 * Checks the bridge between C++ and a running Java virtual machine by calling standard JDK classes
 * through it and comparing what comes back. The fixture launches the sandboxed Java and hands it
 * to an in-memory game, so tests can also run frames, read logged errors and quit the engine.
 * Calls go both ways: C++ looks up classes and calls objects, while proxies let Java run C++
 * lambdas, often on threads of its own. Work done on another thread has to be waited for, joined
 * or given a frame before its effect is checked.
 */
#include "sandbox/java/JavaSandbox.h"
#include "tests/support/MemoryGame.h"

#include <backends/jni/JniScope.h>
#include <host/core/MainThread.h>
#include <host/core/Scene.h>
#include <host/java/Java.h>

#include <gmock/gmock.h>

#include <atomic>
#include <limits>
#include <thread>

namespace {

namespace Java = Host::Java;
using Java::Class;
using Java::Object;
using testing::ElementsAre;
using testing::HasSubstr;

// The explicit length keeps the text from ending at its embedded NUL. It counts 9 bytes for the
// three kanji, 1 for a space, 4 for the emoji, 1 for a space and 3 for a, NUL and b, 18 in all.
const std::string AwkwardText("日本語 \xF0\x9F\x8E\x81 a\0b", 18);

struct JniTest : testing::Test, Testing::MemoryGame {
    JniTest() : MemoryGame({.Java = Sandbox::LaunchJava()}) {}

    static Object NewRunnable(Host::Action<> action) {
        return Java::NewProxy("java.lang.Runnable", {{"run", std::move(action)}});
    }

    // Turns only a JavaError into text. Any other exception type passes through and fails the
    // test, so a wrong error type cannot be mistaken for a wrong message.
    static std::string ErrorOf(const Host::Action<>& work) {
        try {
            work();
        } catch (const Java::JavaError& error) {
            return error.what();
        }
        return "no error";
    }

    // AtomicReference stores a plain Object, so a primitive has to be boxed on the way in and
    // unbox to exactly T on the way out.
    template <class T>
    static T RoundTrip(const T& value) {
        return Class("java.util.concurrent.atomic.AtomicReference").New(value).template Call<T>("get");
    }
};

TEST_F(JniTest, ValuesCrossIntact) {
    EXPECT_EQ(RoundTrip(AwkwardText), AwkwardText);
    // Java counts UTF-16 units: 3 kanji, a space, 2 for the emoji's surrogate pair, a space, a,
    // NUL and b give 10.
    EXPECT_EQ(Class("java.lang.StringBuilder").New(AwkwardText).Call<std::int32_t>("length"), 10);
    // A missing text must come back missing; the next check shows that an empty one stays distinct
    // from it.
    EXPECT_EQ(RoundTrip(Host::Text()), std::nullopt);
    EXPECT_EQ(RoundTrip(Host::Text("")), "");
    EXPECT_EQ(RoundTrip(true), true);
    EXPECT_EQ(RoundTrip(std::int8_t{-7}), -7);
    EXPECT_EQ(RoundTrip(u'語'), u'語');
    EXPECT_EQ(RoundTrip(std::int16_t{-300}), -300);
    EXPECT_EQ(RoundTrip(0.25F), 0.25F);
    EXPECT_EQ(RoundTrip(0.1), 0.1);
    EXPECT_EQ(Class("java.lang.Long").GetStatic<std::int64_t>("MIN_VALUE"), std::numeric_limits<std::int64_t>::min());
}

TEST_F(JniTest, TheArgumentsChooseTheOverload) {
    const auto text = Class("java.lang.StringBuilder").New();
    text.Call("append", "a");
    // The character type must select append(char). Taken as an int, the letter would add 98 to the
    // text instead of b.
    text.Call("append", u'b');
    text.Call("append", 1);
    text.Call("append", 2.0);
    text.Call("append", false);
    EXPECT_EQ(text.Call<std::string>("toString"), "ab12.0false");

    const Class math("java.lang.Math");
    // The int is widened so that both arguments fit max(long, long); likewise the 9 below is
    // widened to a double for sqrt.
    EXPECT_EQ(math.CallStatic<std::int64_t>("max", 1, std::int64_t{2}), 2);
    EXPECT_EQ(math.CallStatic<double>("sqrt", 9), 3.0);
    // The list's own class is not public.
    EXPECT_EQ(Class("java.util.Collections").CallStatic<Object>("singletonList", "x").Call<std::int32_t>("size"), 1);
}

TEST_F(JniTest, FailuresSayWhatWentWrongAndLeaveTheBridgeUsable) {
    const Class integer("java.lang.Integer");
    EXPECT_EQ(ErrorOf([&] { integer.CallStatic("parseInt", "七"); }), "For input string: \"七\"");
    // This Java exception carries no message, so its class name serves as the error text.
    EXPECT_EQ(ErrorOf([] { Class("java.util.Stack").New().Call("pop"); }), "java.util.EmptyStackException");
    EXPECT_EQ(ErrorOf([] { Class("no.Such"); }), "There is no class no.Such");
    EXPECT_EQ(ErrorOf([&] { integer.CallStatic("parseInt", 7); }),
              "There is no java.lang.Integer.parseInt that takes [int]");
    // intValue exists, but as an instance method, so a static lookup must not find it.
    EXPECT_THAT(ErrorOf([&] { integer.CallStatic("intValue"); }), HasSubstr("There is no"));
    EXPECT_THAT(ErrorOf([&] { integer.GetStatic<bool>("value"); }), HasSubstr("There is no field"));
    // A null fits several one-argument overloads of append, and the call is refused rather than
    // one of them being picked.
    EXPECT_THAT(ErrorOf([] { Class("java.lang.StringBuilder").New().Call("append", nullptr); }),
                HasSubstr("more than one"));
    EXPECT_THAT(ErrorOf([] { Java::NewProxy("java.lang.Thread", {}); }), HasSubstr("not an interface"));
    // A Java exception left pending by one of the failures above would spoil this ordinary call.
    EXPECT_EQ(integer.CallStatic<std::int32_t>("parseInt", "7"), 7);
}

TEST_F(JniTest, JavaCallsAProxyFromItsOwnThread) {
    // The main thread's id is captured now and compared when the lambda runs, so the suffix tells
    // which thread Java used.
    const auto isElsewhere = [main = std::this_thread::get_id()](const std::string& text) {
        return text + (std::this_thread::get_id() == main ? " here" : " elsewhere");
    };
    const auto proxy = Java::NewProxy("java.util.function.Function", {{"apply", isElsewhere}});
    const auto threads = Class("java.util.concurrent.Executors").CallStatic<Object>("newCachedThreadPool");
    const auto start =
        Class("java.util.concurrent.CompletableFuture").CallStatic<Object>("completedFuture", AwkwardText);

    // The main thread blocks in get until the pool thread has run the proxy, so the proxy's call
    // must not depend on a frame being run.
    EXPECT_EQ(start.Call<Object>("thenApplyAsync", proxy, threads).Call<std::string>("get"),
              AwkwardText + " elsewhere");
    // The proxy was given no entry for equals, yet it must still answer as an ordinary Java object
    // would.
    EXPECT_TRUE(proxy.Call<bool>("equals", proxy));
}

TEST_F(JniTest, AnErrorOnTheUiThreadIsLoggedAndTheThreadGoesOn) {
    std::string thread;
    Java::RunOnUiThread([] { throw std::runtime_error("boom"); });
    // The class and the main thread's handle are obtained on the test's thread and captured,
    // because the lambda itself runs on the UI thread.
    Java::RunOnUiThread([&thread, threads = Class("java.lang.Thread"), main = Host::MainThread::Current()] {
        const auto name = threads.CallStatic<Object>("currentThread").Call<std::string>("getName");
        // Posting the name back keeps the UI thread from writing a string that the test is
        // polling.
        main.Post([&thread, name] { thread = name; });
    });

    ASSERT_TRUE(WaitUntil([&] { return !thread.empty(); }));
    EXPECT_EQ(thread, "ui");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("boom")));
}

TEST_F(JniTest, ANativeThreadSendsAnEngineMessageThroughThePlayerClass) {
    struct Inbox : Host::Component {
        bool OnMessage(std::string_view method, const std::string& text) override {
            Received.push_back(std::string(method) + ":" + text);
            return true;
        }
        std::vector<std::string> Received;
    };
    const auto& inbox = Host::Scene::Create("Inbox").Add<Inbox>();

    std::thread([player = Class(Java::PlayerClassName)] {
        player.CallStatic("sendMessage", "Inbox", "OnGift", AwkwardText);
        // The null text reaches the component as an empty string, hence the bare "OnNothing:"
        // below.
        player.CallStatic("sendMessage", "Inbox", "OnNothing", nullptr);
    }).join();
    RunFrames();

    EXPECT_THAT(inbox.Received, ElementsAre("OnGift:" + AwkwardText, "OnNothing:"));
}

TEST_F(JniTest, ProxiesKeepWorkingWhileAndAfterTheEngineIsDestroyed) {
    const auto calls = std::make_shared<std::atomic<int>>(0);
    const auto task = NewRunnable([calls, player = Class(Java::PlayerClassName)] {
        player.CallStatic("sendMessage", "Nobody", "OnNothing", "");
        // The count rises only after sendMessage has returned, so it also proves that the call
        // neither hangs nor throws once the engine is gone.
        ++*calls;
        // A periodic Java task that throws is not scheduled again. The count can therefore keep
        // growing only if this exception stops short of Java's executor.
        throw std::runtime_error("logged, if there still is a log");
    });
    const auto timer = Class("java.util.concurrent.Executors").CallStatic<Object>("newScheduledThreadPool", 1);
    const auto unit = Class("java.util.concurrent.TimeUnit").GetStatic<Object>("MICROSECONDS");
    timer.Call("scheduleWithFixedDelay", task, 0, 50, unit);
    ASSERT_TRUE(WaitUntil([&] { return *calls > 10; }));

    Quit();
    // Ten further runs after Quit are required. The loop yields instead of running frames, since
    // the game has already ended.
    for (const int atQuit = *calls; *calls < atQuit + 10;) {
        std::this_thread::yield();
    }
    timer.Call("shutdown");
    // The timeout is in the unit passed along, so 30,000,000 microseconds allow 30 seconds for a
    // run in progress to finish.
    EXPECT_TRUE(timer.Call<bool>("awaitTermination", 30'000'000, unit));
}

TEST_F(JniTest, NothingIsKeptOnEitherSideOnceItIsLetGo) {
    auto captured = std::make_shared<int>();
    const std::weak_ptr<int> capturedByProxy = captured;
    Object weak;
    {
        const auto object = Class("java.lang.Object").New();
        weak = Class("java.lang.ref.WeakReference").New(object);
        // The capture is moved out of the local pointer, so from here only the lambda and the
        // proxy's copy of it keep the integer alive.
        const auto echo = [captured = std::move(captured)](const Object& given) { return given; };
        const auto proxy = Java::NewProxy("java.util.function.Function", {{"apply", echo}});
        EXPECT_TRUE(proxy.Call<Object>("apply", object).Call<bool>("equals", object));
        EXPECT_THROW(proxy.Call("missing", object), Java::JavaError);

        Class("java.lang.System").CallStatic("gc");
        // The C++ handle is still in scope, so a collection must not take the object away.
        EXPECT_TRUE(weak.Call<Object>("get"));
    }

    // System.gc is only a request, so it is repeated until the object is collected and the proxy's
    // captured state is released too.
    EXPECT_TRUE(WaitUntil([&] {
        Class("java.lang.System").CallStatic("gc");
        NewRunnable([] {});
        return !weak.Call<Object>("get") && capturedByProxy.expired();
    }));
}

TEST(JniDeathTest, TheSandboxTurnsAJniWarningIntoAFailure) {
    // In this style the child runs the test binary afresh instead of continuing a fork of a
    // process that already has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto skipTheExceptionCheck = [] {
        Sandbox::LaunchJava();
        JavaVM* vm = nullptr;
        JNI_GetCreatedJavaVMs(&vm, 1, nullptr);
        const Backends::JniScope scope(*vm);
        const auto threads = scope->FindClass("java/lang/Thread");
        scope->CallStaticVoidMethod(threads, scope->GetStaticMethodID(threads, "yield", "()V"));
        // Nothing was thrown by yield. Making another JNI call without first checking for an
        // exception is what draws the warning that ends the process.
        scope->FindClass("java/lang/Thread");
    };
    EXPECT_DEATH(skipTheExceptionCheck(), "without checking exceptions");
}

} // namespace
