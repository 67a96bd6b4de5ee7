#include <host/core/PendingTasks.h>
#include <host/net/WebOperation.h>
#include <host/ui/Sprite.h>
#include <host/ui/TextureDownload.h>

namespace Host::Ui {
namespace {

TextureOperation Decoded(Net::WebOperation sent) {
    auto response = co_await sent;
    if (response.Result != Net::WebResult::Success) {
        co_return TextureDownload{.Response = std::move(response)};
    }
    auto result = co_await DecodeInBackground(std::exchange(response.Body, {}));
    if (!result.Texture) {
        response.Result = Net::WebResult::DataProcessingError;
        response.Error = std::move(result.Error);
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
