/*
 * Holds the last error and the two inventories in one static State, reads the service's error
 * answers, and tells what the player holds. A failed call's body first goes through GetErrorModel
 * or GetErrorModelForSubscription; where that finds no error, WithoutErrorBody judges by the
 * status code and passes the body on. Questions about receipts and entitlements look among the
 * consumables before the subscriptions.
 */
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Static.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>
#include <korin/iap/state/StoreLogicUtil.h>

#include <charconv>

namespace Korin::Games::Sdk::Engine::Purchasing {
namespace {

using ErrorCode = DozurOvozaIapStoreErrorCode;
using Host::Purchasing::EntitlementStatus;
using Tessera::Api::Version1::Error::Model::ErrorModel;
using Tessera::Api::Version2::BaseResultModel;

// Takes the number only if the whole text is one: "1205" gives 1205, while "12a5" stops at the `a`
// and gives 0. Absent or empty text gives GwCodeError instead.
std::int32_t ReadGwCode(const Host::Text& text) {
    if (Host::IsAbsentOrEmpty(text)) {
        return ErrorCode::GwCodeError;
    }
    // Must start at 0: for a number too large for 32 bits, from_chars leaves it untouched and
    // still stops at the end of the text.
    std::int32_t code = 0;
    const char* end = text->data() + text->size();
    return std::from_chars(text->data(), end, code).ptr == end ? code : 0;
}

ServiceError WithoutErrorBody(std::int64_t statusCode, const std::string& body) {
    if (DozurOvozaIapUtil::IsMaintenance(statusCode)) {
        return {.Code = ErrorCode::Maintenance, .Message = DozurOvozaIapUtil::MaintenanceUrl()};
    }
    // The raw body becomes the message, so an answer in an unexpected format can still be seen.
    return {.Code = ErrorCode::ApiFailed, .Message = body};
}

} // namespace

struct StoreLogicUtil::State {
    // Replaced whole and never changed in place, so a caller that got it from Error() keeps that
    // error after the next SetError or ClearError.
    std::shared_ptr<const DozurOvozaIapStoreError> Error;
    DozurOvozaIapStoreConsumablesInventory ConsumablesInventory;
    DozurOvozaIapStoreSubscriptionInventory SubscriptionInventory;
};

std::shared_ptr<const DozurOvozaIapStoreError> StoreLogicUtil::Error() {
    return Host::Static<State>().Error;
}

void StoreLogicUtil::SetError(DozurOvozaIapStoreError error) {
    // Logged before the move below, after which `error` must not be read.
    Host::Log::Error(Host::Format("StoreLogicUtil.Error:set | kind={0}, code={1}, message={2}", error.GetErrorKind(),
                                  error.GetErrorCode(), error.GetErrorMessage()));
    Host::Static<State>().Error = std::make_shared<const DozurOvozaIapStoreError>(std::move(error));
}

void StoreLogicUtil::ClearError() {
    Host::Static<State>().Error.reset();
}

DozurOvozaIapStoreConsumablesInventory& StoreLogicUtil::ConsumablesInventory() {
    return Host::Static<State>().ConsumablesInventory;
}

DozurOvozaIapStoreSubscriptionInventory& StoreLogicUtil::SubscriptionInventory() {
    return Host::Static<State>().SubscriptionInventory;
}

ServiceError StoreLogicUtil::Disassembly(std::int64_t statusCode, const std::string& body) {
    const auto model = GetErrorModel(body);
    if (!model) {
        return WithoutErrorBody(statusCode, body);
    }
    // GetErrorModel gives a model only when its Error is set, so value() cannot throw here.
    const auto& error = model->Error.value();
    // In maintenance the text is the detail's Message; otherwise CauseOf takes GwCode and
    // GwMessage from that same detail.
    if (const auto* detail = FirstDetail(error); detail && DozurOvozaIapUtil::IsMaintenance(statusCode)) {
        return {.Code = ErrorCode::Maintenance, .Message = detail->Message};
    }
    return CauseOf(error);
}

ServiceError StoreLogicUtil::DisassemblyForSubscription(std::int64_t statusCode, const std::string& body) {
    const auto model = GetErrorModelForSubscription(body);
    if (!model) {
        return WithoutErrorBody(statusCode, body);
    }
    const auto& error = model->Error.value();
    // The service's own code is text here and goes to CodeString, so Code tells only maintenance
    // from everything else.
    return {.Code = DozurOvozaIapUtil::IsMaintenance(statusCode) ? ErrorCode::Maintenance
                                                                 : DozurOvozaIapStoreError::UNDEFINED_ERROR_CODE,
            .CodeString = error.ErrorCode,
            .Message = error.ErrorMessage};
}

std::optional<ErrorModel> StoreLogicUtil::GetErrorModel(const Host::Text& body) {
    try {
        // An absent body is read as empty text. Unreadable JSON and JSON without an error record
        // both end as nullopt, so callers have one case to test.
        auto model = Util::JsonUtility::Deserialize<ErrorModel>(Host::OrEmpty(body));
        return model.Error ? std::optional(std::move(model)) : std::nullopt;
    } catch (const Host::Json::ReadError&) {
        return std::nullopt;
    }
}

std::optional<BaseResultModel> StoreLogicUtil::GetErrorModelForSubscription(const std::string& body) {
    const auto model = BaseResultModel::CreateInstance(body);
    return model && model->IsErrorOccurred() ? model : std::nullopt;
}

const StoreLogicUtil::ErrorMain::ErrorDetail* StoreLogicUtil::FirstDetail(const ErrorMain& error) {
    const auto& details = error.Details;
    // Covers an absent list, an empty one and a null first entry, in that order. The pointer leads
    // into `error` and is valid only while that lives.
    return details && !details->empty() && details->front() ? &*details->front() : nullptr;
}

ServiceError StoreLogicUtil::CauseOf(const ErrorMain& error) {
    if (const auto* detail = FirstDetail(error)) {
        return {.Code = ReadGwCode(detail->GwCode), .Message = detail->GwMessage};
    }
    return {.Code = error.Code, .Message = error.Message};
}

std::optional<StoredReceipt> StoreLogicUtil::TryGetReceipt(const std::string& storeSpecificId) {
    const DozurOvozaIapStoreItemBase* item = ConsumablesInventory().FindItem(storeSpecificId);
    if (!item) {
        item = SubscriptionInventory().FindItem(storeSpecificId);
    }
    // Having a receipt is not enough: the conversion may still give no description, or one without
    // receipt text, and both count as no receipt.
    auto description = item && item->HasReceipt() ? item->ConvertProductDescription() : std::nullopt;
    if (!description || Host::IsAbsentOrEmpty(description->Receipt)) {
        return std::nullopt;
    }
    return StoredReceipt{std::move(*description->Receipt), std::move(description->TransactionId)};
}

EntitlementStatus StoreLogicUtil::CheckEntitlement(const Host::Purchasing::ProductDefinition& product) {
    if (const auto* item = ConsumablesInventory().FindItem(product)) {
        if (!item->ReceiptModel) {
            return EntitlementStatus::NotEntitled;
        }
        // A consumable with a stored receipt is EntitledUntilConsumed; once that receipt is
        // erased, the same product reads NotEntitled.
        return product.Type == Host::Purchasing::ProductType::Consumable ? EntitlementStatus::EntitledUntilConsumed
                                                                         : EntitlementStatus::FullyEntitled;
    }
    if (const auto* item = SubscriptionInventory().FindItem(product)) {
        if (!item->SubscriptionReceipt) {
            return EntitlementStatus::NotEntitled;
        }
        return item->SubscriptionReceipt->IsAcknowledged ? EntitlementStatus::FullyEntitled
                                                         : EntitlementStatus::EntitledButNotFinished;
    }
    // In neither inventory, unlike NotEntitled, which means a listed product without a receipt.
    return EntitlementStatus::Unknown;
}

bool StoreLogicUtil::IsGrantable(const PurchaseReceiptModel& receipt) {
    const auto& info = receipt.ReceiptInfo;
    return info && !Host::IsAbsentOrEmpty(info->ProductId) && !Host::IsAbsentOrEmpty(info->PurchaseToken);
}

} // namespace Korin::Games::Sdk::Engine::Purchasing
