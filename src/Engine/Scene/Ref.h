#pragma once
// Weak handles to scene things. A Ref reads as absent once what it points to is destroyed,
// so a reference that outlives its object never dangles.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace Engine::Scene {

// Base of everything a Ref can point to: holds the liveness token that Refs share.
class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    const std::shared_ptr<bool>& LifeToken() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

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
    Ref(const Ref<U>& other) : ptr_(other.Get()), token_(other.ptr_ == nullptr ? nullptr : other.token_) {}

    // The object, or nullptr once it has been destroyed (or when the Ref was never set).
    T* Get() const { return (token_ && *token_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    // Asks for the memory Get will read, for loops over many Refs: a crowd's objects lie all over
    // the heap, and misses asked for early overlap with the work on the entries before.
    void Prefetch() const noexcept {
        __builtin_prefetch(ptr_);
        __builtin_prefetch(token_.get());
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<bool> token_;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace Engine::Scene
