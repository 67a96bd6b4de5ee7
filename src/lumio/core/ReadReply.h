#pragma once

#include <host/json/Json.h>
#include <lumio/core/RawResponse.h>

#include <algorithm>
#include <initializer_list>

namespace Lumio::Sdk::Engine {

/// Reads the body of `response` into `reply`. Gives the reason when there is no data to use: the call failed, the body
/// is not a reply, or its code is none of `successCodes`.
template <class Data, class Code>
std::exception_ptr ReadReply(const RawResponse& response, std::initializer_list<Code> successCodes,
                             Reply<Data>& reply) {
    if (response.Exception) {
        return response.Exception;
    }
    try {
        reply = Host::Json::ReadFields<Reply<Data>>(Host::OrEmpty(response.Data));
    } catch (const Host::Json::ReadError&) {
        return std::current_exception();
    }
    return std::ranges::count(successCodes, Code{reply.code}) > 0 ? nullptr : NewError(reply.message);
}

} // namespace Lumio::Sdk::Engine
