/*
 * Declares how a Dudod request becomes a command: DudodParameter writes the common frame and asks
 * two virtual methods for the API name and the parameters, which BridgeParameter supplies for one
 * request type. The template is defined in the source file, so it can be used just with the types
 * instantiated there.
 */
#pragma once

#include <korin/store/dudod/DudodParameters.h>

namespace Korin::Games::Sdk::Store::Android {

struct OAuthModel {
    Host::Text UserId;
    Host::Text ConsumerKey;
    Host::Text ConsumerSecret;
    Host::Text Token;
    Host::Text TokenSecret;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"userId", &OAuthModel::UserId}, Member{"consumerKey", &OAuthModel::ConsumerKey},
                          Member{"consumerSecret", &OAuthModel::ConsumerSecret}, Member{"token", &OAuthModel::Token},
                          Member{"tokenSecret", &OAuthModel::TokenSecret}};
    }
};

/// One Dudod call as a command. The plug-in signs and addresses it, so `Oauth` and `Endpoint` are not sent.
class DudodParameter {
public:
    virtual ~DudodParameter() = default;

    // Gives a finished JSON object, which ConvertToJson embeds unquoted.
    virtual std::string ConvertToJsonParameter() const = 0;
    virtual std::string GetApiName() const = 0;
    std::string ConvertToJson() const;

    std::optional<OAuthModel> Oauth;
    // Written into each command. BridgeParameter sets it from a payment request and leaves it
    // false for the rest.
    bool IsTwoLeggedOAuth = false;
    Host::Text Endpoint;
};

/// Borrows its request.
template <class Request>
class BridgeParameter final : public DudodParameter {
public:
    explicit BridgeParameter(const Request& request);

    std::string ConvertToJsonParameter() const override;
    std::string GetApiName() const override;

private:
    // A reference, so the request must outlive this object. That holds for a parameter made within
    // one call expression, but not for one that is stored while its request goes away.
    const Request& _request;
};

using IgnoreListBridgeParameter = BridgeParameter<IgnoreListParameter>;
using InspectionBridgeParameter = BridgeParameter<InspectionParameter>;
using MakeRequestBridgeParameter = BridgeParameter<MakeRequestParameter>;
using MessageBridgeParameter = BridgeParameter<MessageParameter>;
using PaymentBridgeParameter = BridgeParameter<PaymentParameter>;
using PeopleBridgeParameter = BridgeParameter<PeopleParameter>;
using ThumbnailBridgeParameter = BridgeParameter<ThumbnailParameter>;

} // namespace Korin::Games::Sdk::Store::Android
