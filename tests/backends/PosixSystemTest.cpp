#include "tests/support/MemoryGame.h"

#include <backends/posix/PosixSystem.h>
#include <host/core/Crypto.h>

#include <gtest/gtest.h>

#include <fstream>

namespace Backends {
namespace {

namespace Files = std::filesystem;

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
