#pragma once

#include <korin/store/ios/DozurOvozaSdkSwiftBridge.h>

// Each receiver holds one pending action, and calls it once, on the thread that brings the answer. `NativeDelegate` is
// what the native library is given to call.
namespace Korin::Games::Sdk::Store::Ios {

class GetReceiptAuthDataReceive {
public:
    static Host::Action<const ReceiptAuthDataResult&>& OnGetAuthDataCompleted() {
        return Host::Static<GetReceiptAuthDataReceive>()._pending;
    }
    static Error CreateError(const Host::Text& message) { return {.Message = message}; }

    static void OnAuthDataReceived(const Host::Text& jsonResult) {
        Host::CallOnce(OnGetAuthDataCompleted(), ReadAnswer<ReceiptAuthDataResult>(jsonResult));
    }

    static void NativeDelegate(const char* jsonResult) noexcept {
        Host::RunLoggingErrors("GetReceiptAuthDataReceive", [&] { OnAuthDataReceived(FromNative(jsonResult)); });
    }

private:
    Host::Action<const ReceiptAuthDataResult&> _pending;
};

class OpenMenuReceive {
public:
    static Host::Action<const SdkResult&>& OnOpenMenuCompleted() { return Host::Static<OpenMenuReceive>()._pending; }
    static Error CreateError(const Host::Text& message) { return {.Message = message}; }

    static void OnOpenMenuReceived(const Host::Text& jsonResult) {
        const auto read = ReadAnswer<SdkResult>(jsonResult);
        SdkResult result;
        result.Error = read.Error;
        result.IsSuccess = read.IsSuccess && !read.Error;
        Host::CallOnce(OnOpenMenuCompleted(), result);
    }

    static void NativeDelegate(const char* jsonResult) noexcept {
        Host::RunLoggingErrors("OpenMenuReceive", [&] { OnOpenMenuReceived(FromNative(jsonResult)); });
    }

private:
    Host::Action<const SdkResult&> _pending;
};

/// For an answer that is only yes or no. Each `Operation` has a slot of its own.
template <class Operation>
class FlagReceive {
public:
    static Host::Action<bool>& OnCompleted() { return Host::Static<FlagReceive>()._pending; }
    static void OnNativeCallback(bool success) { Host::CallOnce(OnCompleted(), success); }

    static void NativeDelegate(bool success) noexcept {
        Host::RunLoggingErrors("FlagReceive", [&] { OnNativeCallback(success); });
    }

private:
    Host::Action<bool> _pending;
};

using LogoutReceive = FlagReceive<struct LogoutOperation>;
using OpenMarloMothershipTokenDeeplinkReceive = FlagReceive<struct DeeplinkOperation>;

} // namespace Korin::Games::Sdk::Store::Ios
