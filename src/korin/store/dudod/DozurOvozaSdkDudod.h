#pragma once

#include <host/core/Action.h>
#include <korin/store/dudod/DudodResults.h>

namespace Korin::Games::Sdk::Store {

/// The platform's social and payment calls. Each holds the main thread for its HTTP request and calls `callback`,
/// which may be empty, before it returns. It raises when the plug-in fails or its answer cannot be read.
class DozurOvozaSdkDudod {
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

    /// Opens the page of a payment that `Payment` made, in the next frame. `callback` learns once how it ended, or that
    /// it could not be opened; a message of the plug-in that names another payment is dropped. One page is awaited at
    /// a time: a later call whose page opens takes the place of an earlier one, which is then never answered.
    static void OpenTransactionDialog(const DudodPaymentResult& item,
                                      const Host::Action<const OpenTransactionDialogData&>& callback);
};

} // namespace Korin::Games::Sdk::Store
