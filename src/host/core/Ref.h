#pragma once

#include <host/core/Errors.h>

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace Host {

/// The base of everything that a `Ref` can point to or a guarded callback can belong to.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    /// True from the request for its destruction until the destruction itself.
    bool IsLeaving() const { return _isLeaving; }

    /// Wraps a callback so that it does nothing once this object is leaving or gone, which makes it safe to capture
    /// `this`: `request.OnCompleted(Guard([this] { ... }))`. The wrapper may be copied anywhere but is called on the
    /// main thread.
    template <class Callback>
    auto Guard(Callback callback) const {
        return [life = std::weak_ptr(SharedLife()), callback = std::move(callback)]<class... Arguments>
            requires std::invocable<const Callback&, Arguments...>
        (Arguments&&... arguments) {
            if (IsStaying(life)) {
                callback(std::forward<Arguments>(arguments)...);
            }
        };
    }

protected:
    /// For an object that only the main thread hands out: what its `Ref`s and guards share is made when the first one
    /// is, as most objects of a scene never get one.
    struct LifeOnFirstUse {};

    Tracked() = default;
    explicit Tracked(LifeOnFirstUse) : _life(nullptr) {}
    ~Tracked() = default;

    void MarkLeaving() {
        _isLeaving = true;
        if (_life) {
            _life->IsLeaving = true;
        }
    }

private:
    template <class>
    friend class Ref;

    struct Life {
        bool IsLeaving = false;
    };

    static bool IsStaying(const std::weak_ptr<Life>& weak) {
        const auto life = weak.lock();
        return life && !life->IsLeaving;
    }

    const std::shared_ptr<Life>& SharedLife() const {
        if (!_life) {
            _life = std::make_shared<Life>(Life{_isLeaving});
        }
        return _life;
    }

    mutable std::shared_ptr<Life> _life = std::make_shared<Life>();
    bool _isLeaving = false;
};

/// A weak handle: it owns nothing, and reads as empty once its target is gone. Read it on the main thread.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : _target(&target), _life(static_cast<const Tracked&>(target).SharedLife()) {}
    Ref(T* target) : Ref(target ? Ref(*target) : Ref()) {}
    template <class Derived>
        requires std::convertible_to<Derived*, T*>
    Ref(const Ref<Derived>& other) : _target(other.Get()), _life(other._life) {}

    /// The target, or null.
    T* Get() const { return _life.expired() ? nullptr : _target; }
    explicit operator bool() const { return Get() != nullptr; }

    /// The target; raises when there is none.
    T& operator*() const {
        if (T* target = Get()) {
            return *target;
        }
        throw InvalidOperationError("The object was destroyed, or never set.");
    }
    T* operator->() const { return &**this; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    template <class>
    friend class Ref;

    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

} // namespace Host
