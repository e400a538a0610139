#pragma once
// A computed observable: a value derived from other observables by a function. It remembers the
// observables the function read on its last run and is recomputed on the next read after any of
// them changed (lazily: a change only marks it stale and tells its own listeners and dependants).
//
// A computed value belongs to a lifetime scope and may not be read once that scope has ended;
// the check is made on every read. Given an ILifetimeScope owner (a model), it checks the owner's
// scope as it is at the moment of the read.
#include <concepts>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Engine/Reactive/ILifetimeScope.h"
#include "Engine/Reactive/Lifetime.h"
#include "Engine/Reactive/Observable.h"

namespace Engine::Reactive {

template <class T>
class Computed : public Observable {
public:
    // In the eternal scope.
    explicit Computed(std::function<T()> compute) : compute_(std::move(compute)) {}
    Computed(const Lifetime& lifetime, std::function<T()> compute)
        : compute_(std::move(compute)), lifetime_(lifetime) {}
    // In whatever scope `owner` reports at each read; `owner` must outlive this value.
    Computed(const ILifetimeScope& owner, std::function<T()> compute)
        : compute_(std::move(compute)), owner_(&owner) {}
    ~Computed() { DropDependencies(); }

    // The value, recomputed first if stale; a read inside another computed value makes that one
    // depend on this one. Throws std::logic_error once the scope has ended.
    const T& Value() const {
        Track();
        return Current();
    }

    // Forgets the value so the next read recomputes it, and tells listeners and dependants.
    // Throws std::logic_error once the scope has ended.
    void Invalidate() {
        CheckAlive();
        MarkStale();
    }

    // Calls `handler` with the new value after every change of it (checked when a dependency
    // changes) until `lifetime` ends. Computes the value now, to know what a change is.
    void Subscribe(const Lifetime& lifetime, std::function<void(const T&)> handler) const {
        std::optional<T> last(Current());
        OnChange(lifetime, [this, handler = std::move(handler), last = std::move(last)]() mutable {
            const T& now = Current();
            if constexpr (std::equality_comparable<T>) {
                if (*last == now) {
                    return;
                }
            }
            last = now;
            handler(now);
        });
    }

private:
    const Lifetime& Scope() const { return owner_ != nullptr ? owner_->GetLifetime() : lifetime_; }

    void CheckAlive() const {
        if (!Scope().IsAlive()) {
            throw std::logic_error("a computed observable was used after its lifetime scope ended");
        }
    }

    const T& Current() const {
        CheckAlive();
        if (!value_) {
            Evaluate();
        }
        return *value_;
    }

    void Evaluate() const {
        if (evaluating_) {
            throw std::logic_error("a computed observable read its own value while computing it");
        }
        DropDependencies();
        detail::ReadTracker tracker;
        evaluating_ = true;
        std::optional<T> result;
        try {
            result.emplace(compute_());
        } catch (...) {
            // Still listen to what was read, so a later change retries the computation.
            evaluating_ = false;
            Listen(tracker.Reads());
            throw;
        }
        evaluating_ = false;
        Listen(tracker.Reads());
        value_ = std::move(result);
    }

    void Listen(const std::vector<std::shared_ptr<detail::Listeners>>& sources) const {
        for (const auto& source : sources) {
            dependencies_.emplace_back(source, source->Add([this] { MarkStale(); }));
        }
    }

    void DropDependencies() const {
        for (const auto& [source, id] : dependencies_) {
            source->Remove(id);
        }
        dependencies_.clear();
    }

    void MarkStale() const {
        if (!value_) {
            // Already stale: everyone was told when it became so, and nobody has read it since.
            return;
        }
        value_.reset();
        NotifyChanged();
    }

    std::function<T()> compute_;
    Lifetime lifetime_;
    const ILifetimeScope* owner_ = nullptr;
    mutable std::optional<T> value_;
    mutable std::vector<std::pair<std::shared_ptr<detail::Listeners>, detail::Listeners::Id>> dependencies_;
    mutable bool evaluating_ = false;
};

}  // namespace Engine::Reactive
