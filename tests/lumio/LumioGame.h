/*
 * Stands in for the Java side of the SDK, so that a test plays the native platform. The
 * constructor defines the Java classes and scripts the methods of one shared object, which store
 * what they are given in the lists below. The test then picks a stored callback and answers it;
 * the answer comes from a short-lived thread and a frame follows, so its outcome can be checked on
 * the next line.
 */
#pragma once

#include "tests/support/MemoryGame.h"
#include "tests/support/MemoryJava.h"

#include <host/core/Format.h>
#include <lumio/LumioSDK.h>

#include <gmock/gmock.h>

#include <thread>

namespace Testing {

/// A game with a native SDK that keeps each callback it is given, for the test to answer from another thread.
struct LumioGame : testing::Test, MemoryGame {
    using Object = Host::Java::Object;
    using Text = Host::Text;

    // The base is built before the members, so it takes the parameter and not the member `Java`.
    explicit LumioGame(const std::shared_ptr<MemoryJava>& java = std::make_shared<MemoryJava>())
        : MemoryGame({.Java = java}), Java(java) {
        const auto record = [] { return MemoryObject::Make()->AsObject(); };
        Java->Define("games.lumio.sdk.LumioSDKParameterData")
            .OnNew([this, record](const Text& merchant, const Text& service, const Text& environment,
                                  const Text& language, bool hideLogo) {
                Parameters = Host::Format("{0} {1} {2} {3} {4}", merchant, service, environment, language, hideLogo);
                return record();
            });
        // Each construction yields the same object, so the methods scripted below apply to
        // whichever instance the library makes.
        Java->Define("games.lumio.sdk.LumioSDK").OnNew([this](const Object&, const Object&) {
            return Sdk->AsObject();
        });
        Java->Define("games.lumio.sdk.payment.PaymentItem")
            .OnNew([record](const Text&, const Text&, double, std::int32_t, const Text&, const Text&) {
                return record();
            });
        Java->Define("games.lumio.sdk.payment.PaymentData")
            .OnNew([record](const Text&, const Text&, const Text&, const Object&, const Text&) { return record(); });

        const auto keep = [this](const Object& callback) { Callbacks.push_back(callback); };
        // Logins and logouts leave no token, so the two lists do not share indexes: after a login
        // and a validation, the token is at 0 and its callback at 1.
        const auto keepWithToken = [this, keep](const Text& token, const Object& callback) {
            Tokens.push_back(token);
            keep(callback);
        };
        Sdk->On("login", keep).On("logout", keep).On("validate", keepWithToken);
        Sdk->On("pay",
                [=](const Object&, const Text& token, const Object& callback) { keepWithToken(token, callback); });
        Sdk->On("openPaymentURL",
                [this](const std::string& url, const std::string& id) { Pages.push_back(url + " " + id); });
    }

    /// Calls `method` on `callback` from a thread of the SDK, and runs a frame.
    template <class... Arguments>
    void Answer(const Object& callback, const std::string& method, const Arguments&... arguments) {
        // Joining first keeps the captured references alive for the whole call, and lets the frame
        // pick up what the callback left for it.
        std::thread([&] { callback.Call(method, arguments...); }).join();
        RunFrames();
    }

    /// What the SDK hands an `HttpCallback`.
    static Object HttpResult(const Text& data, const Text& exception = std::nullopt) {
        return MemoryObject::Make()->Set("statusCode", 200).Set("data", data).Set("exception", exception).AsObject();
    }

    void Reply(const Object& callback, const Text& data, const Text& exception = std::nullopt) {
        Answer(callback, "onCallback", HttpResult(data, exception));
    }

    /// A game's callback, which notes "ok" or the error's message in `Outcomes`.
    auto Note() {
        // The thread is noted when `Note` is called, so call it on the thread that runs the
        // frames.
        return [this, main = std::this_thread::get_id()](const auto& result) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            Outcomes.push_back(result.Exception ? Host::MessageOf(result.Exception) : "ok");
        };
    }

    void LogIn(const std::string& token) {
        Lumio::Sdk::Engine::LumioSDK::AuthClient().Login(nullptr);
        // The login has to reach the SDK before `Login` returns, as the newest callback is read at
        // once.
        Answer(Callbacks.back(), "onSuccess", token, false);
    }

    void PauseAndResume() {
        Engine().SetPaused(true);
        Engine().SetPaused(false);
    }

    std::shared_ptr<MemoryJava> Java;
    std::shared_ptr<MemoryObject> Sdk = MemoryObject::Make();
    std::string Parameters;
    std::vector<Object> Callbacks;
    std::vector<Text> Tokens;
    std::vector<std::string> Pages;
    std::vector<std::string> Outcomes;
};

} // namespace Testing
