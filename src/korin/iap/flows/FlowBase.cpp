#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/iap/dialogs/common/CommonDialogs.h>
#include <korin/iap/flows/FlowBase.h>

namespace Korin::Games::Sdk::Tessera::Ui {

void OpenPointCharge(const std::string& payload, const Host::Action<>& onOpened, const Host::Action<>& onFailed) {
    Subscription::ShowLoading::Show();
    if (const auto open = DozurOvozaSdkUtil::OpenPointChargeWithCallbacks()) {
        open(payload, onOpened, onFailed);
    } else {
        Host::CallIfSet(DozurOvozaSdkUtil::OpenPointChargeHandler(), payload);
        onOpened();
    }
}

void HideFlowDialogs() {
    while (const auto* dialog = Host::Scene::FindRunning<Dialog>()) {
        dialog->Object().Destroy();
    }
}

} // namespace Korin::Games::Sdk::Tessera::Ui
