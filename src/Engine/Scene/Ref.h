#pragma once
// Weak handles to scene things. A Ref reads as absent once what it points to is destroyed,
// so a reference that outlives its object never dangles.
#include <cstddef>
#include <type_traits>

#include "Engine/Scene/LifeTable.h"

namespace Engine::Scene {

// Base of everything a Ref can point to: holds the slot in the life table that Refs check.
class Object {
public:
    Object() : life_(LifeTable::Acquire()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { LifeTable::Release(life_); }

    LifeMark LifeToken() const { return life_; }

private:
    LifeMark life_;
};

// Asks for every cache line of `bytes` from `at`: the misses of a walk's coming entries overlap.
inline void PrefetchLines(const void* at, std::size_t bytes) noexcept {
    const auto* p = static_cast<const char*>(at);
    for (std::size_t offset = 64; offset < bytes; offset += 64) {
        __builtin_prefetch(p + offset);
    }
    __builtin_prefetch(p);
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target != nullptr) {
            token_ = target->LifeToken();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Get()), token_(ptr_ == nullptr ? LifeMark{} : other.token_) {}

    // The object, or nullptr once it has been destroyed (or when the Ref was never set).
    T* Get() const { return ptr_ != nullptr && token_.Alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        token_ = LifeMark{};
    }
    // Asks for the memory Get will read, for loops over many Refs: a crowd's objects lie far apart,
    // and misses asked for early overlap with the work on the entries before.
    void Prefetch() const noexcept {
        __builtin_prefetch(ptr_);
        if (ptr_ != nullptr) {
            __builtin_prefetch(LifeTable::Address(token_.slot));
        }
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    LifeMark token_;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace Engine::Scene
