/*
 * Drives an engine on in-memory ports frame by frame and checks the order and the limits of its
 * callbacks. Components write what happens to them into a shared story, which a test compares with
 * the expected one after running frames, and logged errors and warnings are compared in the same
 * way. Web requests wait until a test answers them by their number, and the next frame delivers
 * the answer. Quit and Restart end and replace the engine within a test, which shows what outlives
 * it.
 */
#include "tests/support/MemoryGame.h"

#include <host/core/Delay.h>
#include <host/core/MainThread.h>
#include <host/core/Preferences.h>
#include <host/core/Resources.h>
#include <host/core/Scene.h>
#include <host/core/Static.h>
#include <host/net/WebOperation.h>

#include <gmock/gmock.h>

#include <thread>

namespace Host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Story = std::vector<std::string>;

/// Writes down what happens to it.
class Witness : public Component {
public:
    // Keeps a reference, so the story must outlive the component, including its last entry in
    // OnDestroy.
    explicit Witness(Story& story) : _story(story) {}

    Action<> EachFrame;

private:
    void OnCreate() override { _story.emplace_back("create"); }
    void OnStart() override { _story.emplace_back("start"); }
    void OnUpdate() override {
        // Written before the action runs, so an update whose action throws is still in the story.
        _story.emplace_back("update");
        CallIfSet(EachFrame);
    }
    void OnPause(bool paused) override { _story.emplace_back(paused ? "pause" : "resume"); }
    void OnDestroy() override { _story.emplace_back("destroy"); }
    bool OnMessage(std::string_view method, const std::string& text) override {
        if (method == "Hear") {
            _story.push_back(text);
        }
        // False means that the message was not taken: the engine then warns that there is no
        // receiver.
        return method == "Hear";
    }

    Story& _story;
};

/// Runs `Act` from the first of its callbacks that the engine makes.
class Meddler : public Component {
public:
    Action<> Act;

private:
    void OnUpdate() override { CallOnce(Act); }
    void OnPause(bool /*paused*/) override { CallOnce(Act); }
    bool OnMessage(std::string_view /*method*/, const std::string& /*text*/) override {
        CallOnce(Act);
        return true;
    }
};

// A base and not a member of the fixture, because bases are built in order and destroyed in
// reverse. Listed before the game, the story is still alive when components write into it during
// the game's destruction.
struct Notebook {
    Story Told;
};

struct EngineTest : testing::Test, Notebook, Testing::MemoryGame {};

TEST_F(EngineTest, ComponentRunsOnlyWhileItsObjectIsActiveInTheScene) {
    auto& root = Scene::Create("Root");
    // Switched off before the child exists: the child is created at once, but its start and
    // updates wait until the root is active.
    root.SetActive(false);
    Scene::Create("Child", &root).Add<Witness>(Told);
    RunFrames();
    EXPECT_THAT(Told, ElementsAre("create"));

    root.SetActive(true);
    // The first frame brings the start and an update, the second just an update.
    RunFrames(2);
    Engine().SetPaused(true);
    Engine().SetPaused(false);
    Quit();
    EXPECT_THAT(Told, ElementsAre("create", "start", "update", "update", "pause", "resume", "destroy"));
}

TEST_F(EngineTest, DestructionWaitsForTheEndOfTheFrame) {
    auto& root = Scene::Create("Root");
    const Ref<Witness> first = Scene::Create("First", &root).Add<Witness>(Told);
    const Ref<Witness> second = Scene::Create("Second", &root).Add<Witness>(Told);
    // Runs in the middle of a frame, before the second witness has had its start. That one
    // therefore never starts or updates: the story holds one start and one update, but two
    // destroys.
    first->EachFrame = [&] {
        root.Destroy();
        // Until the frame ends, the handle still leads to the object, although a search by path no
        // longer finds it.
        EXPECT_TRUE(second);
        EXPECT_FALSE(Scene::Find("Root/Second"));
    };
    ASSERT_EQ(Scene::Find("Root/Second").Get(), &second->Object());

    RunFrames();

    EXPECT_THAT(Told, ElementsAre("create", "create", "start", "update", "destroy", "destroy"));
    EXPECT_FALSE(second);
    // A handle whose target is gone raises when it is used; it does not lead to freed memory.
    EXPECT_THROW(second->Object(), InvalidOperationError);
}

TEST_F(EngineTest, SceneLoadKeepsOnlyMarkedRootsWithTheirChildren) {
    auto& kept = Scene::Create("Kept");
    kept.KeepAcrossSceneLoads();
    Scene::Create("Child", &kept);
    const Ref<SceneObject> dropped = Scene::Create("Dropped");

    Engine().LoadScene();

    EXPECT_TRUE(Scene::Find("Kept/Child"));
    EXPECT_FALSE(dropped);
}

TEST_F(EngineTest, CallbacksOfADestroyedOwnerDoNothing) {
    auto& owner = Scene::Create("Owner").Add<Witness>(Told);
    // Holds a bare reference to the owner, so a call after the owner's end would read freed
    // memory. The three uses below cover a web answer, a routine and a direct call.
    const auto touchOwner = [&owner, this] { Told.push_back(owner.Object().Name()); };
    Net::Send({.Url = "https://service.test/"}).OnCompleted(owner.Guard(touchOwner));
    owner.StartRoutine(Routine::AfterOneFrame(touchOwner));
    const auto early = owner.Guard(touchOwner);

    owner.Object().Destroy();
    // Called when the owner is marked for destruction but not yet destroyed: the guard already
    // holds the call back.
    early();
    RunFrames();
    // This answer comes after the owner has been destroyed, the second moment at which a guard
    // must hold.
    Http->Answer(0, Net::WebResponse::Answered(200, ""));
    RunFrames();

    EXPECT_THAT(Told, ElementsAre("create", "destroy"));
}

// Nothing asked for a guard or a handle of these before they began to leave.
TEST_F(EngineTest, AGuardOrAHandleFirstAskedForWhileItsOwnerLeavesKnowsThat) {
    auto& owner = Scene::Create("Owner").Add<Witness>(Told);
    auto& object = Scene::Create("Object");
    owner.Object().Destroy();
    object.Destroy();

    const auto late = owner.Guard([this] { Told.emplace_back("called"); });
    const Ref<SceneObject> handle = object;
    late();
    // Leaving is not yet gone: a handle taken now is valid until the frame has run.
    EXPECT_TRUE(handle);
    EXPECT_TRUE(object.IsLeaving());
    RunFrames();

    EXPECT_FALSE(handle);
    EXPECT_THAT(Told, ElementsAre("create", "destroy"));
}

TEST_F(EngineTest, AnEscapingErrorIsLoggedAndTheFrameGoesOn) {
    const auto fail = [] { throw std::runtime_error("boom"); };
    MainThread::Current().Post(fail);
    Scene::Create("Failing").Add<Witness>(Told).EachFrame = fail;
    Scene::Create("Next").Add<Witness>(Told);

    RunFrames();

    // Both witnesses had their update, the failing one too. The two logged errors belong to the
    // posted action and to that witness.
    EXPECT_EQ(std::ranges::count(Told, "update"), 2);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("std::runtime_error: boom"), HasSubstr("boom")));
}

TEST_F(EngineTest, DestroyingTheEngineFromOneOfItsOwnCallbacksStopsWithAMessage) {
    // In this style the child process runs the test again from its start instead of going on from
    // a fork, which suits a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Action<> quit = [this] { Quit(); };
    const auto meddler = [&] { Scene::Create("Meddler").Add<Meddler>().Act = quit; };
    // The cases are kept as actions because each must run inside its own death test. The engine is
    // then destroyed in the child process, and the parent's engine remains for the next case.
    const std::pair<std::string, Action<>> callbacks[] = {
        {"an update",
         [&] {
             meddler();
             RunFrames();
         }},
        {"a message",
         [&] {
             meddler();
             PostMessage("Meddler", "Hear", "");
             RunFrames();
         }},
        {"a pause",
         [&] {
             meddler();
             Engine().SetPaused(true);
         }},
        {"a posted action",
         [&] {
             MainThread::Current().Post(quit);
             RunFrames();
         }},
        {"a routine",
         [&] {
             Scene::Create("Owner").Add<Component>().StartRoutine(Routine::AfterOneFrame(quit));
             // The routine lets one frame pass before it acts, so a second frame is run.
             RunFrames(2);
         }},
        {"a deep link", [&] {
             Application::DeepLinkActivated().Add([&](const std::string&) { quit(); });
             Engine().ActivateDeepLink("game://open");
         }}};
    for (const auto& [name, quitInside] : callbacks) {
        SCOPED_TRACE(name);
        EXPECT_DEATH(quitInside(), "Host::Engine was destroyed inside one of its own callbacks");
    }
}

TEST_F(EngineTest, WorkAskedForInOneFrameRunsInTheNext) {
    auto& owner = Scene::Create("Owner").Add<Component>();
    MainThread::Current().Post([&] {
        MainThread::Current().Post([&] { Told.emplace_back("posted"); });
        owner.StartRoutine(Routine::AfterOneFrame([&] { Told.emplace_back("routine"); }));
    });
    RunFrames();
    // The posted action has run, but the two things that it asked for have not. If the engine took
    // new work into the running frame, an action that posts itself again would never let the frame
    // end.
    EXPECT_THAT(Told, IsEmpty());
    RunFrames(3);
    EXPECT_THAT(Told, ElementsAre("posted", "routine"));
}

TEST_F(EngineTest, DelayFiresOnceUnlessCancelled) {
    const Delay kept(Seconds(0.75), [&] { Told.emplace_back("kept"); });
    Delay cancelled(Seconds(0.75), [&] { Told.emplace_back("cancelled"); });
    // At 0.7 of 0.75 seconds neither delay is due, so the cancellation still comes in time. The
    // next second leads far past the due time, and the one entry shows that a delay does not
    // repeat.
    RunFor(Seconds(0.7));
    EXPECT_THAT(Told, IsEmpty());

    cancelled.Cancel();
    RunFor(Seconds(1));
    EXPECT_THAT(Told, ElementsAre("kept"));
}

TEST_F(EngineTest, MessagesFromAnotherThreadArriveInOrderOnTheMainThread) {
    // A disabled component has no start or updates to write but still hears messages, so the story
    // holds little else than the messages.
    Scene::Create("Ear").Add<Witness>(Told).SetEnabled(false);
    std::thread([] {
        PostMessage("Ear", "Hear", "one");
        PostMessage("Ear", "Smell", "secret");
        PostMessage("Ear", "Hear", "two");
    }).join();

    RunFrames();

    EXPECT_THAT(Told, ElementsAre("create", "one", "two"));
    // The warning names the object and the method but leaves out the text of the message.
    EXPECT_THAT(Warnings(), ElementsAre("Host.PostMessage | no receiver for Ear.Smell"));
}

TEST_F(EngineTest, ANewEngineInheritsNothingButPreferences) {
    struct Counter {
        int Value = 0;
    };
    Static<Counter>().Value = 7;
    Preferences::Set("saved", "a/\"b\"");
    Preferences::Save();
    // Set after the save, so this value ends with the engine.
    Preferences::Set("unsaved", "c");
    const auto oldThread = MainThread::Current();

    Quit();
    // Between two engines there is no place for a static to live, so asking for one raises, while
    // logging is quietly ignored.
    EXPECT_THROW(Static<Counter>(), InvalidOperationError);
    Log::Info("Nobody hears this.");
    Restart();
    // This handle belongs to the thread queue of the engine that has ended; the new engine must
    // not run what is posted to it.
    oldThread.Post([&] { Told.emplace_back("stale"); });
    RunFrames();

    EXPECT_EQ(Static<Counter>().Value, 0);
    EXPECT_EQ(Preferences::Get("saved"), "a/\"b\"");
    EXPECT_EQ(Preferences::Get("unsaved"), std::nullopt);
    EXPECT_THAT(Told, IsEmpty());
}

TEST_F(EngineTest, AStaticThatIsAskedForAfterItsDestructionIsBuiltAfresh) {
    // Static because a local class cannot use its function's automatic variables. It starts at -1,
    // so the 0 found later proves that the destructor ran.
    static int seen = -1;
    struct Newer {
        int Value = 0;
    };
    struct Older {
        ~Older() { seen = Static<Newer>().Value; }
    };
    // Statics are destroyed in reverse order, so the one made first outlives the other. Its
    // destructor then asks for the one already gone and gets a new one with 0, not the old 7.
    Static<Older>();
    Static<Newer>().Value = 7;

    Quit();
    EXPECT_EQ(seen, 0);
    Restart();
}

TEST_F(EngineTest, UnreadablePreferencesAreLoggedAndCountAsEmpty) {
    // The text breaks off inside the value, so no part of it counts, not even the key that was
    // readable.
    System->SavedPreferences = R"({"UUID":"abc)";
    EXPECT_EQ(Preferences::Get("UUID"), std::nullopt);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Preferences.Load")));
}

TEST_F(EngineTest, PathsAndUrlsCannotLeadAstray) {
    for (const auto* file : {"../CMakeLists.txt", "a/../../CMakeLists.txt", "/etc/hostname"}) {
        // The asset really exists under this name, so an empty result comes from the refusal of
        // the path and not from a missing file.
        System->Assets[file] = "outside";
        EXPECT_EQ(Resources::Read(file), std::nullopt) << file;
    }
    // None of these has a scheme: an empty text, a command-line option and a bare path.
    for (const auto* url : {"", "--help", "/etc/hostname"}) {
        EXPECT_THROW(Application::OpenUrl(url), ArgumentError) << url;
    }
}

TEST_F(EngineTest, ListenersMayChangeTheEventThatCallsThem) {
    auto& event = Application::DeepLinkActivated();
    ListenerId removed{};
    event.Add([&](const std::string&) {
        // The id is captured by reference because it is assigned further down, after this listener
        // was added. The removed listener is not called although its turn was still to come, the
        // added one is not called in this round, and the exception does not keep the last one from
        // its turn.
        event.Remove(removed);
        event.Add([&](const std::string&) { Told.emplace_back("added"); });
        throw std::runtime_error("boom");
    });
    removed = event.Add([&](const std::string&) { Told.emplace_back("removed"); });
    event.Add([&](const std::string& url) { Told.push_back(url); });

    Engine().ActivateDeepLink("game://back");

    EXPECT_THAT(Told, ElementsAre("game://back"));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("boom")));
}

// Takes its text by value: the coroutine is suspended while the caller goes on, and a reference
// could outlive what it refers to.
Task<std::string> Download(std::string url) {
    Net::WebRequest request{.Url = std::move(url)};
    const auto response = co_await Net::Send(std::move(request));
    if (response.Result != Net::WebResult::Success) {
        throw std::runtime_error(response.Error);
    }
    co_return response.Body;
}

// The coroutine's own copy of the pointer keeps the target alive while it waits, and its count
// shows whether the coroutine still exists.
Task<> DownloadInto(std::shared_ptr<std::string> target) {
    *target = co_await Download("https://service.test/");
}

TEST_F(EngineTest, TasksCarryValuesAndErrorsThroughEachOther) {
    const auto body = std::make_shared<std::string>();
    const auto succeeding = DownloadInto(body);
    const auto failing = DownloadInto(body);
    // Answered in the reverse order of sending: request 1 belongs to the second task, and its 503
    // must not reach the first.
    Http->Answer(1, Net::WebResponse::Answered(503, "later"));
    Http->Answer(0, Net::WebResponse::Answered(200, "hello"));
    // An answer alone does not resume a coroutine; that happens in the next frame.
    EXPECT_FALSE(succeeding.IsCompleted());

    RunFrames();

    EXPECT_NO_THROW(succeeding.GetResult());
    EXPECT_EQ(*body, "hello");
    EXPECT_THROW(failing.GetResult(), std::runtime_error);
}

TEST_F(EngineTest, WaitingCoroutinesAreFreedWithTheEngine) {
    const auto body = std::make_shared<std::string>();
    // The task is dropped at once, but the coroutine waits on with its own copy of the pointer.
    DownloadInto(body);

    Restart();
    Http->Answer(0, Net::WebResponse::Answered(200, "late"));
    RunFrames();

    // A count of 1 means that the coroutine and its copy are gone, so the late answer has nobody
    // to resume.
    EXPECT_EQ(body.use_count(), 1);
    EXPECT_EQ(*body, "");
}

TEST_F(EngineTest, AFaultyRequestIsNeverSent) {
    // In order: no host, a port without a host, a scheme that is not for the web, line breaks in
    // the method, line breaks in a header and a zero byte in a header. The length 3 is given
    // because the text would otherwise end at its zero byte.
    const std::vector<Net::WebRequest> requests = {
        {.Url = "https:///v1/orders"},
        {.Url = "https://:443/v1/orders"},
        {.Url = "file://localhost/etc/hostname"},
        {.Url = "https://service.test/", .Method = "GET / HTTP/1.1\r\n"},
        {.Url = "https://service.test/", .Headers = {{"Token", "a\r\nInjected: b"}}},
        {.Url = "https://service.test/", .Headers = {{"Token", std::string("a\0b", 3)}}},
    };
    for (const auto& request : requests) {
        const auto operation = Net::Send(request);
        RunFrames();
        EXPECT_EQ(operation.GetResult().Result, Net::WebResult::ConnectionError) << request.Url;
    }
    EXPECT_THAT(Http->Requests, IsEmpty());
}

} // namespace
} // namespace Host
