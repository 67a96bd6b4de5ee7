/*
 * Feeds one input to one of the places where the libraries take in outside data: server answers,
 * plugin and page messages, receipts, links, dates, rich text, preferences and pictures.
 * `FuzzGame::Read` picks the reader by the first byte, hands it an option from the second and the
 * rest as text, then searches the error log for exceptions that escaped. A reader may refuse an
 * input only by the exception it names through `Refusing` or the log line it states in
 * `_statedRefusal`. The game stays alive from one input to the next, so `Read` clears what an
 * input left in the log and the network.
 */
#include "tests/fuzz/targets/FuzzTargets.h"

#include <backends/sdl/ImageDecoder.h>
#include <host/core/DateTime.h>
#include <host/core/MainThread.h>
#include <host/core/Preferences.h>
#include <host/json/Document.h>
#include <host/ui/TextBlock.h>
#include <korin/DozurOvozaSdk.h>
#include <korin/api/usage_log/UsageLogSender.h>
#include <korin/api/v1/Coupon.h>
#include <korin/api/v1/Order.h>
#include <korin/api/v1/Product.h>
#include <korin/api/v1/RankPointConfirm.h>
#include <korin/api/v1/Receipt.h>
#include <korin/api/v1/User.h>
#include <korin/api/v2/Credit.h>
#include <korin/api/v2/InitializeSdk.h>
#include <korin/api/v2/Order.h>
#include <korin/api/v2/Product.h>
#include <korin/api/v2/Receipt.h>
#include <korin/common/DateUtility.h>
#include <korin/common/KorinDeepLog.h>
#include <korin/common/MarloStoreNavigation.h>
#include <korin/iap/dialogs/common/DialogParts.h>
#include <korin/iap/state/StoreLogicUtil.h>
#include <korin/store/android/DozurOvozaStoreSdkBridge.h>
#include <korin/store/android/DozurOvozaStoreSdkDudodBridge.h>
#include <korin/store/ios/DozurOvozaStoreSdkDudodBridge.h>
#include <korin/store/ios/MainThreadDispatcher.h>
#include <lumio/LumioSDK.h>
#include <lumio/auth/AuthRecords.h>
#include <lumio/bridge/AndroidCallbacks.h>
#include <lumio/payment/PaymentRecords.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>

namespace Fuzzing {
namespace {

namespace Sdk = Korin::Games::Sdk;
namespace Api = Sdk::Tessera::Api;
namespace Android = Sdk::Store::Android;
namespace Ios = Sdk::Store::Ios;
namespace LumioEngine = Lumio::Sdk::Engine;
using Sdk::Util::DateUtility;
using Sdk::Util::MarloStoreNavigation;

// Takes any arguments, so it fits every callback here whose answer does not matter.
constexpr auto Ignore = [](const auto&...) {};

/// Runs `work`, and lets through the exception by which it refuses an input. Tells whether it took the input.
template <class Refusal = Host::Json::ReadError, class Work>
bool Refusing(Work work) {
    // Only `Refusal` is caught. Any other exception goes on to the caller and so counts as a
    // finding.
    try {
        work();
        return true;
    } catch (const Refusal&) {
        return false;
    }
}

/// Parses the answer as the endpoint does, and hands it to `ask`, which uses it as the flows do.
template <class Endpoint, class Ask = decltype(Ignore)>
void Parse(const Endpoint& endpoint, const std::string& text, Ask ask = Ignore) {
    // `ask` runs inside `Refusing` too, so a part that is read only when asked for may still
    // refuse with a `ReadError`.
    Refusing([&] { ask(endpoint.ParseResponse(text)); });
}

// The results are dropped: the calls are made to see that they cope with whatever was parsed. An
// input gets this far only if it has a product with the id "sub_month".
void AskOffers(const std::optional<Api::Version2::Product::Model::SearchProductResponseModel>& answer) {
    const auto product = answer && answer->Body ? answer->Body->FindProduct("sub_month") : std::nullopt;
    if (const auto offer = product ? product->PrimarySubscriptionOffer() : std::nullopt) {
        offer->IsFreeTrialOfferExists();
        offer->FirstTimeOfferPricingPhase();
        offer->GeneralPricingPhases();
    }
}

void AskReceipts(const std::optional<Api::Version2::Receipt::Model::GetReceiptResponseModel>& answer) {
    if (answer && answer->Body) {
        answer->Body->FindReceiptFromProductId("sub_month");
    }
}

/// The digit as a number; any other byte also gives one below ten.
std::size_t Digit(char digit) {
    // The cast turns a negative difference into a large positive one before the remainder: '7'
    // gives 7, and '/' gives -1, then 255, then 5.
    return static_cast<unsigned char>(digit - '0') % 10U;
}

/// The target that the character names: 0 to 9, then a for 10 and on. Any other byte also names one.
std::size_t Target(char name, std::size_t count) {
    // With 17 targets, 'g' gives 16, the last one, and 'h' gives 17, which wraps round to 0.
    const auto letter = static_cast<unsigned char>(name - 'a');
    return (letter < 26 ? 10U + letter : Digit(name)) % count;
}

/// The answer as the curl backend hands it on: the status of its first line, each header with its value trimmed and
/// a repeated one joined with ", ", and the rest after an empty line as the body.
Host::Net::WebResponse AsCurlHandsItOn(std::string_view text) {
    // Without an empty line the whole text is the head, and the body is empty.
    const auto headEnd = text.find("\r\n\r\n");
    const auto head = text.substr(0, headEnd);
    const auto body = headEnd == std::string_view::npos ? std::string_view() : text.substr(headEnd + 4);
    // Lines are cut at '\n' alone, so each may still end in '\r'. That is why '\r' is among the
    // `Blanks` trimmed from a value.
    const auto lines = Host::Split(head, '\n');
    std::int64_t status = 0;
    const auto statusLine = lines.front();
    // In "HTTP/1.1 404 Not Found" the number starts after the first blank, and parsing stops at
    // the next: 404. With no blank, `find` gives `npos`, adding one wraps it to 0, and the line is
    // read from its start. If no number is there or it does not fit, `from_chars` leaves the
    // status at 0.
    const auto number = statusLine.substr(std::min(statusLine.find(' ') + 1, statusLine.size()));
    std::from_chars(number.data(), number.data() + number.size(), status);
    Host::Net::Headers headers;
    constexpr std::string_view Blanks = " \t\r";
    for (const auto line : std::span(lines).subspan(1)) {
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        auto value = line.substr(colon + 1);
        // A value of blanks alone becomes empty: `find_first_not_of` gives `npos`, which `min`
        // limits to the size, as `remove_prefix` must not go past the end.
        value.remove_prefix(std::min(value.find_first_not_of(Blanks), value.size()));
        // For an empty value `npos + 1` is 0, so it stays empty.
        value = value.substr(0, value.find_last_not_of(Blanks) + 1);
        const std::string name(line.substr(0, colon));
        const auto* earlier = headers.Find(name);
        // The joined text is complete before `Set` runs, since `earlier` points to a value that
        // `headers` holds. Two lines "X: a" and "X: b" end as "a, b".
        headers.Set(name, earlier ? *earlier + ", " + std::string(value) : std::string(value));
    }
    return Host::Net::WebResponse::Answered(status, std::string(body), std::move(headers));
}

// Aborts instead of throwing, so that no `catch` on the way, in `Refusing` or in the libraries,
// can swallow a finding.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

/// Whether the line is that of an exception which escaped to the frame loop or to a caller that only logs: "origin" is
/// a name, so a line that merely quotes the input does not count.
bool EscapedFrom(std::string_view line) {
    // "Preferences.Load:exception | ..." counts, since only name characters stand before the mark.
    // A line with a blank or a quote there does not. The check for `end > 0` is needed because
    // `all_of` is true for an empty name.
    const auto end = line.find(":exception | ");
    const auto isName = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == ':' || c == '_';
    };
    return end != std::string_view::npos && end > 0 && std::ranges::all_of(line.substr(0, end), isName);
}

} // namespace

// The base class gets its copy of `java` before the member takes the pointer over, as bases are
// initialized first.
FuzzGame::FuzzGame(std::shared_ptr<Testing::MemoryJava> java) : MemoryGame({.Java = java}), _java(std::move(java)) {
    // The answer is looked up when the call is made, so a reader sets `_pluginAnswer` before it
    // calls the bridge.
    _java->Define("com.korin.games.android.bridge.sdk.DozurOvozaAndroidSdkBridge")
        .On("execute", [this](const std::string&) { return _pluginAnswer; });
    _java->Activity->On("getIntent", [] { return Host::Java::Object(); });
    const auto record = [] { return Testing::MemoryObject::Make()->AsObject(); };
    _java->Define("games.lumio.sdk.LumioSDKParameterData")
        .OnNew([record](const Host::Text&, const Host::Text&, const Host::Text&, const Host::Text&, bool) {
            return record();
        });
    const auto lumio = Testing::MemoryObject::Make();
    // Keeps the callback of the latest login or logout. `ReadLumioMessage` then answers through it
    // in the platform's place.
    const auto keep = [this](const Host::Java::Object& callback) { _lumioCallback = callback; };
    lumio->On("login", keep).On("logout", keep);
    _java->Define("games.lumio.sdk.LumioSDK").OnNew([lumio](const Host::Java::Object&, const Host::Java::Object&) {
        return lumio->AsObject();
    });
    Prepare();
}

// Sets up the objects that messages are addressed to and gives them callbacks. It runs once at
// construction and again after each `Restart` in `ReadPreferences`, so whatever a reader expects
// to find in the scene belongs here.
void FuzzGame::Prepare() {
    auto& receiver = Host::Scene::Create(Android::ReceiveObject::ObjectName).Add<Android::ReceiveObject>();
    Android::ReceiveObject::SetInitializeCallback(Ignore);
    receiver.SetPaymentCallback(Ignore);
    receiver.SetMonthlyServiceCallback(Ignore);
    MarloStoreNavigation::SetHandleOpenUrlAction(Ignore);
    Ios::MainThreadDispatcher::Initialize();
    Host::Scene::Create("IosReceiveObject").Add<Ios::ReceiveObject>();
    Ios::ReceiveObject::SetInitializeCallback(Ignore);
    // `ReadIosAnswer` answers under this number and raises it with every ask, so it goes back to
    // the first along with the new receiver.
    _iosRequest = 1;
    _lumioPage = Host::Scene::Create("LumioPage").Add<LumioEngine::WebGL::JsLibCommunicate>();
    LumioEngine::LumioSDK::Initialize();
}

// The input "41{}" goes to entry 4, `ReadEngineMessage`, with option 1 and the text "{}". An empty
// input goes to entry 0 with option 0 and no text, and so does the single byte "0".
void FuzzGame::Read(std::string_view input) {
    const std::size_t option = input.size() > 1 ? Digit(input[1]) : 0;
    const std::string text(input.substr(std::min<std::size_t>(input.size(), 2)));
    // The position in this list is part of the format of the kept inputs. Add new readers at the
    // end: one put in between would send the inputs kept for the later ones to a different reader.
    const std::array<std::function<void()>, 17> reads{
        [&] { ReadVersion1Answer(option, text); },
        [&] { ReadVersion2Answer(option, text); },
        [&] { ReadErrorBody(option, text); },
        [&] { ReadPluginAnswer(option, text); },
        [&] { ReadEngineMessage(option, text); },
        [&] { ReadLumioAnswer(option, text); },
        [&] { ReadReceipt(text); },
        [&] { ReadDeepLink(text); },
        [&] { ReadDates(text); },
        [&] { ReadRichText(option, text); },
        [&] { ReadStoreAnswer(option, text); },
        [&] { ReadIosAnswer(option, text); },
        [&] { ReadLumioMessage(option, text); },
        [&] { ReadHttpResponse(option, text); },
        [&] { ReadPreferences(text); },
        [&] { ReadDeveloperPayload(text); },
        [&] { ReadPicture(option, text); },
    };
    // Cleared first, so that a refusal stated for an earlier input excuses nothing in this one.
    _statedRefusal = {};
    reads.at(input.empty() ? 0 : Target(input[0], reads.size()))();
    for (const auto& line : Errors()) {
        // The test for an empty `_statedRefusal` matters: every line starts with the empty text,
        // so without it every escape would be excused.
        if (EscapedFrom(line) && (_statedRefusal.empty() || !line.starts_with(_statedRefusal))) {
            Fail("An exception escaped: " + line);
        }
    }
    // What is left behind would be charged to the next input. Old errors would be checked again,
    // and `ReadDeveloperPayload` would compare old requests with its new payload.
    System->ClearLog();
    Http->Server = nullptr;
    Http->Requests.clear();
    Http->Waiting.clear();
}

void FuzzGame::ReadVersion1Answer(std::size_t option, const std::string& text) const {
    namespace V1 = Api::Version1;
    // There are exactly ten entries, one for each value of `option`, so `at` needs no remainder.
    // An eleventh could not be reached by a digit, and with fewer `at` would throw.
    const std::array<std::function<void()>, 10> reads{
        [&] { Parse(V1::Product::GetProduct("ja", {"item"}), text); },
        [&] { Parse(V1::Order::CreateOrder("ja", "item", 1, std::nullopt), text); },
        [&] { Parse(V1::Order::CancelOrder("order"), text); },
        [&] { Parse(V1::Orders::RankPointConfirm(100), text); },
        [&] { Parse(V1::Receipt::CreateReceipt("order", std::nullopt, "device"), text); },
        [&] { Parse(V1::Receipt::DeleteReceipt("token"), text); },
        [&] {
            Parse(V1::Receipt::GetReceiptList(), text, [](const auto& list) { list.ConvertToReceiptModelArray(); });
        },
        [&] { Parse(V1::User::GetPointBalance(), text); },
        [&] { Parse(V1::UserInfo::GetUserInfo("onetime"), text); },
        [&] { Parse(V1::Coupon::GetAvailableCoupons("order"), text); },
    };
    reads.at(option)();
}

void FuzzGame::ReadVersion2Answer(std::size_t option, const std::string& text) const {
    namespace V2 = Api::Version2;
    const std::array<std::function<void()>, 7> reads{
        [&] { Parse(V2::Credit::CheckCreditAvailability(), text); },
        [&] { Parse(V2::InitializeSdk(), text); },
        [&] { Parse(V2::Order::CreateOrder({}), text); },
        [&] { Parse(V2::Order::DeleteOrder("ja", "order"), text); },
        [&] { Parse(V2::Product::SearchProduct("ja", {}), text, AskOffers); },
        [&] { Parse(V2::Receipt::CreateReceipt("order", "ja"), text); },
        [&] { Parse(V2::Receipt::GetReceipt("ja"), text, AskReceipts); },
    };
    // Options 7, 8 and 9 wrap round to the first three entries.
    reads.at(option % reads.size())();
}

void FuzzGame::ReadErrorBody(std::size_t option, const std::string& text) {
    using Sdk::Engine::Purchasing::StoreLogicUtil;
    static constexpr std::array statuses{400, 401, 403, 404, 409, 422, 429, 500, 502, 503};
    // Neither call is wrapped in `Refusing`: whatever the body holds, these must answer without an
    // exception.
    StoreLogicUtil::Disassembly(statuses.at(option), text);
    StoreLogicUtil::DisassemblyForSubscription(statuses.at(option), text);
}

void FuzzGame::ReadPluginAnswer(std::size_t option, const std::string& text) {
    using Bridge = Android::DozurOvozaStoreSdkBridge;
    using Dudod = Android::DozurOvozaStoreSdkDudodBridge;
    // Set before the calls, as the plugin's "execute" hands it back during them.
    _pluginAnswer = text;
    Refusing([&] {
        const std::array<std::function<void()>, 10> reads{
            [&] { Bridge::IsInitialized(Ignore); },
            [&] { Bridge::GetReceiptAuthData(Ignore); },
            [&] { Bridge::GetGamesId(); },
            [&] { Bridge::SendSpendEvent(100, Ignore); },
            [&] { Dudod::MakeRequest({.Url = "https://dudod.test/api"}, Ignore); },
            [&] { Dudod::IgnoreList({}, Ignore); },
            [&] { Dudod::People({}, Ignore); },
            [&] { Dudod::Inspection({}, Ignore); },
            [&] { Dudod::Thumbnail({}, Ignore); },
            [&] { Dudod::Payment({}, Ignore); },
        };
        reads.at(option % reads.size())();
    });
}

void FuzzGame::ReadEngineMessage(std::size_t option, const std::string& text) {
    using Receiver = Android::ReceiveObject;
    static constexpr std::array methods{Receiver::InitializeMethodName, Receiver::PaymentMethodName,
                                        Receiver::MonthlyServiceMethodName};
    // An answer takes the payment page that waits for it, so each message finds one.
    if (const auto receiver = Host::Scene::Find(Receiver::ObjectName)) {
        receiver->GetOrAdd<Receiver>().SetPaymentCallback(Ignore);
    }
    // The message is only posted here, so frames are run before `Read` looks at the errors.
    Host::PostMessage(Receiver::ObjectName, methods.at(option % methods.size()), text);
    RunFrames();
}

void FuzzGame::ReadLumioAnswer(std::size_t option, const std::string& text) const {
    // 200 is listed four times, so four options in ten bring the text in as a successful answer.
    static constexpr std::array statuses{200, 200, 200, 200, 0, 400, 401, 404, 500, 503};
    auto result = Testing::MemoryObject::Make();
    result->Set("statusCode", statuses.at(option)).Set("data", Host::Text(text)).Set("exception", Host::Text());
    // Both results are built from the same response, so every text is read as a login check and as
    // a purchase.
    const LumioEngine::Android::AndroidOnHttpCallback callback{[](const LumioEngine::RawResponse& response) {
        LumioEngine::Auth::ValidateResult validated(response);
        LumioEngine::Payment::PurchaseResult paid(LumioEngine::Payment::PaymentData(), response);
    }};
    callback.onCallback(Host::Java::ToValue(result->AsObject()));
}

void FuzzGame::ReadReceipt(const std::string& text) {
    using Iap = Sdk::DozurOvozaSdk::Iap;
    // Each reader has its own `Refusing`, so a text refused by one still reaches the others.
    Refusing([&] { Iap::GetReceiptModel(text).ConstractReceiptInfo(); });
    Refusing([&] { Iap::GetSubscriptionReceiptModel(text); });
    Refusing([&] { Iap::GetInAppPurchaseData(text); });
    Refusing([&] { Iap::GetInAppDataSignature(text); });
}

void FuzzGame::ReadDeepLink(const std::string& text) {
    // The link arrives twice: once while a flow waits for its return, once while the game merely
    // listens. The last call ends the listening, so that the next input starts without it.
    MarloStoreNavigation::Begin(Sdk::Util::MarloFlowCallbacks{.OnSuccess = Ignore, .OnFailed = Ignore});
    Engine().ActivateDeepLink(text);
    RunFrames();
    MarloStoreNavigation::BeginListeningOnly();
    Engine().ActivateDeepLink(text);
    RunFrames();
    MarloStoreNavigation::EndAwaitingReturnSilently();
}

void FuzzGame::ReadDates(const std::string& text) {
    // These two stand outside `Refusing` and must give an answer for any text. The conversions
    // below may refuse, but only with an `ArgumentError`.
    DateUtility::ConvertW3CXmlSchemaTimeDurationStringToDateTimeString(text);
    DateUtility::ConvertW3CXmlSchemaTimeDurationStringToUserDisplayString(text);
    Refusing<Host::ArgumentError>(
        [&] { DateUtility::ConvertUnixTimeToDateTimeString(DateUtility::GetStringToUnixTimestamp(text)); });
    if (const auto instant = Host::ParseDateTime(text)) {
        Refusing<Host::ArgumentError>([&] { DateUtility::ConvertDateTimeOffsetToString(*instant); });
    }
    std::int64_t unixTime = 0;
    // A leading number is enough: "12ab" is read as 12. A number too large for 64 bits sets an
    // error and is skipped.
    if (std::from_chars(text.data(), text.data() + text.size(), unixTime).ec == std::errc()) {
        Refusing<Host::ArgumentError>([&] { DateUtility::ConvertUnixTimeToDateTimeString(unixTime); });
    }
}

void FuzzGame::ReadRichText(std::size_t option, const std::string& text) {
    // The option varies size, flag and width together: 3 gives size 36, false and a width of 120,
    // while 0 gives size 12, true and a width of 0.
    Host::Ui::TextBlock block(text, {.Size = 12.0F + 8.0F * static_cast<float>(option)}, option % 2 == 0, 1);
    block.Wrap(40.0F * static_cast<float>(option));
    for (const auto& line : block.Lines()) {
        // The loop has no step of its own: `NextRun` has to move `next` on, and a run that did not
        // would show up as a hang.
        for (std::size_t next = line.First; next < line.End;) {
            block.NextRun(line, next);
        }
    }
}

void FuzzGame::ReadStoreAnswer(std::size_t option, const std::string& text) {
    using Bridge = Android::DozurOvozaStoreSdkBridge;
    // The login and the menu raise out of their next-frame step on an answer that cannot be read, and the bridge then
    // also answers with a failure.
    _statedRefusal = "DozurOvozaSdkNativeBridge.AnswerOf:exception | Host::Json::ReadError: ";
    _pluginAnswer = text;
    auto settings = std::make_shared<Sdk::DozurOvozaSdkAndroidSettings>();
    settings->SetIsStandaloneAuthEnable(true);
    const std::array<std::function<void()>, 3> reads{
        [&] { Bridge::Initialize(settings, Ignore); },
        [&] { Bridge::OpenMenu(Sdk::Menu::Terms, Ignore, std::nullopt); },
        [&] {
            // A logout needs a login before it, and the frames between them let the login deal
            // with its answer first. Only the logout may throw straight at the caller.
            Bridge::Initialize(settings, Ignore);
            RunFrames();
            Refusing([] { Bridge::LogoutForStandaloneAuth(); });
        },
    };
    reads.at(option % reads.size())();
    RunFrames();
}

void FuzzGame::ReadIosAnswer(std::size_t option, const std::string& text) {
    using Dudod = Ios::DozurOvozaStoreSdkDudodBridge;
    // Option 7 stands for the initialize message, which belongs to no request and so leaves the
    // number as it is. Options 8 and 9 wrap round to the asks 1 and 2.
    if (option == 7) {
        Host::PostMessage("IosReceiveObject", Ios::ReceiveObject::InitializeMethodName, text);
        RunFrames();
        return;
    }
    const std::array<std::function<void()>, 7> asks{
        [] { Dudod::MakeRequest({.Url = "https://dudod.test/api"}, Ignore); },
        [] { Dudod::Thumbnail({}, Ignore); },
        [] { Dudod::Message({}, Ignore); },
        [] { Dudod::Inspection({}, Ignore); },
        [] { Dudod::IgnoreList({}, Ignore); },
        [] { Dudod::People({}, Ignore); },
        [] { Dudod::Payment({}, Ignore); },
    };
    asks.at(option % asks.size())();
    // The ask comes first, so that a request waits for the answer. Each ask is answered once,
    // which keeps `_iosRequest` in step with the requests made.
    Dudod::OnApiResponse(_iosRequest++, text);
    RunFrames();
}

void FuzzGame::ReadLumioMessage(std::size_t option, const std::string& text) {
    auto& auth = LumioEngine::LumioSDK::AuthClient();
    static constexpr std::array pageMethods{"GetUserTokenCallback", "RawResponseCallback", "PaymentFinishCallback"};
    const std::array<std::function<void()>, 7> reads{
        [&] {
            // The login has to come first: it makes the platform object keep the callback that the
            // next line calls. Without it, the text would go to the callback of an earlier input.
            auth.Login(Ignore);
            _lumioCallback.Call("onSuccess", text, false);
        },
        [&] {
            auth.Login(Ignore);
            _lumioCallback.Call("onSuccess", text, true);
        },
        [&] {
            auth.Login(Ignore);
            _lumioCallback.Call("onFailure", text);
        },
        [&] {
            auth.Logout(Ignore);
            _lumioCallback.Call("onFailure", text);
        },
        [&] {
            // The callback is set anew for each message, so one is there whatever an earlier input
            // did.
            _lumioPage->SetUserTokenCallback(Ignore);
            Host::PostMessage("LumioPage", pageMethods[0], text);
        },
        [&] {
            _lumioPage->SetRawResponseCallback([](const auto& response) {
                // The page may hand on no response at all, so it is checked before it is used.
                if (response) {
                    LumioEngine::Auth::ValidateResult validated(*response);
                }
            });
            Host::PostMessage("LumioPage", pageMethods[1], text);
        },
        [&] {
            _lumioPage->SetPaymentFinishCallback(Ignore);
            Host::PostMessage("LumioPage", pageMethods[2], text);
        },
    };
    reads.at(option % reads.size())();
    RunFrames();
}

void FuzzGame::ReadHttpResponse(std::size_t option, const std::string& text) {
    namespace V1 = Api::Version1;
    namespace V2 = Api::Version2;
    // The response is held by value and given to every request, whatever its address.
    Http->Server = [response = AsCurlHandsItOn(text)](const auto&) { return response; };
    // Success and failure both format the headers, and a failure also takes its body apart as the
    // purchase flow does. The status in the text thus decides how much of the input is used.
    const auto request = [](const auto& endpoint) {
        endpoint.Request([](const auto&, auto, const auto& headers,
                            const auto&) { Sdk::Util::KorinDeepLog::FormatResponseHeaders(headers); },
                         [](const auto&, auto status, const auto& headers, const auto& body) {
                             Sdk::Util::KorinDeepLog::FormatResponseHeaders(headers);
                             Sdk::Engine::Purchasing::StoreLogicUtil::Disassembly(status, body);
                         },
                         Ignore);
    };
    const std::array<std::function<void()>, 4> reads{
        [&] { request(V1::User::GetPointBalance()); },
        [&] { request(V1::Order::CreateOrder("ja-JP", "item", 1, std::nullopt)); },
        [&] { request(V2::InitializeSdk()); },
        [&] { request(V2::Order::DeleteOrder("ja-JP", "order")); },
    };
    reads.at(option % reads.size())();
    RunFrames(5);
}

void FuzzGame::ReadPreferences(const std::string& text) {
    using Sdk::Receipt::StoreWeb::Api::UsageLog::DozurOvozaLogUserId;
    _statedRefusal = "Preferences.Load:exception | Host::Json::ReadError: "; // They are logged, and count as empty.
    // Put in place before the restart, so that the new start finds it as its saved preferences.
    System->SavedPreferences = text;
    Restart();
    Prepare();
    const auto id = DozurOvozaLogUserId::GetUserIdForLog();
    // Noted before anything is saved, as it decides which of two rules holds. Text that could not
    // be read must survive a save untouched, and text that was read must come back after a
    // restart.
    const bool wereRead =
        std::ranges::none_of(Errors(), [](const auto& line) { return line.starts_with("Preferences.Load"); });
    Host::Preferences::Set("game", text);
    Host::Preferences::Save();
    if (!wereRead) {
        if (System->SavedPreferences != text) {
            Fail("Saved preferences that could not be read were saved over.");
        }
        return;
    }
    // The second restart reads what `Save` has just written, so the user id and the "game" entry
    // have made the whole trip.
    Restart();
    Prepare();
    // The entry is compared with its valid UTF-8 form, since the input may hold bytes that are no
    // valid text.
    if (DozurOvozaLogUserId::GetUserIdForLog() != id || Host::Preferences::Get("game") != Host::ToValidUtf8(text)) {
        Fail("The saved preferences did not come back.");
    }
}

void FuzzGame::ReadDeveloperPayload(const std::string& text) {
    // The same text is first read as the terms that a dialog shows, and a description found in it
    // is laid out.
    if (const auto terms = Sdk::Tessera::Ui::ReadTerms(text)) {
        Host::Ui::TextBlock(Host::OrEmpty(terms->PeriodTimeDescription), {.Size = 48}, false, 1).Wrap(300);
    }
    // The order's answer does not matter here, only the body that was sent, so everything is
    // answered with 500.
    Http->Server = [](const auto&) { return Host::Net::WebResponse::Answered(500, ""); };
    Api::Version1::Order::CreateOrder("ja-JP", "item", 1, text).Request(Ignore, Ignore, Ignore);
    RunFrames(3);
    for (const auto& request : Http->Requests) {
        // Requests to other addresses are passed over, as they do not carry the payload in this
        // form.
        if (request.Url.ends_with("/v1/orders")) {
            const Host::Json::Document body(request.Body.value());
            // The body is parsed again instead of searched, so the check covers the escaping:
            // quotes or line breaks in the payload must come back as they were.
            if (body.Root().Find("developerPayload").value().AsString() != Host::ToValidUtf8(text)) {
                Fail("The order's body does not carry the developer payload.");
            }
        }
    }
}

void FuzzGame::ReadPicture(std::size_t option, const std::string& text) {
    // Only PNG and JPEG bytes come from the web; any other would not reach a decoder.
    if (!text.starts_with("\x89PNG\r\n\x1A\n") && !text.starts_with("\xFF\xD8\xFF")) {
        return;
    }
    // As a download is decoded, or as one of the game's own pictures.
    const auto origin = option % 2 == 0 ? Backends::Origin::Download : Backends::Origin::Asset;
    // The bound follows the origin: a download is held to `MaxKeptSide`, one of the game's own
    // pictures to the largest texture side.
    const int maxSide = option % 2 == 0 ? Backends::MaxKeptSide : Host::Ui::GraphicsPort::MaxTextureSide;
    // No texture means a refusal, and a refusal must come with a reason in `error`.
    if (const auto [texture, error] = Backends::TryDecodeImage(text, Backends::Trial::None, origin); texture) {
        if (std::max(texture->Width(), texture->Height()) > maxSide ||
            std::min(texture->Width(), texture->Height()) < 1) {
            Fail("A picture was kept at a size beyond its bound.");
        }
        // Drawing at a small fixed size makes use of the kept picture, so a fault in it shows here
        // and not only while decoding.
        texture->Rasterize(37, 23);
    } else if (error.empty()) {
        Fail("A picture was refused with no reason.");
    }
}

} // namespace Fuzzing
