/*
 * Passes the public Dudod calls on to the Android bridge unchanged, with no checks or state of its
 * own, so the bridge's rules on order and callbacks hold here as well.
 */
#include <korin/store/android/DozurOvozaStoreSdkDudodBridge.h>
#include <korin/store/dudod/DozurOvozaSdkDudod.h>

namespace Korin::Games::Sdk::Store {

using Bridge = Android::DozurOvozaStoreSdkDudodBridge;

void DozurOvozaSdkDudod::MakeRequest(const MakeRequestParameter& request,
                                     const Host::Action<const DudodMakeRequestResult&>& callback) {
    // A request without a key needs the settings in place first, as the bridge takes the missing
    // key from them.
    Bridge::MakeRequest(request, callback);
}

void DozurOvozaSdkDudod::Thumbnail(const ThumbnailParameter& request,
                                   const Host::Action<const DudodThumbnailResult&>& callback) {
    Bridge::Thumbnail(request, callback);
}

void DozurOvozaSdkDudod::Message(const MessageParameter& request,
                                 const Host::Action<const DudodMessageResult&>& callback) {
    Bridge::Message(request, callback);
}

void DozurOvozaSdkDudod::Inspection(const InspectionParameter& request,
                                    const Host::Action<const DudodInspectionResult&>& callback) {
    Bridge::Inspection(request, callback);
}

void DozurOvozaSdkDudod::IgnoreList(const IgnoreListParameter& request,
                                    const Host::Action<const DudodIgnoreListResult&>& callback) {
    Bridge::IgnoreList(request, callback);
}

void DozurOvozaSdkDudod::People(const PeopleParameter& request,
                                const Host::Action<const DudodPeopleResult&>& callback) {
    Bridge::People(request, callback);
}

void DozurOvozaSdkDudod::Payment(const PaymentParameter& request,
                                 const Host::Action<const DudodPaymentResult&>& callback) {
    // Keep the result the callback gets: OpenTransactionDialog needs it, and needs its Response to
    // be present.
    Bridge::Payment(request, callback);
}

void DozurOvozaSdkDudod::OpenTransactionDialog(const DudodPaymentResult& item,
                                               const Host::Action<const OpenTransactionDialogData&>& callback) {
    // This returns before the page is asked for. The bridge copies both arguments, so the caller
    // may let go of them at once.
    Bridge::OpenTransactionDialog(item, callback);
}

} // namespace Korin::Games::Sdk::Store
