#pragma once

#include "sandbox/service/PaymentService.h"
#include "tests/support/MemoryGame.h"

#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <korin/api/TesseraApi.h>
#include <korin/common/DozurOvozaSdkUtil.h>

#include <stdexcept>

namespace Testing {

/// Gives the game the credentials and the signing key that the service expects.
inline void SignInTo(MemoryGame& game, const Sandbox::PaymentService& service) {
    using Session = Korin::Games::Sdk::DozurOvozaSdkUtil;
    game.System->Assets[Sandbox::LinkTableAsset] = service.LinkTable();
    Session::SetApiToken(service.Credentials.ApiKey);
    Session::SetOpenId(service.Credentials.OpenId);
    Session::SetAccessToken(service.Credentials.AccessToken);
}

/// Runs one call to its end. Any outcome but success raises, with a message that tells what it was.
template <class T>
T AnswerTo(MemoryGame& game, const Korin::Games::Sdk::Tessera::Api::TesseraApi<T>& endpoint) {
    struct Outcome {
        std::optional<T> Result;
        Host::Text Problem;
    };
    const auto outcome = std::make_shared<Outcome>();
    endpoint.Request(
        [outcome](const auto&, auto, const auto&, T result) { outcome->Result.emplace(std::move(result)); },
        [outcome](const auto&, auto status, const auto&, const auto& body) {
            outcome->Problem = Host::Format("{0} {1}", status, body);
        },
        [outcome](const auto&, auto kind, const auto& error) {
            outcome->Problem = NameOf(kind) + " " + Host::MessageOf(error);
        });
    game.WaitUntil([&] { return outcome->Result || outcome->Problem; });
    if (!outcome->Result) {
        throw std::runtime_error(outcome->Problem.value_or("No answer came."));
    }
    return std::move(*outcome->Result);
}

} // namespace Testing
