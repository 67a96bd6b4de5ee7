#pragma once

#include <host/core/Task.h>
#include <host/net/HttpPort.h>
#include <host/ui/GraphicsPort.h>

namespace Host::Ui {

/// A picture from the web, decoded.
struct TextureDownload {
    /// As it came, but for the body of a success, which is not kept: the decoder took it, or it was refused. A picture
    /// that is not a PNG or a JPEG image, or that does not decode, turns a success into a `DataProcessingError`, with
    /// the reason as the error.
    Net::WebResponse Response;
    /// Set exactly when the response is a success.
    TexturePtr Texture{};
};

using TextureOperation = Task<TextureDownload>;

/// Sends the request as `Net::Send` does, and has the answer decoded on the graphics port's own thread. Only a PNG or a
/// JPEG image is decoded; other bytes reach no decoder, so that no vector parser sees the web's bytes. The operation
/// completes on the main thread, in a frame after the pixels are ready or in the frame that takes an answer that it
/// refuses, or never if the engine is destroyed first; the main thread only takes the decoded picture. Raises when the
/// engine has no HTTP or no graphics port.
TextureOperation DownloadTexture(Net::WebRequest request);

/// Decodes on the graphics port's own thread. Completes on the main thread in a later frame, or never if the engine
/// is destroyed first.
Task<TextureResult> DecodeInBackground(std::string bytes);

} // namespace Host::Ui
