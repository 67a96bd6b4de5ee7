#pragma once

#include "tests/support/MemoryGame.h"

#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/json/Document.h>
#include <korin/api/net/HttpClient.h>
#include <korin/common/DozurOvozaSdkUtil.h>

#include <gmock/gmock.h>

namespace Testing {

/// A signed-in game whose web answers what the test tells it to.
class ApiGame : public MemoryGame, public testing::Test {
public:
    using Session = Korin::Games::Sdk::DozurOvozaSdkUtil;
    using WebRequest = Host::Net::WebRequest;
    using WebResponse = Host::Net::WebResponse;
    using Story = std::vector<std::string>;

    static constexpr std::string_view UsageUrl = "https://store.korin.test/v1/usage";

    ApiGame() {
        Session::SetApiToken("key");
        Session::SetOpenId("open");
        Session::SetAccessToken("token");
        Http->Server = [this](const WebRequest& request) {
            const bool isUsage = request.Url == UsageUrl;
            (isUsage ? Records : Calls).push_back(request);
            return isUsage ? UsageAnswer : Answer;
        };
    }

    /// Runs one call to its end, and tells what its callbacks heard.
    template <class Endpoint>
    Story Call(const Endpoint& endpoint) {
        Calls.clear();
        Records.clear();
        Story heard;
        const auto hear = [&](const std::any& tag, const std::string& what) {
            EXPECT_EQ(std::any_cast<int>(tag), 7);
            heard.push_back(what);
        };
        endpoint.Request(
            [&](const auto& tag, auto status, const auto&, const auto&) { hear(tag, Host::Format("ok {0}", status)); },
            [&](const auto& tag, auto status, const auto&, const auto& body) {
                hear(tag, Host::Format("failed {0} {1}", status, body));
            },
            [&](const auto& tag, auto kind, const auto&) { hear(tag, NameOf(kind)); }, 7);
        RunFrames(5);
        return heard;
    }

    /// The usage records since the last `Call` began, as "kind name" or "kind status raw-json".
    Story Usage() const {
        Story story;
        for (const auto& request : Records) {
            const Host::Json::Document record(request.Body.value());
            const auto event = record.Root().Find("event");
            const auto details = event ? *event : record.Root().Find("error").value();
            Story words;
            for (const auto* key : {"kind", "name", "http_status", "raw_json"}) {
                if (const auto value = details.Find(key); value && !value->IsNull()) {
                    words.emplace_back(value->AsString());
                }
            }
            story.push_back(Host::Join(words, " "));
        }
        return story;
    }

    WebResponse Answer = WebResponse::Answered(200, "{}");
    WebResponse UsageAnswer = WebResponse::Answered(200, "");
    std::vector<WebRequest> Calls;
    std::vector<WebRequest> Records;
};

} // namespace Testing
