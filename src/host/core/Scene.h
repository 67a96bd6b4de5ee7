#pragma once

#include <host/core/Ref.h>
#include <host/core/Routine.h>

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Host {

class SceneObject;

/// A piece of behaviour on a scene object. The scene owns it; everyone else holds a `Ref`. Main thread only.
class Component : public Tracked {
public:
    Component() : Tracked(LifeOnFirstUse{}) {}
    virtual ~Component() = default;

    /// The object it is attached to. There is none yet while the constructor runs: use `OnCreate`.
    SceneObject& Object() const;

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, not leaving, and on an object that is active in the scene. Only then is it started and updated.
    bool IsRunning() const;

    /// Takes the routine's first step now and one more in each later frame, until it ends or the component leaves.
    void StartRoutine(Routine routine);

    /// Removes this component, but not its object, at the end of the frame.
    void Destroy();

protected:
    /// Once, when it is added, also to an inactive object.
    virtual void OnCreate() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    /// The game went to the background (true) or came back (false).
    virtual void OnPause(bool /*paused*/) {}
    /// A message from `PostMessage`. Tells whether this component has a method of that name.
    virtual bool OnMessage(std::string_view /*method*/, const std::string& /*text*/) { return false; }
    /// `IsRunning` may have changed, or the object has gained or lost a child.
    virtual void OnSceneChanged() {}
    /// Once, at the end of its last frame, while its object and its neighbours are still there.
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* _object = nullptr;
    bool _isEnabled = true;
    bool _isCreated = false;
    bool _isStarted = false;
    bool _isDestroyed = false;
};

namespace Detail {

/// What `dynamic_cast` gives. A component of a final class is one exactly when its own type is that class, which is
/// cheaper to ask than a walk over the class hierarchy.
template <class T>
T* CastTo(Component* component) {
    if constexpr (std::is_final_v<T> && std::derived_from<T, Component>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

} // namespace Detail

/// A named node of the scene that carries components. Made by `Scene::Create`. Main thread only.
class SceneObject final : public Tracked {
public:
    const std::string& Name() const { return _name; }

    /// Null at the root of the scene.
    SceneObject* Parent() const { return _parent; }
    /// In order, including those that are leaving. Adding or moving a child invalidates a walk over them.
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    /// The descendant at a path such as "Card/Title", or empty. Objects that are leaving are not found.
    Ref<SceneObject> Find(std::string_view path) const;

    /// Its own flag. An inactive object is not updated or drawn, and neither is anything under it.
    bool IsActive() const { return _isActive; }
    void SetActive(bool active);
    /// Active along with all its ancestors, and not leaving.
    bool IsActiveInScene() const;

    /// A hidden object is the library's own business, which a game's view of the scene should leave out.
    bool IsHidden() const { return _isHidden; }
    void SetHidden(bool hidden) { _isHidden = hidden; }

    /// Whether it stays, with its children, when a scene is loaded. It counts for root objects only.
    bool SurvivesSceneLoads() const { return _survivesSceneLoads; }
    void KeepAcrossSceneLoads() { _survivesSceneLoads = true; }

    /// Adds a component and runs its `OnCreate`.
    template <std::derived_from<Component> T, class... Arguments>
    T& Add(Arguments&&... arguments) {
        auto& component = Attach(std::make_unique<T>(std::forward<Arguments>(arguments)...));
        Create(component);
        return static_cast<T&>(component);
    }

    /// Its first component of that type that is not leaving, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : _components) {
            if (auto* match = Detail::CastTo<T>(component.get()); match && !component->IsLeaving()) {
                return match;
            }
        }
        return nullptr;
    }

    template <std::derived_from<Component> T>
    T& GetOrAdd() {
        T* component = Get<T>();
        return component ? *component : Add<T>();
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// For building a whole tree before any of it runs: `Attach` adds a component without its `OnCreate`, and
    /// `CreateAttached` then runs those of this object and all under it, parents first.
    Component& Attach(std::unique_ptr<Component> component);
    void CreateAttached();

    /// Hands a message to each of its components, and tells whether any took it.
    bool Deliver(std::string_view method, const std::string& text);

    /// From now on the object and all under it are leaving: they get no update, input or message. They are gone at
    /// the end of the frame, and until then handles to them still work.
    void Destroy();

private:
    friend class Scene;

    explicit SceneObject(std::string name) : Tracked(LifeOnFirstUse{}), _name(std::move(name)) {}

    static void Create(Component& component);
    void NotifyComponents();
    void NotifyTree();
    void MarkTreeLeaving();

    std::string _name;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
    bool _isActive = true;
    bool _isHidden = false;
    bool _survivesSceneLoads = false;
};

/// The running engine's objects.
class Scene {
public:
    /// A new, empty, active object: the last child of `parent`, or a root.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    /// The object at a path from a root, such as "Root/Child", or empty. Objects that are leaving are not found.
    static Ref<SceneObject> Find(std::string_view path);

    static const std::vector<std::unique_ptr<SceneObject>>& Roots();

    /// The oldest running component of that type, or null.
    template <class T>
    static T* FindRunning() {
        for (Component* component : AllComponents()) {
            if (auto* match = Detail::CastTo<T>(component); match && component->IsRunning()) {
                return match;
            }
        }
        return nullptr;
    }

private:
    friend class Component;
    friend class Engine;
    friend class SceneObject;
    using Objects = std::vector<std::unique_ptr<SceneObject>>;
    struct State;

    static const std::vector<Component*>& AllComponents();
    static Objects& ChildrenOf(SceneObject* parent);

    static void BeginFrame();
    static void Update();
    static void StepRoutines();
    static void Pause(bool paused);
    static void DestroyTransient();
    static void DestroyAll();
    static void RemoveLeaving();
    static void Detach(Objects& objects, Objects& goneObjects, std::vector<std::unique_ptr<Component>>& goneComponents);
};

} // namespace Host
