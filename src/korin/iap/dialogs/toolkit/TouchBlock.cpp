#include <host/core/Log.h>
#include <host/ui/Fields.h>
#include <korin/iap/dialogs/toolkit/SingletonComponent.h>
#include <korin/iap/dialogs/toolkit/TouchBlock.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>

#include <algorithm>
#include <climits>

namespace Korin::Games::Sdk::Tessera::Ui {

using Engine::Purchasing::DozurOvozaIapUtil;

int SortOrderAt(int offset) {
    const auto order = std::int64_t{DozurOvozaIapUtil::SortOrderOffset()} + offset;
    return static_cast<int>(std::clamp<std::int64_t>(order, INT_MIN, INT_MAX));
}

void TouchBlock::Show() {
    if (InstanceSlot<TouchBlock>::Get() || !DozurOvozaIapUtil::EnableTouchBlock()) {
        return;
    }
    const std::string path = "KORIN/UI/KorinTouchBlock";
    const auto source = Host::Ui::Template::Load(path, {Host::Ui::ComponentKind::Of<TouchBlock>("TouchBlock")});
    if (!source) {
        Host::Log::Error("TouchBlock.Show:branch | " + path + " not found");
        return;
    }
    auto& block = source.Instantiate<TouchBlock>();
    InstanceSlot<TouchBlock>::Set(block);
    block._mask->SetColor(Host::Ui::ToColor(DozurOvozaIapUtil::TouchBlockColor()));
    block._canvas->SetSortOrder(SortOrderAt(-1));
}

void TouchBlock::Hide() {
    InstanceSlot<TouchBlock>::DestroyObject();
}

void TouchBlock::Bind(Host::Ui::Fields& fields) {
    fields.Required("_canvas", _canvas);
    fields.Required("_mask", _mask);
}

} // namespace Korin::Games::Sdk::Tessera::Ui
