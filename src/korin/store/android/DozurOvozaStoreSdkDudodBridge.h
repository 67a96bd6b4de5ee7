#pragma once

#include <korin/store/android/DozurOvozaSdkJavaBridge.h>
#include <korin/store/dudod/DudodResults.h>

namespace Korin::Games::Sdk::Store::Android {

/// `DozurOvozaSdkDudod` on Android.
class DozurOvozaStoreSdkDudodBridge : public DozurOvozaSdkJavaBridge {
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

private:
    /// Files `callback` for the plug-in's message and asks for the page. False when the plug-in did not open it, and
    /// the page that waited before, if any, then waits on.
    static bool OpenPaymentPage(DudodPaymentResult item, const ReceiveObject::PaymentCallback& callback);
};

} // namespace Korin::Games::Sdk::Store::Android
