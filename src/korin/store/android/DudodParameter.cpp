/*
 * Writes a Dudod request as the command text the plug-in reads. For each request type a Describe
 * overload gives the API name and the fields, BridgeParameter drops the fields without a value and
 * joins the rest, and DudodParameter::ConvertToJson sets that object into the outer envelope.
 * Field values are finished pieces of JSON from the start, so a string has to pass through Quoted
 * and a number through std::to_string before it becomes a field.
 */
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/store/android/CommandContracts.h>
#include <korin/store/android/CommandText.h>
#include <korin/store/android/DudodParameter.h>

namespace Korin::Games::Sdk::Store::Android {
namespace {

using CommandText::Compact;
using CommandText::Field;
using CommandText::Fields;
using CommandText::Quoted;

// ApiName points at a string literal, so it stays valid after the Call is gone.
struct Call {
    const char* ApiName;
    Fields Parameters;
};

/// An empty list gets no value, and its key is then left out.
template <class Item, class Write>
std::string List(const std::vector<Item>& items, Write write, const char* end = "]") {
    std::vector<std::string> texts;
    texts.reserve(items.size());
    for (const auto& item : items) {
        texts.push_back(write(item));
    }
    // With Quoted, the items a and b become ["a","b"]. No items give an empty text rather than [],
    // which is the mark ConvertToJsonParameter looks for.
    return texts.empty() ? "" : "[" + Host::Join(texts, ",") + end;
}

// Count and start index are sent even at 0, because their text is then 0 and not empty.
Call Describe(const IgnoreListParameter& request) {
    return {"ignoreList",
            {{"count", std::to_string(request.Count)},
             {"guid", Quoted(request.Guid)},
             {"pid", Quoted(request.Pid)},
             {"selector", Quoted(request.Selector)},
             {"startIndex", std::to_string(request.StartIndex)}}};
}

Call Describe(const InspectionParameter& request) {
    return {"inspection",
            {{"appId", Quoted(request.AppId)},
             {"method", Quoted(request.Method)},
             {"text", Quoted(request.Text)},
             {"textId", Quoted(request.TextId)}}};
}

Call Describe(const MakeRequestParameter& request) {
    // The tab is handed to Compact here and in WriteItem, but not for the links of a message, so
    // these rows are laid out differently.
    const auto row = [](const PostData& data) {
        return Compact({{"key", Quoted(data.Key)}, {"value", Quoted(data.Value)}}, "\t");
    };
    return {"makeRequest",
            {{"signaturePublicKey", Quoted(request.SignaturePublicKey)},
             {"params", List(request.Parameters, row)},
             {"url", Quoted(request.Url)}}};
}

Call Describe(const MessageParameter& request) {
    // The type is written before the value, the reverse of the order in which Url declares them.
    const auto link = [](const Url& url) {
        return Compact({{"type", Quoted(url.Type)}, {"value", Quoted(url.Value)}});
    };
    return {"message",
            {{"guid", Quoted(request.Guid)},
             {"message", Quoted(request.Message)},
             {"msgCollId", Quoted(request.MsgCollId)},
             {"recipients", List(request.Recipients, Quoted)},
             {"urls", List(request.Urls, link)},
             {"title", Quoted(request.Title)}}};
}

std::string WriteItem(const PaymentItem& item) {
    return Compact({{"description", Quoted(item.Description)},
                    {"imageUrl", Quoted(item.ImageUrl)},
                    {"itemId", Quoted(item.ItemId)},
                    {"itemName", Quoted(item.ItemName)},
                    {"quantity", std::to_string(item.Quantity)},
                    {"unitPrice", std::to_string(item.UnitPrice)}},
                   "\t");
}

// IsTwoLeggedOAuth is not among these fields: it belongs one level higher, beside params, where
// ConvertToJson writes it.
Call Describe(const PaymentParameter& request) {
    return {"payment",
            {{"appId", Quoted(request.AppId)},
             {"callbackUrl", Quoted(request.CallbackUrl)},
             {"guid", Quoted(request.Guid)},
             {"items", List(request.Items, WriteItem)},
             {"message", Quoted(request.Message)},
             {"method", Quoted(request.Method)},
             {"paymentId", Quoted(request.PaymentId)},
             {"selector", Quoted(request.Selector)}}};
}

Call Describe(const PeopleParameter& request) {
    return {"people",
            {{"count", std::to_string(request.Count)},
             {"fields", List(request.Fields, Quoted)},
             {"guid", Quoted(request.Guid)},
             {"selector", Quoted(request.Selector)},
             {"startIndex", std::to_string(request.StartIndex)}}};
}

/// Only a number goes bare: anything else could add keys to the command.
std::string WritePid(const std::string& pid) {
    // The empty text needs its own test, since find_first_not_of finds nothing in it and it would
    // pass for a number. So 123 goes bare, while 12a, -5 and the empty text are quoted.
    return !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos ? pid : Quoted(pid);
}

// The pid list closes with a tab before its bracket, unlike the other lists.
Call Describe(const ThumbnailParameter& request) {
    return {"thumbnail",
            {{"adjustVga", Quoted(request.AdjustVga)},
             {"appId", Quoted(request.AppId)},
             {"pids", List(request.Pids, WritePid, "\t]")},
             {"size", Quoted(request.Size)}}};
}

} // namespace

std::string DudodParameter::ConvertToJson() const {
    const Fields call{{"apiName", Quoted(GetApiName())},
                      {"isTwoLeggedOAuth", CommandText::Flag(IsTwoLeggedOAuth)},
                      {"params", ConvertToJsonParameter()}};
    // This one object has an extra space before each of its braces.
    auto params = " " + CommandText::Spaced(call, 3);
    // The last character is the closing brace, and the space goes in front of it: " {a}" has size
    // 4, so inserting at 3 gives " {a }".
    params.insert(params.size() - 1, " ");
    return CommandText::Spaced(CommandText::Envelope(
        FunctionKind::Dudod, {"params", params}, CommandText::Engine(DozurOvozaSdkUtil::GameEngineName), StoreSdkType));
}

template <class Request>
BridgeParameter<Request>::BridgeParameter(const Request& request) : _request(request) {
    // The test must be made at compile time, because the other request types have no such member.
    // They keep the default false.
    if constexpr (std::same_as<Request, PaymentParameter>) {
        IsTwoLeggedOAuth = request.IsTwoLeggedOAuth;
    }
}

template <class Request>
std::string BridgeParameter<Request>::ConvertToJsonParameter() const {
    auto fields = Describe(_request).Parameters;
    // A key with nothing after its colon would break the JSON, so fields without a value go. An
    // empty list ends here.
    std::erase_if(fields, [](const Field& field) { return field.Value.empty(); });
    return Compact(fields);
}

template <class Request>
std::string BridgeParameter<Request>::GetApiName() const {
    // Describe runs once for the name and once more for the parameters of the same command, so it
    // has to give the same result each time.
    return Describe(_request).ApiName;
}

// The template bodies are in this source file, so each request type must be instantiated here. A
// new type needs a Describe overload and a line below, or its users will not link.
template class BridgeParameter<IgnoreListParameter>;
template class BridgeParameter<InspectionParameter>;
template class BridgeParameter<MakeRequestParameter>;
template class BridgeParameter<MessageParameter>;
template class BridgeParameter<PaymentParameter>;
template class BridgeParameter<PeopleParameter>;
template class BridgeParameter<ThumbnailParameter>;

} // namespace Korin::Games::Sdk::Store::Android
