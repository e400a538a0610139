#pragma once
// A multicast callback. Handlers may subscribe or unsubscribe (themselves or others) while the
// event is being raised; those changes apply from the next Invoke.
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
        handlers_.push_back(Entry{nextId_, std::move(handler)});
        return nextId_++;
    }

    void Unsubscribe(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->id == id) {
                handlers_.erase(it);
                return;
            }
        }
    }

    bool HasSubscribers() const { return !handlers_.empty(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) {
            e.handler(args...);
        }
    }

    void Clear() { handlers_.clear(); }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace Engine::Scene
