/*
 * Describes the answers to the Dudod calls, which are read from JSON through the Contract of each
 * record. DudodResult carries the HTTP side, DudodResultOf adds the decoded response of one call,
 * and the aliases near the end name the pairings. A payment has a type of its own because its
 * result is used again to open the payment page. Response and the lists are optional, so test them
 * before reading.
 */
#pragma once

#include <host/core/Dictionary.h>
#include <korin/common/SettingsRecords.h>
#include <korin/store/StoreResults.h>
#include <korin/store/dudod/DudodParameters.h>

namespace Korin::Games::Sdk::Store {

/// Empty in a new record, and absent in an answer that lacks it.
template <class T>
using AnswerList = std::optional<std::vector<T>>;

/// The HTTP outcome of a call. On Android, every status outside 200 to 299 comes with an `Error`.
struct DudodResult : PluginResult {
    bool HasBody = false;
    // Starts as an empty dictionary, not as absent. A name maps to several values because an HTTP
    // header may be repeated.
    std::optional<Host::Dictionary<std::vector<std::string>>> ResponseHeaders{std::in_place};
    bool IsNetworkErrorOccurred = false;
    // Goes to CheckHttpStatus along with the status and the Error.
    Host::Text RawBody;
    // Stays 0 when the answer names no status. As 0 is outside 200 to 299, such an answer counts
    // as failed.
    std::int32_t HttpStatus = 0;

    static constexpr auto Contract() {
        using Host::Json::Member;
        // Brings in the members of the base, so both levels are read from the same JSON object.
        return std::tuple{Host::Json::Inherits<PluginResult>{},
                          Member{"hasBody", &DudodResult::HasBody},
                          Member{"responseHeaders", &DudodResult::ResponseHeaders},
                          Member{"isNetworkErrorOccurred", &DudodResult::IsNetworkErrorOccurred},
                          Member{"rawBody", &DudodResult::RawBody},
                          Member{"httpStatus", &DudodResult::HttpStatus}};
    }
};

// T needs a Contract of its own, even an empty one such as that of MessageResult.
template <class T>
struct DudodResultOf : DudodResult {
    // Absent when the answer has no response, so check it before use, as MakeRequest and
    // OpenTransactionDialog of the bridge do.
    std::optional<T> Response;

    static constexpr auto Contract() {
        using Host::Json::Member;
        // The payload is nested while the HTTP members are not: {"httpStatus":200,"response":{}}
        // sets HttpStatus to 200 and reads T from the inner object.
        return std::tuple{Host::Json::Inherits<DudodResult>{}, Member{"response", &DudodResultOf::Response}};
    }
};

struct Entry {
    Host::Text Id;
    Host::Text IgnorelistId;

    static constexpr auto Contract() {
        using Host::Json::Member;
        // The key is spelled ignorelistId, with a small l, unlike the API name ignoreList.
        return std::tuple{Member{"id", &Entry::Id}, Member{"ignorelistId", &Entry::IgnorelistId}};
    }
};

struct IgnoreListResult {
    // The paging figures are taken from the answer and not counted from Items, so they need not
    // equal its size.
    std::int32_t TotalResults = 0;
    std::int32_t ItemsPerPage = 0;
    std::int32_t StartIndex = 0;
    // The bridge replaces a missing list by an empty one. It does so for this call alone.
    AnswerList<Entry> Items{std::in_place};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"totalResults", &IgnoreListResult::TotalResults},
                          Member{"itemsPerPage", &IgnoreListResult::ItemsPerPage},
                          Member{"startIndex", &IgnoreListResult::StartIndex},
                          Member{"items", &IgnoreListResult::Items}};
    }
};

struct InspectionEntry {
    Host::Text TextId;
    Host::Text AppId;
    Host::Text AuthorId;
    Host::Text OwnerId;
    Host::Text Data;
    // A number from the answer about this one text, apart from the HttpStatus of the whole call.
    std::int32_t Status = 0;
    // Both times stay text as received; nothing here parses them.
    Host::Text Ctime;
    Host::Text Mtime;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"textId", &InspectionEntry::TextId},     Member{"appId", &InspectionEntry::AppId},
                          Member{"authorId", &InspectionEntry::AuthorId}, Member{"ownerId", &InspectionEntry::OwnerId},
                          Member{"data", &InspectionEntry::Data},         Member{"status", &InspectionEntry::Status},
                          Member{"ctime", &InspectionEntry::Ctime},       Member{"mtime", &InspectionEntry::Mtime}};
    }
};

struct InspectionResult {
    // A list in spite of its singular name, and made of InspectionEntry, not of the struct Entry
    // above, which belongs to the ignore list.
    AnswerList<InspectionEntry> Entry{std::in_place};
    Host::Text Data;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"entry", &InspectionResult::Entry}, Member{"data", &InspectionResult::Data}};
    }
};

struct MakeRequestResult {
    std::int32_t Rc = 0;
    // The bridge searches this text for a block named headers to fill the member below.
    Host::Text Body;
    // One value for each name, where ResponseHeaders holds several. What the body holds replaces
    // what was read from the answer.
    std::optional<Host::Dictionary<std::string>> Headers{std::in_place};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"rc", &MakeRequestResult::Rc}, Member{"body", &MakeRequestResult::Body},
                          Member{"headers", &MakeRequestResult::Headers}};
    }
};

struct MessageResult {
    // Nothing is read from the response of a message, but DudodResultOf still needs a Contract to
    // call. Success shows in the Error and HttpStatus around it.
    static constexpr auto Contract() { return std::tuple{}; }
};

struct PaymentResult {
    // The bridge files this id when it opens the payment page, and a message that names another
    // payment is dropped.
    Host::Text PaymentId;
    Host::Text AppId;
    Host::Text UserId;
    // The state of the payment itself. It is a different number from HttpStatus, which tells how
    // the request went.
    std::int32_t Status = 0;
    Host::Text TransactionUrl;
    Host::Text Message;
    // The same record type as in the request, so the items sent and the items returned can be
    // compared member by member.
    AnswerList<PaymentItem> PaymentItems{std::in_place};
    // Kept as text, like ExecutedTime, with no conversion to a time type.
    Host::Text OrderedTime;
    Host::Text ExecutedTime;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"paymentId", &PaymentResult::PaymentId},
                          Member{"appId", &PaymentResult::AppId},
                          Member{"userId", &PaymentResult::UserId},
                          Member{"status", &PaymentResult::Status},
                          Member{"transactionUrl", &PaymentResult::TransactionUrl},
                          Member{"message", &PaymentResult::Message},
                          Member{"paymentItems", &PaymentResult::PaymentItems},
                          Member{"orderedTime", &PaymentResult::OrderedTime},
                          Member{"executedTime", &PaymentResult::ExecutedTime}};
    }
};

struct Address {
    Host::Text Formatted;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"formatted", &Address::Formatted}};
    }
};

struct PeopleItem {
    Host::Text Id;
    Host::Text NickName;
    Host::Text DisplayName;
    Host::Text Grade;
    // Text like most of this record, so a missing age stays absent and does not turn into 0.
    Host::Text Age;
    Host::Text AboutMe;
    Host::Text Birthday;
    Host::Text BloodType;
    Host::Text ChannelUserId;
    Host::Text ClientUserId;
    Host::Text Gender;
    // False also when the answer lacks the key, so false alone does not show that the answer said
    // so.
    bool HasApp = false;
    Host::Text ProfileUrl;
    Host::Text ThumbnailUrl;
    Host::Text ThumbnailUrlSmall;
    Host::Text ThumbnailUrlLarge;
    Host::Text ThumbnailUrlHuge;
    Host::Text UserType;
    // One object rather than a list, in spite of the plural, and absent when the answer has none.
    std::optional<Address> Addresses;

    static constexpr auto Contract() {
        using Host::Json::Member;
        // The keys do not follow one style: nickname is all small letters, and channel_user_id and
        // client_user_id use underscores. Take care not to even them out, or those members will no
        // longer be read.
        return std::tuple{Member{"id", &PeopleItem::Id},
                          Member{"nickname", &PeopleItem::NickName},
                          Member{"displayName", &PeopleItem::DisplayName},
                          Member{"grade", &PeopleItem::Grade},
                          Member{"age", &PeopleItem::Age},
                          Member{"aboutMe", &PeopleItem::AboutMe},
                          Member{"birthday", &PeopleItem::Birthday},
                          Member{"bloodType", &PeopleItem::BloodType},
                          Member{"channel_user_id", &PeopleItem::ChannelUserId},
                          Member{"client_user_id", &PeopleItem::ClientUserId},
                          Member{"gender", &PeopleItem::Gender},
                          Member{"hasApp", &PeopleItem::HasApp},
                          Member{"profileUrl", &PeopleItem::ProfileUrl},
                          Member{"thumbnailUrl", &PeopleItem::ThumbnailUrl},
                          Member{"thumbnailUrlSmall", &PeopleItem::ThumbnailUrlSmall},
                          Member{"thumbnailUrlLarge", &PeopleItem::ThumbnailUrlLarge},
                          Member{"thumbnailUrlHuge", &PeopleItem::ThumbnailUrlHuge},
                          Member{"userType", &PeopleItem::UserType},
                          Member{"addresses", &PeopleItem::Addresses}};
    }
};

struct PeopleResult {
    // Left as the answer gave it. Unlike the ignore list it may be absent even when Response is
    // there, so test it before looping.
    AnswerList<PeopleItem> Items{std::in_place};
    std::int32_t TotalResults = 0;
    std::int32_t ItemsPerPage = 0;
    std::int32_t StartIndex = 0;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"items", &PeopleResult::Items}, Member{"totalResults", &PeopleResult::TotalResults},
                          Member{"itemsPerPage", &PeopleResult::ItemsPerPage},
                          Member{"startIndex", &PeopleResult::StartIndex}};
    }
};

struct ThumbnailEntry {
    // Use this id to match a picture to a requested pid, rather than relying on its place in the
    // list.
    Host::Text Id;
    Host::Text Url;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"id", &ThumbnailEntry::Id}, Member{"url", &ThumbnailEntry::Url}};
    }
};

struct ThumbnailResult {
    // A list in spite of its name, and not filled in by the bridge when the answer lacks it.
    AnswerList<ThumbnailEntry> Entry{std::in_place};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"entry", &ThumbnailResult::Entry}};
    }
};

using DudodIgnoreListResult = DudodResultOf<IgnoreListResult>;
using DudodInspectionResult = DudodResultOf<InspectionResult>;
using DudodMakeRequestResult = DudodResultOf<MakeRequestResult>;
using DudodMessageResult = DudodResultOf<MessageResult>;
using DudodPeopleResult = DudodResultOf<PeopleResult>;
using DudodThumbnailResult = DudodResultOf<ThumbnailResult>;

// Serves twice: Payment delivers it, and OpenTransactionDialog takes it back to open the page.
// That second use is why it carries more than the other results.
struct DudodPaymentResult : DudodResultOf<PaymentResult> {
    // Starts at 200 and is replaced when the answer has the key. It is separate from HttpStatus,
    // which starts at 0.
    std::int32_t RequestCode = 200;
    /// Where the plug-in reports how the payment page ended. The bridge fills it in.
    Store::Callback Callback;

    static constexpr auto Contract() {
        using Host::Json::Member;
        // Callback is not listed, so it is not read from an answer. OpenPaymentPage sets it on its
        // own copy, and the result the game holds stays unchanged.
        return std::tuple{Host::Json::Inherits<DudodResultOf<PaymentResult>>{},
                          Member{"requestCode", &DudodPaymentResult::RequestCode}};
    }
};

} // namespace Korin::Games::Sdk::Store
