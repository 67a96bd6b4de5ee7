/*
 * Checks that a downloaded picture is decoded on another thread, reaches the caller only in a
 * later frame, and fails in the way that a download does. The fixture's graphics queue each
 * decoding as a job instead of running it. Download runs frames until a job is queued or the
 * download ends, and DecodeAll then plays the background thread at the moment the test picks, so
 * the order of events does not depend on timing.
 */
#include "tests/support/MemoryGame.h"

#include <host/ui/TextureDownload.h>

#include <gmock/gmock.h>

#include <thread>

namespace Host::Ui {
namespace {

using testing::HasSubstr;
using Testing::MemoryGraphics;

constexpr std::string_view Url = "https://cdn.test/banner";

class TextureDownloadTest : public testing::Test, public Testing::MemoryGame {
protected:
    TextureDownloadTest() : MemoryGame({.Graphics = std::make_shared<HeldGraphics>()}) {}

    /// Holds each picture until the test decodes it, on a thread of the test's.
    struct HeldGraphics : Testing::MemoryGraphics {
        void DecodeInBackground(std::string bytes, Action<TextureResult> done) override {
            Jobs.push_back([this, bytes = std::move(bytes), done = std::move(done)] { done(Decode(bytes)); });
        }

        void DecodeAll() {
            // The jobs leave the member before they run, so each runs once and Jobs is empty
            // afterwards. The join makes the call wait for them, though they still run on a thread
            // that is not the test's.
            std::thread([jobs = std::exchange(Jobs, {})] {
                for (const auto& job : jobs) {
                    job();
                }
            }).join();
        }

        std::vector<Action<>> Jobs;
    };

    /// Downloads a picture that the web answers at once, and runs frames until the decoder holds it.
    TextureOperation Download(Net::WebResponse answer) {
        Http->Server = [answer](const Net::WebRequest&) { return answer; };
        auto download = DownloadTexture({.Url = std::string(Url)});
        // The second condition ends the wait for an answer that never reaches the decoder, such as
        // an HTML page.
        RunUntil([&] { return !Held->Jobs.empty() || download.IsCompleted(); });
        return download;
    }

    const std::shared_ptr<HeldGraphics> Held = std::static_pointer_cast<HeldGraphics>(Engine::Ports().Graphics);
};

TEST_F(TextureDownloadTest, ThePictureIsDecodedOffTheMainThreadAndTakenInALaterFrame) {
    const auto picture = MemoryGraphics::Png(7, 3);
    const auto download = Download(Net::WebResponse::Answered(200, picture, {{"Content-Type", "image/png"}}));
    RunFrames(2);
    EXPECT_FALSE(download.IsCompleted());

    Held->DecodeAll();
    // The decoder is done, yet the download stays open until a frame takes the result.
    EXPECT_FALSE(download.IsCompleted());
    RunFrames();
    ASSERT_TRUE(download.IsCompleted());
    const auto& result = download.GetResult();
    EXPECT_EQ(result.Response.Result, Net::WebResult::Success);
    ASSERT_TRUE(result.Response.Headers.Find("Content-Type"));
    EXPECT_EQ(*result.Response.Headers.Find("Content-Type"), "image/png");
    ASSERT_TRUE(result.Texture);
    EXPECT_EQ(result.Texture->Width(), 7);
    EXPECT_EQ(Held->DecodesOnMainThread(picture), 0);
}

TEST_F(TextureDownloadTest, ABrokenPictureFailsAsADownloadDoes) {
    // A picture without width, an error status and a lost connection each keep their own kind of
    // failure. The 404 has an SVG body, and its status is reported rather than the type of that
    // body.
    const std::tuple<Net::WebResponse, Net::WebResult, const char*> cases[] = {
        {Net::WebResponse::Answered(200, MemoryGraphics::Png(0, 3)), Net::WebResult::DataProcessingError, "no pixels"},
        {Net::WebResponse::Answered(404, "<svg/>"), Net::WebResult::ProtocolError, "404"},
        {Net::WebResponse::Failed("refused"), Net::WebResult::ConnectionError, "refused"},
    };
    for (const auto& [answer, outcome, error] : cases) {
        const auto download = Download(answer);
        Held->DecodeAll();
        ASSERT_TRUE(RunUntil([&] { return download.IsCompleted(); })) << error;
        EXPECT_EQ(download.GetResult().Response.Result, outcome) << error;
        EXPECT_THAT(download.GetResult().Response.Error, HasSubstr(error));
        EXPECT_FALSE(download.GetResult().Texture) << error;
    }
}

// A vector parser is not made for the web's bytes, though the port would decode the picture.
TEST_F(TextureDownloadTest, AnythingButAPngOrAJpegFailsBeforeItReachesTheDecoder) {
    // The last answer is empty but calls itself a PNG, so the header alone must not let it
    // through.
    const std::pair<std::string, const char*> answers[] = {
        {R"(<svg viewBox="0 0 7 3"/>)", "image/svg+xml"},
        {"<html>sorry</html>", "text/html"},
        {"", "image/png"},
    };
    for (const auto& [body, type] : answers) {
        const auto download = Download(Net::WebResponse::Answered(200, body, {{"Content-Type", type}}));
        EXPECT_TRUE(Held->Jobs.empty()) << "The decoder was given " << body;
        Held->DecodeAll();
        ASSERT_TRUE(RunUntil([&] { return download.IsCompleted(); })) << body;
        const auto& response = download.GetResult().Response;
        EXPECT_EQ(response.Result, Net::WebResult::DataProcessingError) << body;
        // The transfer itself went well, so the status stays and only the result tells of the
        // failure.
        EXPECT_EQ(response.Status, 200) << body;
        EXPECT_THAT(response.Error, HasSubstr("must be a PNG or a JPEG")) << body;
        EXPECT_FALSE(download.GetResult().Texture) << body;
    }
}

TEST_F(TextureDownloadTest, AnEngineDestroyedWhilePicturesAreDecodedWaitsForNoneAndCallsNobodyBack) {
    bool isCalledBack = false;
    Download(Net::WebResponse::Answered(200, MemoryGraphics::Png(7, 3))).OnCompleted([&] { isCalledBack = true; });
    // Without a job in waiting, the silence checked below would prove nothing.
    ASSERT_EQ(Held->Jobs.size(), 1);

    // Were this to wait for the decoder, the test would hang, since the job runs only on the next
    // line. Held still owns the graphics, so the job can use them after the engine is gone.
    Quit();
    Held->DecodeAll();
    EXPECT_FALSE(isCalledBack);
}

} // namespace
} // namespace Host::Ui
