#pragma once
// Engine objects and the weak references that point at them.
//
// Every scene object, component and data asset is an `Object`. Each object takes a
// slot in one process-wide handle table; a `Ref<T>` remembers the slot and the slot's
// generation, so it reads as null as soon as its target has been destroyed, without
// owning it. All of this is used on the main thread only.
#include <compare>
#include <cstdint>
#include <type_traits>

namespace engine {

struct Handle {
    std::uint32_t slot = 0; ///< 0 is never used by a live object
    std::uint32_t generation = 0;
    friend constexpr bool operator==(Handle, Handle) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] Handle handle() const { return handle_; }

    /// True while the object with this handle exists.
    [[nodiscard]] static bool alive(Handle h);

private:
    Handle handle_;
};

/// A weak, non-owning reference that reads null once its target is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), handle_(target ? target->handle() : Handle{}) {}
    Ref(T& target) : ptr_(&target), handle_(target.handle()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or nullptr when there is none or it was destroyed.
    [[nodiscard]] T* get() const { return ptr_ && Object::alive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    /// The same target (two refs to destroyed objects compare by the handle they held).
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    [[nodiscard]] Handle handle() const { return handle_; }

private:
    T* ptr_ = nullptr;
    Handle handle_;
};

} // namespace engine
