/*
 * Takes one purchase from the game's request to its success or failure callback. `Purchase` logs
 * the event, puts a copy of the logic and the product into a shared `Attempt`, and then either
 * refuses because a flow is under way or lets `PurchaseInternal` pick a flow by the inventory that
 * holds the product. The flow answers through handlers made by `Then`, which enter `Run` again, so
 * exceptions and the touch block are treated alike at the start and at the answer. `_isAnswered`
 * links the two stages: it tells whether an exception must still be reported and whether the block
 * may go.
 */
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <korin/api/usage_log/UsageLogSender.h>
#include <korin/iap/dialogs/toolkit/TouchBlock.h>
#include <korin/iap/flows/PurchaseProcess.h>
#include <korin/iap/flows/SubscriptionProcess.h>
#include <korin/iap/state/StoreLogicUtil.h>
#include <korin/iap/store/StorePurchaseLogic.h>

namespace Korin::Games::Sdk::Engine::Purchasing {
namespace {

namespace UsageLog = Sdk::Receipt::StoreWeb::Api::UsageLog;

using Code = DozurOvozaIapStoreErrorCode;
using Host::Purchasing::ProductDefinition;
using Kind = DozurOvozaIapStoreErrorKind;
using Reason = Host::Purchasing::PurchaseFailureReason;
using Tessera::Ui::ErrorObject;
using Tessera::Ui::PurchaseProcess;
using Tessera::Ui::TouchBlock;
using Tessera::Ui::Subscription::SubscriptionProcess;

} // namespace

/// One purchase. Its flow keeps it, so it still reports after the store has replaced the logic object.
class StorePurchaseLogic::Attempt : public std::enable_shared_from_this<Attempt> {
public:
    // Takes the logic by value, so the attempt reports to the callbacks that were set when the
    // purchase began, even if the game sets others meanwhile.
    Attempt(StorePurchaseLogic logic, ProductDefinition product)
        : _logic(std::move(logic)), _product(std::move(product)) {}

    /// Runs a step of the purchase. The touch block goes as soon as the game has its answer.
    template <class Step>
    void Run(const Step& step) {
        try {
            step();
        } catch (...) {
            const auto error = std::current_exception();
            Host::Log::Error(Host::Format("StorePurchaseLogic.Purchase:exception | {0}", Host::Describe(error)));
            // An exception that comes after the answer is only logged, because reporting it would
            // run a second callback for the same purchase.
            if (!_isAnswered) {
                const auto message = Host::MessageOf(error);
                Fail({Kind::PurchasedProcess, Code::PurchasingFailure, message, error}, Reason::Unknown, message);
            }
        }
        // When the first step has merely started a flow, there is no answer yet and the block
        // stays up. The handler that later brings the answer comes through here again and hides
        // it.
        if (_isAnswered) {
            TouchBlock::Hide();
        }
    }

    void PurchaseInternal(const Host::Text& developerPayload) {
        TouchBlock::Show();
        const auto* subscription = StoreLogicUtil::SubscriptionInventory().FindItem(_product);
        // The consumables decide first: a product found in both inventories goes to the item flow.
        if (StoreLogicUtil::ConsumablesInventory().FindItem(_product)) {
            PurchaseProcess::Instance().Execution(_product, developerPayload, Then(&Attempt::OnItemReceipt),
                                                  Then(&Attempt::OnFlowError));
        } else if (subscription && subscription->Sku.value().PrimarySubscriptionOffer()) {
            SubscriptionProcess::Instance().Execution(_product, developerPayload, Then(&Attempt::OnSubscriptionReceipt),
                                                      Then(&Attempt::OnFlowError));
        } else if (subscription) {
            // The recorded error has an empty message here; the text with the product's id goes to
            // the callback only.
            Fail({Kind::PurchaseItemNotFound, Code::SubscriptionProductOfferNotAvailable, ""},
                 Reason::ProductUnavailable, Host::Format("product : {0} is not available.", _product.Id));
        } else {
            const auto message = Host::Format("product : {0} is not found.", _product.Id);
            Fail({Kind::PurchaseItemNotFound, Code::ProductNotFound, message}, Reason::ProductUnavailable, message);
        }
    }

    // Shared by both flows and by the refusals made in this class. The error's second field is
    // true only when a subscription code is present.
    void OnFlowError(const ErrorObject& error) {
        Fail({Kind::PurchasedProcess, error.SubscriptionCode().has_value(), error.Code(), error.SubscriptionCode(),
              error.Message()},
             error.Reason(), error.Message());
    }

private:
    // Turns a member function into a flow's callback. The captured pointer keeps the attempt alive
    // for as long as the flow holds the callback. `shared_from_this` needs an owner, so an attempt
    // has to be made with `make_shared` before this is called.
    template <class Result>
    Host::Action<const Result&> Then(void (Attempt::*take)(const Result&)) {
        return [self = shared_from_this(), take](const Result& result) { self->Run([&] { (*self.*take)(result); }); };
    }

    void OnItemReceipt(const PurchaseReceiptModel& receipt) {
        const auto& info = receipt.ReceiptInfo;
        // The flow looks such an answer up among the player's receipts, so this one is the service's own. If it was
        // paid for, the next fetch brings it.
        if (!StoreLogicUtil::IsGrantable(receipt)) {
            OnFlowError(ErrorObject::Of(_product, Code::PurchasingFailure, "The receipt has no purchase data."));
            return;
        }
        // The inventory is updated before the game hears of the purchase, so a callback that looks
        // there finds the new receipt.
        StoreLogicUtil::ConsumablesInventory().UpdateReceipt(receipt);
        Succeed({*info->ProductId, Util::JsonUtility::Serialize(receipt), info->PurchaseToken, _product});
    }

    // A receipt may come without a product id. It is then stored directly on the item of the
    // product asked for, and the game is given that product's `StoreSpecificId` instead.
    void OnSubscriptionReceipt(const SubscriptionReceiptModel& receipt) {
        auto& inventory = StoreLogicUtil::SubscriptionInventory();
        const auto named = receipt.ProductId();
        if (named) {
            inventory.UpdateReceipt(receipt);
        } else if (auto* item = inventory.FindItem(_product)) {
            item->SubscriptionReceipt = std::make_unique<const SubscriptionReceiptModel>(receipt);
        }
        Succeed({named.value_or(_product.StoreSpecificId), Util::JsonUtility::Serialize(receipt), receipt.PurchaseToken,
                 _product});
    }

    void Succeed(const PurchaseSuccessInfo& info) {
        // Set before the callback runs: if the callback raises, `Run` finds the purchase answered
        // and does not report a failure on top of the success.
        _isAnswered = true;
        Host::CallIfSet(_logic.OnPurchaseSuccessCallback, info);
    }

    void Fail(DozurOvozaIapStoreError error, Reason reason, const Host::Text& message) {
        _isAnswered = true;
        // The error is recorded before the callback runs, so a game that asks for the last error
        // there gets this one.
        StoreLogicUtil::SetError(std::move(error));
        Host::CallIfSet(_logic.OnPurchaseFailureCallback, PurchaseFailureInfo{_product, reason, message});
    }

    StorePurchaseLogic _logic;
    ProductDefinition _product;
    // Goes from false to true once and is never reset, as an attempt serves a single purchase.
    bool _isAnswered = false;
};

void StorePurchaseLogic::Purchase(const ProductDefinition& product, const Host::Text& developerPayload) const {
    // Sent before the check below, so a purchase that is refused because of another one is logged
    // as well.
    UsageLog::UsageLogSender::Instance().SendEvent(UsageLog::EventKind::PURCHASE, UsageLog::EventName::EXECUTE);
    const auto attempt = std::make_shared<Attempt>(*this, product);
    if (PurchaseProcess::IsUnderWay() || SubscriptionProcess::IsUnderWay()) {
        // Not through `Run`: the touch block that is up belongs to the other purchase.
        attempt->OnFlowError(ErrorObject::Of(product, Code::CheckOrderPurchased, "Another purchase is in progress."));
        return;
    }
    // The payload can be captured by reference because the step runs before `Run` returns. After
    // that, only the flow's callbacks keep the attempt alive.
    attempt->Run([&] { attempt->PurchaseInternal(developerPayload); });
}

} // namespace Korin::Games::Sdk::Engine::Purchasing
