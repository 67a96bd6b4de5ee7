#include <host/core/PendingTasks.h>
#include <host/net/WebOperation.h>
#include <host/ui/Sprite.h>
#include <host/ui/TextureDownload.h>

namespace Host::Ui {
namespace {

bool IsPngOrJpeg(std::string_view bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1A\n") || bytes.starts_with("\xFF\xD8\xFF");
}

TextureDownload Failed(Net::WebResponse response, std::string error) {
    response.Result = Net::WebResult::DataProcessingError;
    response.Body.clear();
    response.Error = std::move(error);
    return {.Response = std::move(response)};
}

TextureOperation Decoded(Net::WebOperation sent) {
    auto response = co_await sent;
    if (response.Result != Net::WebResult::Success) {
        co_return TextureDownload{.Response = std::move(response)};
    }
    // A vector picture would go to a parser that is not made for the web's bytes: some bring it down, and some take
    // it a minute to draw on the main thread.
    if (!IsPngOrJpeg(response.Body)) {
        co_return Failed(std::move(response),
                         "A downloaded picture must be a PNG or a JPEG image, and this is neither.");
    }
    auto result = co_await DecodeInBackground(std::exchange(response.Body, {}));
    if (!result.Texture) {
        co_return Failed(std::move(response), std::move(result.Error));
    }
    co_return TextureDownload{.Response = std::move(response), .Texture = std::move(result.Texture)};
}

} // namespace

Task<TextureResult> DecodeInBackground(std::string bytes) {
    auto& graphics = Graphics();
    auto [decoded, done] = PendingTasks<TextureResult>::Add();
    graphics.DecodeInBackground(std::move(bytes), std::move(done));
    return decoded;
}

TextureOperation DownloadTexture(Net::WebRequest request) {
    Graphics(); // The ports are checked here, and not in a coroutine, which would keep the error in its task.
    return Decoded(Net::Send(std::move(request)));
}

} // namespace Host::Ui
