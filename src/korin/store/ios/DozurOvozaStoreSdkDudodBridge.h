#pragma once

#include <korin/store/dudod/DudodResults.h>
#include <korin/store/ios/DozurOvozaSdkSwiftBridge.h>

namespace Korin::Games::Sdk::Store::Ios {

struct IosMessageParameter : MessageParameter {
    Host::Text Body{};

    static constexpr auto Contract() {
        return std::tuple{Host::Json::Inherits<MessageParameter>{},
                          Host::Json::Member{"body", &IosMessageParameter::Body}};
    }
};

/// The Dudod calls on iOS, where each answer comes later under its request's id, counted from 1. This build has no
/// native library to send to, so a request stays pending.
class DozurOvozaStoreSdkDudodBridge : public DozurOvozaSdkSwiftBridge {
public:
    static void MakeRequest(const MakeRequestParameter& request,
                            const Host::Action<const DudodMakeRequestResult&>& callback);
    static void Thumbnail(const ThumbnailParameter& request, const Host::Action<const DudodThumbnailResult&>& callback);
    static void Message(const MessageParameter& request, const Host::Action<const DudodMessageResult&>& callback);
    static void Inspection(const InspectionParameter& request,
                           const Host::Action<const DudodInspectionResult&>& callback);
    static void IgnoreList(const IgnoreListParameter& request,
                           const Host::Action<const DudodIgnoreListResult&>& callback);
    static void People(const PeopleParameter& request, const Host::Action<const DudodPeopleResult&>& callback);
    static void Payment(const PaymentParameter& request, const Host::Action<const DudodPaymentResult&>& callback);
    static void OpenTransactionDialog(const DudodPaymentResult& item,
                                      const Host::Action<const OpenTransactionDialogData&>& callback);

    /// From any thread. The answer reaches its caller on the main thread, and an unknown id is ignored.
    static void OnApiResponse(std::int32_t requestId, const Host::Text& jsonResult);
    static void EnsureCallbackIsSet();

private:
    struct State;

    static void NativeApiResponseDelegate(std::int32_t requestId, const char* jsonResult) noexcept;

    /// Files the request as pending, and gives its text for the native library.
    template <class Request, class Result>
    static std::string Prepare(const Request& request, const Host::Action<const Result&>& callback);
};

} // namespace Korin::Games::Sdk::Store::Ios
