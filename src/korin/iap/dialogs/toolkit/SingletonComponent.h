#pragma once

#include <host/core/Scene.h>
#include <host/core/Static.h>
#include <host/core/TypeName.h>

#include <string>

namespace Korin::Games::Sdk::Tessera::Ui {

/// The one live component of type `T`. One that is waiting for its destruction counts as gone.
template <class T>
class InstanceSlot {
public:
    static T* Get() {
        T* instance = Host::Static<InstanceSlot>()._instance.Get();
        return instance && !instance->IsLeaving() ? instance : nullptr;
    }

    static void Set(T& instance) { Host::Static<InstanceSlot>()._instance = instance; }

    static void DestroyObject() {
        if (T* instance = Get()) {
            instance->Object().Destroy();
        }
    }

private:
    Host::Ref<T> _instance;
};

/// One `T`, on an object of its name under a root object that all singletons share. A scene load removes them all.
template <class T>
class SingletonComponent : public Host::Component {
public:
    static constexpr std::string_view ROOT_OBJECT_NAME = "KORIN Host SDK";

    /// Builds whatever is missing of the root, the object and the component.
    static T& Instance() {
        if (!HasInstance()) {
            auto& root = FindOrCreate(ROOT_OBJECT_NAME, nullptr);
            InstanceSlot<T>::Set(FindOrCreate(Host::SimpleTypeName<T>(), &root).template GetOrAdd<T>());
        }
        return *InstanceSlot<T>::Get();
    }

    static bool HasInstance() { return InstanceSlot<T>::Get() != nullptr; }

    /// Destroys the root object, and with it the singletons of every type.
    static void DestroyRoot() {
        if (const auto root = Host::Scene::Find(ROOT_OBJECT_NAME)) {
            root->Destroy();
        }
    }

protected:
    /// Runs for the component that becomes the instance, and never for a duplicate.
    virtual void OnAwake() {}

private:
    static Host::SceneObject& FindOrCreate(std::string_view name, Host::SceneObject* parent) {
        const auto found = parent ? parent->Find(name) : Host::Scene::Find(name);
        return found ? *found : Host::Scene::Create(std::string(name), parent);
    }

    void OnCreate() final {
        if (HasInstance()) {
            Destroy();
            return;
        }
        InstanceSlot<T>::Set(static_cast<T&>(*this));
        OnAwake();
    }
};

} // namespace Korin::Games::Sdk::Tessera::Ui
