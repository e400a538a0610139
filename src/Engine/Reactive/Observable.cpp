/*
 * Implements change notification and the tracking of reads. Listeners run in order of
 * registration, from a copy of the list made when a round starts. Live trackers form a stack
 * linked through `innermost`, so a read is recorded by the top one only and not by those around
 * it.
 */
#include "Engine/Reactive/Observable.h"

#include <algorithm>

namespace Engine::Reactive {
namespace detail {

Listeners::Id Listeners::Add(std::function<void()> listener) {
    const Id id = next_++;
    entries_.emplace_back(id, std::make_shared<std::function<void()>>(std::move(listener)));
    return id;
}

void Listeners::Remove(Id id) {
    std::erase_if(entries_, [id](const auto& entry) { return entry.first == id; });
}

bool Listeners::Contains(Id id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const auto& entry) { return entry.first == id; });
}

void Listeners::Notify() {
    // Listeners may add or remove entries while running; the copy keeps the iteration valid and
    // each function alive through its own call.
    const auto round = entries_;
    for (const auto& [id, listener] : round) {
        if (Contains(id)) {
            (*listener)();
        }
    }
}

namespace {
ReadTracker* innermost = nullptr;
}  // namespace

ReadTracker::ReadTracker() : outer_(innermost) {
    innermost = this;
}

ReadTracker::~ReadTracker() {
    innermost = outer_;
}

void ReadTracker::Read(const std::shared_ptr<Listeners>& source) {
    if (innermost == nullptr) {
        return;
    }
    auto& reads = innermost->reads_;
    // A source read twice is kept once, so its reader subscribes to it once.
    if (std::find(reads.begin(), reads.end(), source) == reads.end()) {
        reads.push_back(source);
    }
}

}  // namespace detail

Observable::Observable() : listeners_(std::make_shared<detail::Listeners>()) {}

// Listeners may capture this observable; none may run once it is gone.
Observable::~Observable() {
    listeners_->Clear();
}

void Observable::OnChange(const Lifetime& lifetime, std::function<void()> onChange) const {
    if (!lifetime.IsAlive()) {
        return;
    }
    const detail::Listeners::Id id = listeners_->Add(std::move(onChange));
    // Holds the list weakly, so a scope that outlives the observable neither keeps the list alive
    // nor touches freed memory.
    lifetime.OnEnd([weak = std::weak_ptr<detail::Listeners>(listeners_), id] {
        if (const auto listeners = weak.lock()) {
            listeners->Remove(id);
        }
    });
}

}  // namespace Engine::Reactive
