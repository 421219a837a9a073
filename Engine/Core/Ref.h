#pragma once
// Ref<T>: a weak handle (slot index + generation) to an Object.
// Reads as empty once the target is destroyed; check it on every use.

#include <type_traits>

#include "Engine/Core/Object.h"

namespace Engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
    Ref(T& object) : id_(object.Id()) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : id_(other.Id()) {}

    // The object, or nullptr once it has been destroyed.
    T* Get() const { return static_cast<T*>(ObjectDb::Lookup(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace Engine
