#pragma once
// The common part of observable value cells and computed values: the listeners to tell after a
// change, and the record of reads that lets a computed value find what it depends on.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Reactive/Lifetime.h"

namespace Engine::Reactive {

namespace detail {

// Shared with subscriptions, so that ending one after its observable is gone is harmless.
class Listeners {
public:
    using Id = std::uint64_t;
    Id Add(std::function<void()> listener);
    void Remove(Id id);
    void Clear() { entries_.clear(); }
    // Calls every listener present now; one removed by an earlier call is skipped, one added
    // during the round waits for the next change.
    void Notify();

private:
    bool Contains(Id id) const;
    // Shared so a round of Notify calls the listeners themselves (whose state must persist), not copies.
    std::vector<std::pair<Id, std::shared_ptr<std::function<void()>>>> entries_;
    Id next_ = 1;
};

// Collects the observables read while it is the innermost one alive.
class ReadTracker {
public:
    ReadTracker();
    ~ReadTracker();
    ReadTracker(const ReadTracker&) = delete;
    ReadTracker& operator=(const ReadTracker&) = delete;

    static void Read(const std::shared_ptr<Listeners>& source);
    const std::vector<std::shared_ptr<Listeners>>& Reads() const { return reads_; }

private:
    std::vector<std::shared_ptr<Listeners>> reads_;
    ReadTracker* outer_;
};

}  // namespace detail

class Observable {
public:
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    // Calls `onChange` after every change until `lifetime` ends or this observable is destroyed.
    void OnChange(const Lifetime& lifetime, std::function<void()> onChange) const;

protected:
    Observable();
    ~Observable();

    // Every read that a computed value should depend on calls this.
    void Track() const { detail::ReadTracker::Read(listeners_); }
    void NotifyChanged() const { listeners_->Notify(); }

private:
    std::shared_ptr<detail::Listeners> listeners_;
};

}  // namespace Engine::Reactive
