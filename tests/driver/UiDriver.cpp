/*
 * Drives the dialogs as a player would, finding objects by dialog and field name, reading their
 * texts and tapping controls through the stage's pointer queue. A name leads to a root object,
 * then step by step to a field, and from there to a running component. Presses go through a hit
 * test at the control's middle, so covered or clipped controls are refused. Layout has to be
 * current for that, which is why the methods that tap first run a frame when the stage is out of
 * date.
 */
#include "tests/driver/UiDriver.h"

#include <host/core/Format.h>
#include <host/ui/Dropdown.h>
#include <host/ui/Fields.h>
#include <host/ui/ScrollView.h>
#include <host/ui/Stage.h>

namespace Testing {
namespace {

namespace Ui = Host::Ui;
using Host::Ref;
using Host::SceneObject;

std::string PathOf(const SceneObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

std::vector<const Ui::BoundFields*> RecordsOn(const SceneObject& object) {
    std::vector<const Ui::BoundFields*> records;
    for (const auto& component : object.Components()) {
        if (const auto* record = dynamic_cast<const Ui::BoundFields*>(component.get())) {
            records.push_back(record);
        }
    }
    return records;
}

// Inactive roots are passed over, so a hidden dialog counts as not shown. A root matches by its
// own name or by the component name in one of its records, and the first match in scene order
// wins.
SceneObject* FindDialog(std::string_view name) {
    for (const auto& root : Host::Scene::Roots()) {
        const auto isNamed = [name](const Ui::BoundFields* record) { return record->ComponentName == name; };
        if (root->IsActiveInScene() && (root->Name() == name || std::ranges::any_of(RecordsOn(*root), isNamed))) {
            return root.get();
        }
    }
    return nullptr;
}

// A field record takes precedence over object names. Without one, every rectangle of that name
// counts, in the order FindAll gives them, and that order is what an index refers to.
std::vector<Ref<SceneObject>> ObjectsOf(const SceneObject& owner, std::string_view name) {
    for (const auto* record : RecordsOn(owner)) {
        if (const auto field = std::ranges::find(record->Fields, name, &Ui::BoundFields::Field::Name);
            field != record->Fields.end()) {
            return field->Objects;
        }
    }
    std::vector<Ref<SceneObject>> objects;
    for (const auto& rectangle : Ui::FindAll<Ui::Rectangle>(owner)) {
        if (rectangle->Object().Name() == name) {
            objects.emplace_back(rectangle->Object());
        }
    }
    return objects;
}

/// Raises unless the object is shown and has a running `T` on or under it.
template <class T>
Ref<T> Shown(const SceneObject& object, std::string_view kind) {
    for (const auto& component : Ui::FindAll<T>(object)) {
        if (component->IsRunning()) {
            return component;
        }
        // A component on the object itself settles the matter: if it is disabled, a running one
        // further down must not stand in for it.
        if (&component->Object() == &object) {
            break;
        }
    }
    throw UiDriverError(object.IsActiveInScene() ? Host::Format("{0} has no enabled {1}.", PathOf(object), kind)
                                                 : Host::Format("{0} is hidden.", PathOf(object)));
}

/// Scrolls the control into view, and gives the views that it scrolled with their former offsets.
std::vector<std::pair<Ui::ScrollView*, float>> Reveal(const Ui::Control& control) {
    std::vector<std::pair<Ui::ScrollView*, float>> scrolled;
    // Every scroll view above the control is moved, the innermost first, since views may be
    // nested.
    for (const auto* above = control.Rect().Parent(); above; above = above->Parent()) {
        if (auto* view = above->Object().Get<Ui::ScrollView>()) {
            scrolled.emplace_back(view, view->Offset());
            view->ScrollTo(control.Rect());
        }
    }
    // The hit tests that follow need the positions after scrolling.
    Ui::Stage::Current().Refresh();
    return scrolled;
}

/// A player aims at the middle.
const Ui::Rectangle* HitAtMiddleOf(const Ui::Control& control) {
    return Ui::Stage::Current().RectangleAt(control.Rect().ScreenBox().Center());
}

bool IsInReach(const Ui::Control& control) {
    // The rectangle hit may be a part inside the control, so the comparison is made with the
    // control it belongs to.
    return Ui::PointerRouter::ControlOf(HitAtMiddleOf(control)) == &control;
}

} // namespace

bool UiDriver::IsShown(std::string_view dialog) {
    return FindDialog(dialog) != nullptr;
}

// A hidden field gives false, but a field that the shown dialog lacks raises an error, so a
// misspelt name does not pass as hidden.
bool UiDriver::IsShown(std::string_view dialog, std::string_view field) {
    return IsShown(dialog) && Find(dialog, field).IsActiveInScene();
}

SceneObject& UiDriver::Find(std::string_view dialog, std::string_view field) {
    SceneObject* object = FindDialog(dialog);
    if (!object) {
        throw UiDriverError(Host::Format("{0} is not shown.", dialog));
    }
    // Dots lead from one object to a field of it, and brackets pick one of several. For
    // "_couponTotalText[2]" the name ends at the bracket and std::stoul reads "2]" as 2. Without
    // brackets the index is 0.
    for (const auto step : Host::Split(field, '.')) {
        const auto bracket = step.find('[');
        const std::size_t index = bracket == step.npos ? 0 : std::stoul(std::string(step.substr(bracket + 1)));
        const auto objects = ObjectsOf(*object, step.substr(0, bracket));
        if (index >= objects.size() || !objects[index]) {
            throw UiDriverError(Host::Format("{0} has no field {1}.", PathOf(*object), step));
        }
        object = objects[index].Get();
    }
    return *object;
}

std::string UiDriver::TextOf(std::string_view dialog, std::string_view field) {
    return Shown<Ui::Label>(Find(dialog, field), "text")->Text();
}

void UiDriver::Press(std::string_view dialog, std::string_view field) {
    // Settling comes before the search, because the frame it may run can change what is shown.
    Settle();
    Press(Shown<Ui::Control>(Find(dialog, field), "control"));
}

void UiDriver::Press(const Ref<Ui::Control>& control) {
    Settle();
    if (!control || !control->IsRunning()) {
        throw UiDriverError("The control is gone, hidden or disabled.");
    }
    // The views stay scrolled after a press, as they would for a player.
    Reveal(*control);
    if (!IsInReach(*control)) {
        const auto* hit = HitAtMiddleOf(*control);
        throw UiDriverError(Host::Format("{0} is covered or clipped: a tap there hits {1}.", PathOf(control->Object()),
                                         hit ? PathOf(hit->Object()) : "nothing"));
    }
    // Both events are queued at the same point and handled by the frame run below, so callbacks
    // have been run when Press returns.
    for (const auto action : {Ui::PointerAction::Down, Ui::PointerAction::Up}) {
        Ui::Stage::Current().Queue({action, control->Rect().ScreenBox().Center()});
    }
    _runFrame();
}

void UiDriver::Choose(std::string_view dialog, std::string_view field, std::size_t option) {
    const auto dropdown = Shown<Ui::Dropdown>(Find(dialog, field), "dropdown");
    // The first press opens the dropdown, and only then are its option buttons asked for. An
    // option out of range throws from at().
    Press(dropdown);
    Press(dropdown->OptionButtons().at(option));
}

std::vector<Ref<Ui::Control>> UiDriver::Pressable() {
    Settle();
    std::vector<Ref<Ui::Control>> pressable;
    for (const auto& root : Host::Scene::Roots()) {
        for (const auto& control : Ui::FindAll<Ui::Control>(*root)) {
            if (!control->IsRunning()) {
                continue;
            }
            const auto scrolled = Reveal(*control);
            if (IsInReach(*control)) {
                pressable.push_back(control);
            }
            // Each control is tried from the offsets the player left, so the search has no lasting
            // effect on the scroll views.
            for (const auto& [view, offset] : scrolled) {
                view->SetOffset(offset);
            }
        }
    }
    // The last offsets were restored after the last layout, so the stage is brought up to date
    // once more.
    Ui::Stage::Current().Refresh();
    return pressable;
}

void UiDriver::Settle() {
    if (!Ui::Stage::Current().IsUpToDate()) {
        _runFrame();
    }
}

} // namespace Testing
