#pragma once
// The game's events: a rule raises one where it used to call what presents it, and the views
// listen, so rules never include views. An event is a type deriving from GameEvent; its channel
// lives in the World under that type, made by the first listener, so raising and listening do not
// depend on who was created first, and a cleared World drops every subscription with it.
//
// An event that must be heard (a Part of the game that cannot go on unseen, such as a health bar)
// names its listener in `Listener`: raising it with nobody listening fails the way a missing
// service does, with the registry's own message.
#include <stdexcept>
#include <string>
#include <utility>

#include "Codebase/Core/World.h"
#include "Engine/Scene/Event.h"
#include "Engine/Scene/Ref.h"

namespace Codebase::Core {

template <class... Args>
struct GameEvent : Engine::Scene::Event<Args...> {};

class Events {
public:
    // Dispatches at once, in subscription order. Allocates nothing.
    template <class E, class... A>
    static void Raise(A&&... args) {
        E* channel = World::Find<E>();
        if constexpr (requires { E::Listener; }) {
            if (channel == nullptr || !channel->HasSubscribers()) {
                throw std::runtime_error(std::string("[GameContext] No service found for type ") +
                                         E::Listener);
            }
        }
        if (channel != nullptr) {
            channel->Invoke(std::forward<A>(args)...);
        }
    }

    // Subscribes a handler for as long as the World keeps the channel.
    template <class E, class F>
    static int Listen(F&& handler) {
        return Channel<E>().Subscribe(std::forward<F>(handler));
    }

    // Calls `method` of `listener` while the component lives; once it is destroyed the
    // subscription is left in place and does nothing.
    template <class E, class C, class R, class... P>
    static int Listen(C& listener, R (C::*method)(P...)) {
        return Listen<E>([ref = Engine::Scene::Ref<C>(&listener), method](P... args) {
            if (C* c = ref.Get()) {
                (c->*method)(std::forward<P>(args)...);
            }
        });
    }

private:
    template <class E>
    static E& Channel() {
        if (E* channel = World::Find<E>()) {
            return *channel;
        }
        auto made = std::make_unique<E>();
        E& channel = *made;
        World::Set<E>(std::move(made));
        return channel;
    }
};

}  // namespace Codebase::Core
