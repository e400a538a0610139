#pragma once
// A read-only view of the live components a scene keeps listed under T, in creation order
// (active or not). It reads the scene's own list, so it allocates nothing; do not create or
// destroy components of T while walking it.
#include <cstddef>
#include <iterator>
#include <vector>

#include "Engine/Scene/Component.h"

namespace Engine::Scene {

template <class T>
class ComponentList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        Iterator() = default;
        explicit Iterator(std::vector<Component*>::const_iterator at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        std::vector<Component*>::const_iterator at_;
    };

    // `members` is null for a type nothing was ever listed under.
    explicit ComponentList(const std::vector<Component*>* members) : members_(members) {}

    Iterator begin() const { return Iterator(members_ != nullptr ? members_->begin() : Empty().begin()); }
    Iterator end() const { return Iterator(members_ != nullptr ? members_->end() : Empty().end()); }
    std::size_t size() const { return members_ != nullptr ? members_->size() : 0; }
    bool empty() const { return size() == 0; }
    T* operator[](std::size_t i) const { return static_cast<T*>((*members_)[i]); }

private:
    static const std::vector<Component*>& Empty() {
        static const std::vector<Component*> none;
        return none;
    }
    const std::vector<Component*>* members_;
};

}  // namespace Engine::Scene
