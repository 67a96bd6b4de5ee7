/*
 * Holds the records a game fills in to make a Dudod call. Their members have default values, so a
 * record can be filled in part. A Contract ties members to JSON keys, but the Android command is
 * written by the Describe overloads in DudodParameter.cpp, so a new member has to be added there
 * too before it is sent.
 */
#pragma once

#include <host/core/Text.h>
#include <host/json/Contract.h>

#include <cstdint>
#include <vector>

namespace Korin::Games::Sdk::Store {

struct IgnoreListParameter {
    Host::Text Guid{};
    Host::Text Selector{};
    Host::Text Pid{};
    // Goes into the command as it stands, 0 included; no other default takes its place.
    std::int32_t Count = 0;
    std::int32_t StartIndex = 0;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"guid", &IgnoreListParameter::Guid},
                          Member{"selector", &IgnoreListParameter::Selector}, Member{"pid", &IgnoreListParameter::Pid},
                          Member{"count", &IgnoreListParameter::Count},
                          Member{"startIndex", &IgnoreListParameter::StartIndex}};
    }
};

struct InspectionParameter {
    Host::Text AppId{};
    // Sent as one of the parameters, in plain text. It does not choose which API is called; the
    // type of the record does that.
    Host::Text Method{};
    Host::Text TextId{};
    Host::Text Text{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"appId", &InspectionParameter::AppId}, Member{"method", &InspectionParameter::Method},
                          Member{"textId", &InspectionParameter::TextId}, Member{"text", &InspectionParameter::Text}};
    }
};

// One row of a request's params. The rows form a list and not a map, so their order is kept and a
// key may occur twice.
struct PostData {
    Host::Text Key{};
    Host::Text Value{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"key", &PostData::Key}, Member{"value", &PostData::Value}};
    }
};

/// A signed request. Without a key of its own it takes the one in the settings.
struct MakeRequestParameter {
    Host::Text Url{};
    // With no rows the key params is left out of the command altogether.
    std::vector<PostData> Parameters{};
    // The bridge fills a missing key into its own copy, so this record still shows none after the
    // call.
    Host::Text SignaturePublicKey{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"url", &MakeRequestParameter::Url},
                          Member{"params", &MakeRequestParameter::Parameters},
                          Member{"signaturePublicKey", &MakeRequestParameter::SignaturePublicKey}};
    }
};

struct Url {
    Host::Text Value{};
    Host::Text Type{};

    // The spellings for Type. That member is free text, so the compiler does not catch a wrong
    // one; using these names avoids it.
    struct Types {
        static constexpr const char* Mobile = "mobile";
        static constexpr const char* Touch = "touch";
        static constexpr const char* Canvas = "canvas";
    };

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"value", &Url::Value}, Member{"type", &Url::Type}};
    }
};

struct MessageParameter {
    Host::Text Guid{};
    Host::Text MsgCollId{};
    // Each entry is quoted as a string of its own. An empty list leaves the key out, and the same
    // goes for Urls.
    std::vector<std::string> Recipients{};
    Host::Text Title{};
    Host::Text Message{};
    std::vector<Url> Urls{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"guid", &MessageParameter::Guid},
                          Member{"msgCollId", &MessageParameter::MsgCollId},
                          Member{"recipients", &MessageParameter::Recipients},
                          Member{"title", &MessageParameter::Title},
                          Member{"message", &MessageParameter::Message},
                          Member{"urls", &MessageParameter::Urls}};
    }
};

// Used in both directions, in the items of a payment request and in the paymentItems of its
// answer, so a changed key affects both.
struct PaymentItem {
    Host::Text ItemId{};
    Host::Text ItemName{};
    // A whole number for one piece, without fractions. Three pieces at 100 are sent as unitPrice
    // 100 and quantity 3; no total is worked out here.
    std::int32_t UnitPrice = 0;
    std::int32_t Quantity = 0;
    Host::Text ImageUrl{};
    Host::Text Description{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{
            Member{"itemId", &PaymentItem::ItemId},       Member{"itemName", &PaymentItem::ItemName},
            Member{"unitPrice", &PaymentItem::UnitPrice}, Member{"quantity", &PaymentItem::Quantity},
            Member{"imageUrl", &PaymentItem::ImageUrl},   Member{"description", &PaymentItem::Description}};
    }
};

struct PaymentParameter {
    Host::Text Method{};
    Host::Text Guid{};
    Host::Text AppId{};
    // The id in the request. The payment page is opened and matched by the PaymentId of the answer
    // instead.
    Host::Text PaymentId{};
    Host::Text Selector{};
    Host::Text Message{};
    Host::Text CallbackUrl{};
    std::vector<PaymentItem> Items{};
    // Missing from the Contract because it is no parameter of the payment. The BridgeParameter
    // constructor copies it to the flag of the whole call.
    bool IsTwoLeggedOAuth = false;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"method", &PaymentParameter::Method},
                          Member{"guid", &PaymentParameter::Guid},
                          Member{"appId", &PaymentParameter::AppId},
                          Member{"paymentId", &PaymentParameter::PaymentId},
                          Member{"selector", &PaymentParameter::Selector},
                          Member{"message", &PaymentParameter::Message},
                          Member{"callbackUrl", &PaymentParameter::CallbackUrl},
                          Member{"items", &PaymentParameter::Items}};
    }
};

/// The Android plug-in takes no filter, so it is never sent.
struct Filter {
    Host::Text Field{};
    Host::Text Operand{};
    Host::Text Value{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"field", &Filter::Field}, Member{"operand", &Filter::Operand},
                          Member{"value", &Filter::Value}};
    }
};

struct PeopleParameter {
    Host::Text Guid{};
    Host::Text Selector{};
    // The names go out as a list of strings; when there are none, the key is left out rather than
    // sent as an empty list.
    std::vector<std::string> Fields{};
    std::int32_t Count = 0;
    std::int32_t StartIndex = 0;
    // The type is written Store::Filter because the member has the same name, and within the
    // struct plain Filter would mean the member. It is in the Contract, yet the Describe overload
    // for people skips it.
    std::optional<Store::Filter> Filter{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"guid", &PeopleParameter::Guid},
                          Member{"selector", &PeopleParameter::Selector},
                          Member{"fields", &PeopleParameter::Fields},
                          Member{"count", &PeopleParameter::Count},
                          Member{"startIndex", &PeopleParameter::StartIndex},
                          Member{"filter", &PeopleParameter::Filter}};
    }
};

// Holds nothing but the texts for ThumbnailParameter::Size, so Thumbnail::Size::Large stands for
// "large". The answer has its own type, ThumbnailResult.
struct Thumbnail {
    struct Size {
        static constexpr const char* Small = "small";
        static constexpr const char* Normal = "normal";
        static constexpr const char* Large = "large";
        static constexpr const char* Huge = "huge";
    };
};

struct ThumbnailParameter {
    Host::Text AppId{};
    Host::Text Size{};
    // Held as text, but a pid made of digits alone is sent as a bare number and any other as a
    // quoted string: 12 stays 12, a1 becomes "a1".
    std::vector<std::string> Pids{};
    Host::Text AdjustVga{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"appId", &ThumbnailParameter::AppId}, Member{"size", &ThumbnailParameter::Size},
                          Member{"pids", &ThumbnailParameter::Pids},
                          Member{"adjustVga", &ThumbnailParameter::AdjustVga}};
    }
};

} // namespace Korin::Games::Sdk::Store
