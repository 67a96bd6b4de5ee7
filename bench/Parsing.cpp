// The service's answer for 100 items, read into its model.

#include "bench/Shop.h"
#include "bench/Subjects.h"
#include "bench/Tape.h"
#include "bench/Timing.h"
#include "tests/api/ServiceCalls.h"

#include <korin/api/v1/Product.h>

#include <nlohmann/json.hpp>

#include <cstdio>

namespace Bench {
namespace {

namespace Product = Korin::Games::Sdk::Tessera::Api::Version1::Product;
using SkuList = Product::Model::StockKeepingUnitListModel;

constexpr int ItemCount = 100;
constexpr int Rounds = 21;
constexpr int ReadsPerRound = 50;

/// The texts are moved out of the document, not copied.
SkuList ReadWithNlohmann(const std::string& answer) {
    // Throws if the value is not a string, so a missing text cannot pass for an empty one.
    const auto take = [](nlohmann::json& value) { return std::move(value.get_ref<std::string&>()); };
    // Parsed anew on each call, so moving the texts out leaves `answer` whole for the next read.
    auto document = nlohmann::json::parse(answer);
    auto& items = document.at("skus");
    SkuList list;
    list.Skus.emplace().reserve(items.size());
    for (auto& item : items) {
        // The values are matched to the model's fields by position, so their order here has to
        // follow the model's.
        list.Skus->push_back({take(item.at("productId")), take(item.at("type")), take(item.at("title")),
                              take(item.at("description")), take(item.at("price")), item.at("priceAmountMicros"),
                              take(item.at("priceCurrencyCode"))});
    }
    return list;
}

// Times 50 reads in one go and returns the mean, as a single read is short against the clock.
// Checking the item count uses each result, so the work cannot be optimised away, and an answer
// without a list throws.
template <class Read>
double TimePerRead(Read read) {
    const auto readAll = [&] {
        for (int count = 0; count < ReadsPerRound; ++count) {
            if (read().Skus.value().size() != ItemCount) {
                throw std::runtime_error("Items are missing.");
            }
        }
    };
    return TimeOf(readAll) / ReadsPerRound;
}

} // namespace

// Fetches a real answer through the library once, so that the tape holds its raw text, then has
// both readers parse that same text. The library's reader is the subject and nlohmann-json the
// baseline.
Figures MeasureParsing() {
    const auto tape = std::make_shared<Tape>();
    std::vector<std::string> ids;
    for (const auto& product : StockItems(tape->Service, ItemCount)) {
        ids.push_back(product.Id);
    }
    Testing::MemoryGame game({.Http = tape});
    Testing::SignInTo(game, tape->Service);
    const Product::GetProduct endpoint("ja-JP", ids);
    const auto expected = Testing::AnswerTo(game, endpoint);
    const auto isQuery = [](const Tape::Exchange& exchange) { return exchange.Request.Url.ends_with("/skus"); };
    // The exchange is on the tape only because AnswerTo has already run above.
    const auto answer = std::ranges::find_if(tape->Exchanges(), isQuery)->Response.Body;
    // Compared in full before any timing, since a reader that skipped a field would look faster
    // than it is.
    if (ReadWithNlohmann(answer).ToString() != expected.ToString()) {
        throw std::runtime_error("The two readers disagree.");
    }

    const auto times = Compare(
        Rounds, [&] { return TimePerRead([&] { return endpoint.ParseResponse(answer); }); },
        [&] { return TimePerRead([&] { return ReadWithNlohmann(answer); }); });
    std::printf("Reading %d items (%zu bytes): %.1f us, nlohmann-json %.1f us\n", ItemCount, answer.size(),
                times.Subject * 1000, times.Baseline * 1000);
    return {{"parse_ratio", times.Ratio()}};
}

} // namespace Bench
