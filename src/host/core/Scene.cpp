/*
 * Keeps the tree of scene objects and drives their components frame by frame. Objects own their
 * children and components, while one shared state holds the roots, a flat list of components by
 * age, the running routines and the frame number. Destroying only marks things as leaving and sets
 * a flag; `RemoveLeaving` later calls `OnDestroy`, unlinks them and frees them. Callbacks may add
 * to the lists being walked, so those walks go by index.
 */
#include <host/core/Scene.h>
#include <host/core/Static.h>

#include <algorithm>
#include <cstdint>
#include <list>

namespace Host {
namespace {

/// What the lists of an object's components and children start with.
constexpr std::size_t FewItems = 4;

Ref<SceneObject> FindAmong(const std::vector<std::unique_ptr<SceneObject>>& objects, std::string_view path) {
    const auto slash = path.find('/');
    for (const auto& object : objects) {
        if (object->IsLeaving() || object->Name() != path.substr(0, slash)) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return *object;
        }
        // Names may repeat: when two objects are called "A" and only the second holds "B", "A/B"
        // fails in the first and goes on to the second.
        if (auto found = object->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

/// Visits what the list holds now. A visit may append to it, which a range-for would not survive.
template <class List, class Visit>
void ForEachPresent(const List& list, Visit visit) {
    // The bound is the count at the start, so items that a visit appends wait for the next walk;
    // `min` covers a list that has shrunk.
    for (std::size_t i = 0, count = list.size(); i < std::min(count, list.size()); ++i) {
        visit(*list[i]);
    }
}

template <class T>
void MoveLeaving(std::vector<std::unique_ptr<T>>& from, std::vector<std::unique_ptr<T>>& to) {
    for (auto& item : from) {
        if (item->IsLeaving()) {
            to.push_back(std::move(item));
        }
    }
    std::erase(from, nullptr);
}

} // namespace

struct Scene::State {
    struct StartedRoutine {
        Ref<Component> Owner;
        Host::Routine Routine;
        std::uint64_t LastFrame;
    };

    Objects Roots;
    std::vector<Component*> Components; // Oldest first, which is the order of their updates.
    // A list, because a step may start another routine, and appending leaves the iterator of the
    // running walk valid.
    std::list<StartedRoutine> Routines;
    std::uint64_t Frame = 0;
    bool HasLeavers = false;
};

SceneObject& Component::Object() const {
    if (!_object) {
        throw InvalidOperationError("The component is not attached to a scene object.");
    }
    return *_object;
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(_isEnabled, enabled) != enabled && _isCreated) {
        OnSceneChanged();
    }
}

bool Component::IsRunning() const {
    return _isEnabled && _isCreated && !IsLeaving() && _object->IsActiveInScene();
}

void Component::StartRoutine(Routine routine) {
    // The first step runs before the routine is stored, so one that ends at once never enters the
    // list, and an error from it reaches the caller.
    if (routine.Step()) {
        auto& scene = Static<Scene::State>();
        scene.Routines.push_back({*this, std::move(routine), scene.Frame});
    }
}

void Component::Destroy() {
    MarkLeaving();
    Static<Scene::State>().HasLeavers = true;
    if (_isCreated) {
        OnSceneChanged();
    }
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    return FindAmong(_children, path);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_isActive, active) != active) {
        NotifyTree();
    }
}

bool SceneObject::IsActiveInScene() const {
    return _isActive && !IsLeaving() && (!_parent || _parent->IsActiveInScene());
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    if (_components.empty()) {
        _components.reserve(FewItems); // Most objects carry a few, and growing by one would allocate for each.
    }
    auto& attached = *_components.emplace_back(std::move(component));
    attached._object = this;
    Static<Scene::State>().Components.push_back(&attached);
    // A component added to a leaving object must leave with it: otherwise its pointer would stay
    // in `Components` after the object had freed it.
    if (IsLeaving()) {
        attached.Destroy();
    }
    return attached;
}

void SceneObject::CreateAttached() {
    ForEachPresent(_components, Create);
    ForEachPresent(_children, [](SceneObject& child) { child.CreateAttached(); });
}

bool SceneObject::Deliver(std::string_view method, const std::string& text) {
    bool taken = false;
    ForEachPresent(_components, [&](Component& component) {
        // `OnMessage` stands before `|| taken`, so a component that takes the message does not
        // keep it from the later ones.
        taken = (!component.IsLeaving() && component.OnMessage(method, text)) || taken;
    });
    return taken;
}

void SceneObject::Destroy() {
    // The whole tree is marked before anyone is notified, so `OnSceneChanged` already finds
    // `IsRunning` false throughout.
    MarkTreeLeaving();
    Static<Scene::State>().HasLeavers = true;
    NotifyTree();
}

void SceneObject::Create(Component& component) {
    // Set before the call, so a `CreateAttached` from within `OnCreate` does not run it a second
    // time.
    if (!std::exchange(component._isCreated, true)) {
        component.OnCreate();
    }
}

void SceneObject::NotifyComponents() {
    ForEachPresent(_components, [](Component& component) {
        if (component._isCreated && !component._isDestroyed) {
            component.OnSceneChanged();
        }
    });
}

void SceneObject::NotifyTree() {
    NotifyComponents();
    ForEachPresent(_children, [](SceneObject& child) { child.NotifyTree(); });
}

void SceneObject::MarkTreeLeaving() {
    MarkLeaving();
    for (const auto& component : _components) {
        component->MarkLeaving();
    }
    for (const auto& child : _children) {
        child->MarkTreeLeaving();
    }
}

SceneObject& Scene::Create(std::string name, SceneObject* parent) {
    auto& siblings = ChildrenOf(parent);
    if (siblings.empty()) {
        siblings.reserve(FewItems);
    }
    auto& object = *siblings.emplace_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    object._parent = parent;
    if (parent) {
        parent->NotifyComponents();
        // Asked after the notification, which may itself destroy the parent. The child has to
        // leave too, as it is freed along with its parent.
        if (parent->IsLeaving()) {
            object.Destroy();
        }
    }
    return object;
}

Ref<SceneObject> Scene::Find(std::string_view path) {
    return FindAmong(Roots(), path);
}

const Scene::Objects& Scene::Roots() {
    return Static<State>().Roots;
}

const std::vector<Component*>& Scene::AllComponents() {
    return Static<State>().Components;
}

Scene::Objects& Scene::ChildrenOf(SceneObject* parent) {
    return parent ? parent->_children : Static<State>().Roots;
}

void Scene::BeginFrame() {
    RemoveLeaving(); // What was destroyed between two frames belongs to the earlier one.
    ++Static<State>().Frame;
}

void Scene::Update() {
    ForEachPresent(AllComponents(), [](Component& component) {
        if (component.IsRunning() && !std::exchange(component._isStarted, true)) {
            RunLoggingErrors("Component.OnStart", [&] { component.OnStart(); });
        }
        // Asked again, as `OnStart` may have disabled or destroyed the component.
        if (component.IsRunning()) {
            RunLoggingErrors("Component.OnUpdate", [&] { component.OnUpdate(); });
        }
    });
    StepRoutines();
}

void Scene::StepRoutines() {
    auto& scene = Static<State>();
    for (auto entry = scene.Routines.begin(); entry != scene.Routines.end();) {
        bool goesOn = entry->Owner && !entry->Owner->IsLeaving();
        // A routine started in frame 7 has `LastFrame` 7 and is passed over for the rest of that
        // frame; in frame 8 the exchange gives 7, so it steps once.
        if (goesOn && std::exchange(entry->LastFrame, scene.Frame) != scene.Frame) {
            goesOn = false;
            RunLoggingErrors("Routine.Step", [&] { goesOn = entry->Routine.Step(); });
        }
        entry = goesOn ? std::next(entry) : scene.Routines.erase(entry);
    }
}

void Scene::Pause(bool paused) {
    ForEachPresent(AllComponents(), [paused](Component& component) {
        if (component.IsRunning()) {
            RunLoggingErrors("Component.OnPause", [&] { component.OnPause(paused); });
        }
    });
}

void Scene::DestroyTransient() {
    ForEachPresent(Roots(), [](SceneObject& root) {
        if (!root.SurvivesSceneLoads()) {
            root.Destroy();
        }
    });
}

void Scene::DestroyAll() {
    // Repeats because an `OnDestroy` or a destructor may create new roots.
    while (!Roots().empty()) {
        ForEachPresent(Roots(), [](SceneObject& root) { root.Destroy(); });
        RemoveLeaving();
    }
    Static<State>().Routines.clear();
}

void Scene::RemoveLeaving() {
    auto& scene = Static<State>();
    while (scene.HasLeavers) {
        // An `OnDestroy` may destroy more, and nothing is freed before all of them have run.
        while (std::exchange(scene.HasLeavers, false)) {
            ForEachPresent(scene.Components, [](Component& component) {
                if (component.IsLeaving() && !std::exchange(component._isDestroyed, true) && component._isCreated) {
                    RunLoggingErrors("Component.OnDestroy", [&] { component.OnDestroy(); });
                }
            });
        }
        // The raw pointers go before their owners do, so the list holds no freed component.
        std::erase_if(scene.Components, [](const Component* component) { return component->IsLeaving(); });

        // Destructors run last, when the scene is whole again.
        Objects goneObjects;
        // Both lists are freed at the end of this pass, singly removed components before whole
        // objects. A destructor that destroys more sets `HasLeavers`, and the outer loop goes
        // round again.
        std::vector<std::unique_ptr<Component>> goneComponents;
        Detach(scene.Roots, goneObjects, goneComponents);
    }
}

void Scene::Detach(Objects& objects, Objects& goneObjects, std::vector<std::unique_ptr<Component>>& goneComponents) {
    // A leaving object moves out whole, with its children and components still inside, so only the
    // objects that stay are searched further.
    MoveLeaving(objects, goneObjects);
    for (const auto& object : objects) {
        MoveLeaving(object->_components, goneComponents);
        Detach(object->_children, goneObjects, goneComponents);
    }
}

} // namespace Host
