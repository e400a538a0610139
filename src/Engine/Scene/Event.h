#pragma once
// A multicast callback. Handlers may subscribe or unsubscribe (themselves or others) while the
// event is being raised; those changes apply from the next Invoke. Raising allocates nothing: the
// handlers run in place, and changes made meanwhile wait in lists of their own until it ends.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine::Scene {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the id that Unsubscribe takes.
    int Subscribe(Handler handler) {
        Entry entry{nextId_, std::move(handler)};
        // Appending while raising could move the very handler that is running.
        (raising_ > 0 ? joining_ : handlers_).push_back(std::move(entry));
        return nextId_++;
    }

    void Unsubscribe(int id) {
        if (raising_ > 0) {
            leaving_.push_back(id);
            return;
        }
        Remove(id);
    }

    bool HasSubscribers() const { return !handlers_.empty() || !joining_.empty(); }

    void Invoke(Args... args) const {
        const Raising raising(*this);
        // The count is taken first: handlers that join meanwhile wait for the next raise.
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            handlers_[i].handler(args...);
        }
    }

    void Clear() {
        if (raising_ > 0) {
            for (const Entry& e : handlers_) {
                leaving_.push_back(e.id);
            }
            joining_.clear();
            return;
        }
        handlers_.clear();
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };

    // Counts a raise in progress and, when the outermost one ends (or throws), applies the changes
    // made during it.
    class Raising {
    public:
        explicit Raising(const Event& e) : event(e) { ++event.raising_; }
        ~Raising() {
            if (--event.raising_ == 0) {
                event.Settle();
            }
        }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;

    private:
        const Event& event;
    };

    void Remove(int id) const {
        const auto matches = [id](const Entry& e) { return e.id == id; };
        const auto it = std::find_if(handlers_.begin(), handlers_.end(), matches);
        if (it != handlers_.end()) {
            handlers_.erase(it);
            return;
        }
        const auto waiting = std::find_if(joining_.begin(), joining_.end(), matches);
        if (waiting != joining_.end()) {
            joining_.erase(waiting);
        }
    }

    void Settle() const {
        for (const int id : leaving_) {
            Remove(id);
        }
        leaving_.clear();
        for (Entry& e : joining_) {
            handlers_.push_back(std::move(e));
        }
        joining_.clear();
    }

    // Mutable because raising is const: the changes a raise defers are applied by it.
    mutable std::vector<Entry> handlers_;
    mutable std::vector<Entry> joining_;
    mutable std::vector<int> leaving_;
    mutable int raising_ = 0;
    int nextId_ = 1;
};

}  // namespace Engine::Scene
