#pragma once

#include <korin/api/WireList.h>

#include <cstdint>

namespace Korin::Games::Sdk::Tessera::Api::Version1::Error::Model {

/// The body of a failed call.
struct ErrorModel {
    struct ErrorMain {
        struct ErrorDetail {
            Host::Text Domain;
            Host::Text Reason;
            Host::Text Message;
            Host::Text GwCode;
            Host::Text GwMessage;

            static constexpr auto Contract() {
                return std::tuple{Member{"domain", &ErrorDetail::Domain}, Member{"reason", &ErrorDetail::Reason},
                                  Member{"message", &ErrorDetail::Message}, Member{"gwCode", &ErrorDetail::GwCode},
                                  Member{"gwMessage", &ErrorDetail::GwMessage}};
            }
        };

        std::int32_t Code = 0;
        Host::Text Message;
        WireList<ErrorDetail> Details;

        static constexpr auto Contract() {
            return std::tuple{Member{"code", &ErrorMain::Code}, Member{"message", &ErrorMain::Message},
                              Member{"errors", &ErrorMain::Details}};
        }
    };

    std::optional<ErrorMain> Error;

    static constexpr auto Contract() { return std::tuple{Member{"error", &ErrorModel::Error}}; }
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version1::Error::Model
