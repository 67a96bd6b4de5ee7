#include "tests/support/MemoryGame.h"

#include <host/core/Preferences.h>

#include <gmock/gmock.h>

#include <cerrno>
#include <system_error>

namespace Host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// A device whose saved preferences cannot be read for a while, as when the file cannot be opened for a moment.
class FlakyDevice : public Testing::MemorySystem {
public:
    Text ReadPreferences() override {
        if (FailingReads > 0) {
            --FailingReads;
            throw std::system_error(EIO, std::generic_category(), "cannot open");
        }
        return MemorySystem::ReadPreferences();
    }

    int FailingReads = 0;
};

struct Device {
    const std::shared_ptr<FlakyDevice> Disk = std::make_shared<FlakyDevice>();
};

struct PreferencesTest : testing::Test, Device, Testing::MemoryGame {
    PreferencesTest() : MemoryGame({.System = Disk}) {}

    std::vector<std::string> Errors() const { return Disk->Logged(LogLevel::Error); }
};

// The library saves on its own the first time that it needs its id for the usage log.
TEST_F(PreferencesTest, ASaveAfterAFailedReadPutsThisRunsValuesOverTheSavedOnes) {
    Disk->SavedPreferences = R"({"UUID":"old","level":"42","gems":"1000"})";
    Disk->FailingReads = 2;
    EXPECT_EQ(Preferences::Get("level"), std::nullopt);

    Preferences::Set("UUID", "new");
    Preferences::Set("name", "Mio");
    Preferences::Save();

    EXPECT_EQ(Disk->SavedPreferences, R"({"UUID":"new","level":"42","gems":"1000","name":"Mio"})");
    EXPECT_EQ(Preferences::Get("level"), "42");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Preferences.Load:exception | std::system_error: cannot open")));
}

// The usage log makes its id anew, and saves it at once, when it finds none: the id of the installation would change.
TEST_F(PreferencesTest, AKeyThatSeemedAbsentAfterAFailedReadIsLookedForAgain) {
    const std::string saved = R"({"UUID":"old","level":"42"})";
    Disk->SavedPreferences = saved;
    Disk->FailingReads = 1;

    EXPECT_EQ(Preferences::Get("UUID"), "old");
    Preferences::Set("level", "43");
    Preferences::Save();

    EXPECT_EQ(Disk->SavedPreferences, R"({"UUID":"old","level":"43"})");
}

TEST_F(PreferencesTest, SavedPreferencesThatStillCannotBeReadAreKeptAndNothingIsSaved) {
    struct Case {
        std::string Saved;
        int FailingReads = 0;
        std::string Why;
    };
    for (const auto& [saved, failingReads, why] : {
             Case{R"({"level":"42","gems":"1000"})", 2, "std::system_error: cannot open: Input/output error"},
             Case{R"({"level":"42","gems":)", 0, "Host::Json::ReadError"},
             Case{"", 0, "Host::Json::ReadError"},
         }) {
        Disk->SavedPreferences = saved;
        Disk->FailingReads = failingReads;

        Preferences::Set("UUID", "new");
        Preferences::Save();

        EXPECT_EQ(Disk->SavedPreferences, saved);
        EXPECT_EQ(Preferences::Get("UUID"), "new");
        EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Preferences.Load"),
                                          StartsWith("Preferences.Save | the saved preferences cannot be read, so "
                                                     "they are kept and nothing is saved: " +
                                                     why)))
            << saved;
        Disk->ClearLog();
        Restart();
    }
}

} // namespace
} // namespace Host
