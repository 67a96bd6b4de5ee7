#pragma once

#include <host/purchasing/CustomStore.h>
#include <korin/api/v1/ErrorModel.h>
#include <korin/iap/state/DozurOvozaIapStoreError.h>
#include <korin/iap/state/Inventories.h>

#include <memory>

namespace Korin::Games::Sdk::Engine::Purchasing {

using Error::DozurOvozaIapStoreError;

/// What a failed call's answer comes down to.
struct ServiceError {
    std::int32_t Code = 0;
    /// Only version 2 of the service has one.
    Host::Text CodeString{};
    Host::Text Message;
};

struct StoredReceipt {
    std::string Receipt;
    Host::Text TransactionId;
};

/// What the store's steps and the flows share: the last error and the inventories. Main thread only.
class StoreLogicUtil {
public:
    using ErrorMain = Tessera::Api::Version1::Error::Model::ErrorModel::ErrorMain;

    /// The most recent failure of any step, or null.
    static std::shared_ptr<const DozurOvozaIapStoreError> Error();
    /// Also logs it.
    static void SetError(DozurOvozaIapStoreError error);
    static void ClearError();

    /// Neither is ever emptied, not even by a logout.
    static DozurOvozaIapStoreConsumablesInventory& ConsumablesInventory();
    static DozurOvozaIapStoreSubscriptionInventory& SubscriptionInventory();

    /// Reads the answer of a failed call to version 1 of the service.
    static ServiceError Disassembly(std::int64_t statusCode, const std::string& body);
    /// The same for version 2.
    static ServiceError DisassemblyForSubscription(std::int64_t statusCode, const std::string& body);

    /// Absent unless the body is a version 1 error body that has its error record.
    static std::optional<Tessera::Api::Version1::Error::Model::ErrorModel> GetErrorModel(const Host::Text& body);
    /// Absent unless the body is a version 2 envelope whose error has its code.
    static std::optional<Tessera::Api::Version2::BaseResultModel> GetErrorModelForSubscription(const std::string& body);
    /// The first of the error's details, or null.
    static const ErrorMain::ErrorDetail* FirstDetail(const ErrorMain& error);
    /// The code and message of the first detail, or else those of the error itself.
    static ServiceError CauseOf(const ErrorMain& error);

    static std::optional<StoredReceipt> TryGetReceipt(const std::string& storeSpecificId);
    /// Whether an item's receipt names its product and its token, without which it can be neither granted nor consumed.
    static bool IsGrantable(const PurchaseReceiptModel& receipt);
    static Host::Purchasing::EntitlementStatus CheckEntitlement(const Host::Purchasing::ProductDefinition& product);

private:
    struct State;
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
