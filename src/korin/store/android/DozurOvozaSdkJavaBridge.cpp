#include <korin/store/android/DozurOvozaSdkJavaBridge.h>

namespace Korin::Games::Sdk::Store::Android {
namespace {

/// The message has no fixed form. It reports success by the word true, unless it is an object that says otherwise.
bool ReportsSuccess(const std::string& text) {
    if (text.find("true") == std::string::npos) {
        return false;
    }
    try {
        const Host::Json::Document document(text);
        const auto flag = document.Root().Find("isInitialized");
        const auto error = document.Root().Find("error");
        const bool isDenied = flag && flag->IsBool() && !flag->AsBool();
        return !isDenied && (!error || error->IsNull());
    } catch (const Host::Json::ReadError&) {
        return true;
    }
}

} // namespace

struct ReceiveObject::State {
    InitializeCallback CallbackInitialize;
};

void ReceiveObject::SetInitializeCallback(InitializeCallback callback) {
    Host::Static<State>().CallbackInitialize = std::move(callback);
}

ReceiveObject::InitializeCallback ReceiveObject::GetInitializeCallback() {
    return Host::Static<State>().CallbackInitialize;
}

void ReceiveObject::OnInitializeCallback(const std::string& text) {
    Host::CallIfSet(GetInitializeCallback(), ReportsSuccess(text)
                                                 ? InitializeData{InitializeResultEnum::Success}
                                                 : InitializeData{InitializeResultEnum::Error, Error{.Message = text}});
}

struct DozurOvozaSdkJavaBridge::State {
    std::shared_ptr<const DozurOvozaSdkAndroidSettings> Settings;
    Host::Ref<ReceiveObject> ReceiveCode;
};

std::shared_ptr<const DozurOvozaSdkAndroidSettings>& DozurOvozaSdkJavaBridge::Settings() {
    return Host::Static<State>().Settings;
}

Host::Ref<ReceiveObject>& DozurOvozaSdkJavaBridge::ReceiveCode() {
    return Host::Static<State>().ReceiveCode;
}

void DozurOvozaSdkJavaBridge::EnsureReceiveCode() {
    EnsureReceiveGameObject(ReceiveObject::ObjectName);
    ReceiveCode() = ReceiveGo()->GetOrAdd<ReceiveObject>();
}

} // namespace Korin::Games::Sdk::Store::Android
