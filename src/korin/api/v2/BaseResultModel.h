#pragma once

#include <korin/api/WireList.h>

#include <cstdint>

namespace Korin::Games::Sdk::Tessera::Api::Version2 {

struct ValidationErrorModel {
    Host::Text FieldName;
    Host::Text ValidationCode;

    static constexpr auto Contract() {
        return std::tuple{Member{"fieldName", &ValidationErrorModel::FieldName},
                          Member{"validationCode", &ValidationErrorModel::ValidationCode}};
    }
};

struct ErrorModel {
    bool IsErrorOccurred() const { return ErrorCode.has_value(); }

    /// Such as "E-041-422-010".
    Host::Text ErrorCode;
    Host::Text ErrorMessage;
    WireList<ValidationErrorModel> ValidationErrors;

    static constexpr auto Contract() {
        return std::tuple{Member{"errorCode", &ErrorModel::ErrorCode}, Member{"message", &ErrorModel::ErrorMessage},
                          Member{"validationError", &ErrorModel::ValidationErrors}};
    }
};

/// The envelope of an answer, and the whole body of a failed call.
struct BaseResultModel {
    /// Absent when the body cannot be read.
    static std::optional<BaseResultModel> CreateInstance(const Host::Text& body);

    bool IsErrorOccurred() const { return Error && Error->IsErrorOccurred(); }

    std::int32_t Status = 0;
    Host::Text Message;
    std::optional<ErrorModel> Error;

    static constexpr auto Contract() {
        return std::tuple{Member{"status", &BaseResultModel::Status}, Member{"message", &BaseResultModel::Message},
                          Member{"error", &BaseResultModel::Error}};
    }
};

/// The envelope with what was asked for inside.
template <class T>
struct ResultModel : BaseResultModel {
    std::optional<T> Body;

    static constexpr auto Contract() {
        return std::tuple{Inherits<BaseResultModel>{}, Member{"body", &ResultModel::Body}};
    }
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version2
