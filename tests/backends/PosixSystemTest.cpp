#include "tests/support/MemoryGame.h"

#include <backends/posix/PosixSystem.h>
#include <host/core/Crypto.h>

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

namespace Backends {
namespace {

namespace Files = std::filesystem;
using testing::Pair;
using testing::StartsWith;

/// While it is set, each file or folder that is synced, with what the preferences hold at that moment.
std::vector<std::pair<std::string, std::string>>* Synced = nullptr;
Files::path SyncedPreferences;

} // namespace
} // namespace Backends

// Takes the system's place, for a power cut cannot be had in a test: what was synced, and when, tells what one keeps.
extern "C" int fsync(int descriptor) {
    if (Backends::Synced) {
        std::ifstream saved(Backends::SyncedPreferences);
        const std::string bytes{std::istreambuf_iterator<char>(saved), {}};
        Backends::Synced->emplace_back(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor)),
                                       bytes);
    }
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}

namespace Backends {
namespace {

using Clock = std::chrono::steady_clock;

/// Save `number` of process `writer`. Its length changes with the number, so that a piece of a save, or a mix of two,
/// is no save.
std::string SaveText(int writer, int number) {
    const auto head = std::to_string(writer) + ":" + std::to_string(number) + ":";
    return head + std::string(100 + static_cast<std::size_t>(number) * 7919 % 4000, static_cast<char>('a' + writer));
}

bool IsOneWholeSave(const std::string& text) {
    int writer = -1;
    int number = -1;
    return std::sscanf(text.c_str(), "%d:%d:", &writer, &number) == 2 && text == SaveText(writer, number);
}

/// Runs `work` in a process of its own, which leaves as soon as it returns, with what it returned, or 255 when it
/// raised.
pid_t InAnotherProcess(const std::function<int()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            _exit(work());
        } catch (...) {
            _exit(255);
        }
    }
    return child;
}

/// What the process left with, or -1 when it did not leave by itself.
int ExitOf(pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Long enough that each fault that these tests were written for showed itself hundreds of times.
constexpr auto SavingTime = std::chrono::milliseconds(1500);

/// Saves again and again, as a game would that saved in every frame, and tells how many saves failed (up to 200).
int KeepSaving(PosixSystem& posix, int writer) {
    int failed = 0;
    const auto end = Clock::now() + SavingTime;
    for (int number = 0; Clock::now() < end; ++number) {
        try {
            posix.WritePreferences(SaveText(writer, number));
        } catch (const std::exception&) {
            failed = std::min(failed + 1, 200);
        }
    }
    return failed;
}

/// What a reader saw while others saved.
struct Reads {
    int Count = 0;
    int Broken = 0;
    std::string FirstBroken{};
};

std::ostream& operator<<(std::ostream& out, const Reads& reads) {
    return out << reads.Broken << " of " << reads.Count
               << " reads were no whole save; the first: " << reads.FirstBroken;
}

Reads ReadWhileOthersSave(PosixSystem& posix) {
    Reads reads;
    const auto seeBroken = [&](std::string what) {
        ++reads.Broken;
        reads.FirstBroken = reads.FirstBroken.empty() ? std::move(what) : reads.FirstBroken;
    };
    for (const auto end = Clock::now() + SavingTime; Clock::now() < end; ++reads.Count) {
        try {
            if (const auto text = posix.ReadPreferences(); text && !IsOneWholeSave(*text)) {
                seeBroken(text->substr(0, 12) + "... of " + std::to_string(text->size()) + " bytes");
            }
        } catch (const std::exception& error) {
            seeBroken(error.what());
        }
    }
    return reads;
}

struct PosixSystemTest : testing::Test, Testing::MemoryGame {
    PosixSystemTest() { Files::create_directory(Folder); }
    ~PosixSystemTest() override { Files::remove_all(Folder); }

    const Files::path Folder = Files::temp_directory_path() / Host::NewGuid();
    PosixSystem Posix{{.AssetFolders = {Folder, STORE_SDK_ASSET_DIR},
                       .PreferencesFile = Folder / "saved/preferences",
                       .Browser = Folder / "browser"}};
};

TEST_F(PosixSystemTest, SavingNeverWritesIntoTheOldPreferences) {
    EXPECT_EQ(Posix.ReadPreferences(), std::nullopt);
    Posix.WritePreferences("old");
    Files::create_hard_link(Folder / "saved/preferences", Folder / "before");

    Posix.WritePreferences("new");

    EXPECT_EQ(Posix.ReadPreferences(), "new");
    EXPECT_EQ(Posix.ReadAsset("before"), "old");
}

TEST_F(PosixSystemTest, ASaveSyncsItsFileBeforeTheRenameAndTheFolderAfter) {
    Posix.WritePreferences("old");
    std::vector<std::pair<std::string, std::string>> synced;
    SyncedPreferences = Folder / "saved/preferences";
    Synced = &synced;
    Posix.WritePreferences("new");
    Synced = nullptr;

    ASSERT_EQ(synced.size(), 2U);
    EXPECT_THAT(synced[0], Pair(StartsWith(SyncedPreferences.string() + "."), "old"));
    EXPECT_EQ(synced[1], std::pair(Files::canonical(Folder / "saved").string(), std::string("new")));
}

TEST_F(PosixSystemTest, AReadBesideAProcessThatSavesIsOneWholeSave) {
    Posix.WritePreferences(SaveText(0, 0));
    const pid_t writer = InAnotherProcess([&] { return KeepSaving(Posix, 1); });

    const auto reads = ReadWhileOthersSave(Posix);

    EXPECT_EQ(ExitOf(writer), 0) << "saves that failed";
    EXPECT_EQ(reads.Broken, 0) << reads;
}

TEST_F(PosixSystemTest, PreferencesThatAreNoPlainFileAreRefusedWithTheirReason) {
    const auto path = Folder / "saved/preferences";
    Files::create_directory(Folder / "saved");
    for (const auto& plant : std::vector<std::function<void()>>{
             [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, // which a plain read would wait on for ever
             [&] { Files::create_directory(path); },
             [&] { Files::create_symlink("/dev/zero", path); }, // which would never end
         }) {
        plant();
        try {
            Posix.ReadPreferences();
            ADD_FAILURE() << "read " << path;
        } catch (const Files::filesystem_error& error) {
            EXPECT_NE(error.code().value(), 0) << error.what();
        }
        Files::remove(path);
    }
}

TEST_F(PosixSystemTest, TwoProcessesThatSaveAtOnceLeaveOneWholeSaveOrTheOther) {
    const std::array writers{InAnotherProcess([&] { return KeepSaving(Posix, 1); }),
                             InAnotherProcess([&] { return KeepSaving(Posix, 2); })};

    const auto reads = ReadWhileOthersSave(Posix);

    for (const pid_t writer : writers) {
        EXPECT_EQ(ExitOf(writer), 0) << "saves that failed";
    }
    EXPECT_EQ(reads.Broken, 0) << reads;
    EXPECT_TRUE(IsOneWholeSave(Posix.ReadPreferences().value()));
}

TEST_F(PosixSystemTest, AKillDuringASaveLeavesTheOldSaveOrTheNew) {
    Posix.WritePreferences(SaveText(0, 0));
    std::minstd_rand random(31);
    for (int round = 0; round < 200; ++round) {
        const pid_t writer = InAnotherProcess([&] { return KeepSaving(Posix, 1); });
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ASSERT_EQ(kill(writer, SIGKILL), 0);
        ASSERT_EQ(waitpid(writer, nullptr, 0), writer);
        const auto text = Posix.ReadPreferences();
        ASSERT_TRUE(text && IsOneWholeSave(*text)) << "after " << round << " kills: " << text.value_or("nothing");
    }
    Posix.WritePreferences("after");
    EXPECT_EQ(Posix.ReadPreferences(), "after");
}

TEST_F(PosixSystemTest, ASaveWritesNothingThroughASymlinkThatSomeonePlanted) {
    std::ofstream(Folder / "elsewhere") << "theirs";
    Files::create_directory(Folder / "saved");
    Files::create_symlink(Folder / "elsewhere", Folder / "saved/preferences.new");

    Posix.WritePreferences("ours");

    EXPECT_EQ(Posix.ReadAsset("elsewhere"), "theirs");
    EXPECT_EQ(Posix.ReadPreferences(), "ours");
}

TEST_F(PosixSystemTest, AUrlReachesTheBrowserAsOneArgument) {
    const std::string url = "https://a.test/?a=$(echo b) c;'d'&e";
    EXPECT_THROW(Posix.OpenUrl(url), std::system_error);

    std::ofstream(Folder / "browser") << "#!/bin/sh\nprintf %s \"$#:$1\" >\"$0.log\"\n";
    Files::permissions(Folder / "browser", Files::perms::owner_all);
    Posix.OpenUrl(url);

    EXPECT_TRUE(WaitUntil([&] { return Posix.ReadAsset("browser.log") == "1:" + url; }));
}

} // namespace
} // namespace Backends
