#include <host/core/Format.h>
#include <host/core/Log.h>
#include <korin/iap/dialogs/toolkit/DialogBase.h>
#include <korin/iap/dialogs/toolkit/DialogProcessor.h>
#include <korin/iap/dialogs/toolkit/DialogScaler.h>
#include <korin/iap/dialogs/toolkit/LayoutWidgets.h>
#include <korin/iap/dialogs/toolkit/LogoManager.h>
#include <korin/iap/dialogs/toolkit/PointerWidgets.h>
#include <korin/iap/dialogs/toolkit/TextWidgets.h>
#include <korin/iap/dialogs/toolkit/TouchBlock.h>

namespace Korin::Games::Sdk::Tessera::Ui {
namespace {

template <class... Widgets>
void Allow(Host::Ui::ComponentKinds& kinds) {
    (kinds.push_back(Host::Ui::ComponentKind::Of<Widgets>(Host::SimpleTypeName<Widgets>())), ...);
}

} // namespace

void Dialog::Bind(Host::Ui::Fields& fields) {
    fields.Optional("_relativeSortOrderOffset", _relativeSortOrderOffset);
    fields.Optional("_logo", _logo);
    BindFields(fields);
}

std::string Dialog::PathIn(std::string_view root, std::string_view name) {
    return Host::Format("{0}/{1}", root, name);
}

void Dialog::LogAlreadyExists(std::string_view type) {
    Host::Log::Error(
        Host::Format("DialogBase.TryInstance:branch | {0} already exists", Host::ReplaceAll(type, "::", ".")));
}

Host::Ui::Template Dialog::LoadTemplate(const std::string& path, Host::Ui::ComponentKind dialog,
                                        Host::Ui::ComponentKinds parts) {
    parts.push_back(dialog);
    Allow<Util::DialogScaler, Util::ClickDetector, ButtonAlias, AspectRatioLayoutElement, FlexibleWrapLayoutGroup,
          TextTruncater, TagElement>(parts);
    auto source = Host::Ui::Template::Load(path, std::move(parts));
    if (!source) {
        Host::Log::Error("DialogBase.TryInstance:branch | " + path + " not found");
    }
    return source;
}

void Dialog::Prepare() {
    Object().SetActive(false);
    DialogProcessor::Publish(Object());
    if (IsLeaving()) {
        return; // A subscriber has destroyed it, and `Open` will find no dialog to fill.
    }
    _canvas = Object().Get<Host::Ui::Canvas>();
    _canvas->SetSortOrder(SortOrderAt(_relativeSortOrderOffset));
    if (_logo) {
        _logo->SetSprite(LogoManager::Get());
    }
}

} // namespace Korin::Games::Sdk::Tessera::Ui
