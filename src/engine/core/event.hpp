#pragma once
// A multicast event slot: an ordered list of listeners, each a pair of a target object
// and one of its operations.
//
// - subscribe appends, so subscribing the same pair twice makes two entries and the
//   operation is called twice per raise;
// - unsubscribe removes the last entry equal to the pair, and does nothing when there
//   is none;
// - raise calls the list as it stood when the raise began: listeners added or removed
//   during a raise take part from the next raise on.
//
// The list is copy-on-write, so a raise allocates nothing; only a change made while a
// raise is running copies the list. A listener whose target has been destroyed without
// unsubscribing is skipped rather than called through a dangling pointer.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

template <class... Args> class Event {
public:
    /// Subscribes `Method` of `target`, e.g. `event.subscribe<&Grid::OnDrop>(*this)`.
    template <auto Method, class T> void subscribe(T& target) {
        static_assert(std::is_base_of_v<Object, T>, "event targets are engine objects");
        mutableList().push_back(listenerFor<Method>(target));
    }

    template <auto Method, class T> void unsubscribe(T& target) {
        if (!list_) return;
        const Listener wanted = listenerFor<Method>(target);
        for (std::size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == wanted) {
                auto& list = mutableList();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                if (list.empty()) list_.reset();
                return;
            }
        }
    }

    void raise(Args... args) const {
        if (observer_) observer_(args...);
        if (!list_) return;
        const std::shared_ptr<const std::vector<Listener>> snapshot = list_;
        for (const Listener& listener : *snapshot) {
            if (Object::alive(listener.handle)) listener.thunk(listener.target, args...);
        }
    }

    /// True when no listener is subscribed.
    [[nodiscard]] bool empty() const { return !list_; }
    [[nodiscard]] std::size_t size() const { return list_ ? list_->size() : 0; }

    /// True when the pair is subscribed at least once.
    template <auto Method, class T> [[nodiscard]] bool contains(T& target) const {
        if (!list_) return false;
        const Listener wanted = listenerFor<Method>(target);
        for (const Listener& l : *list_)
            if (l == wanted) return true;
        return false;
    }

    void clear() { list_.reset(); }

    /// A watcher told of every raise before the listeners run (traces use it). It is not
    /// a listener: empty() and size() do not count it.
    void setObserver(std::function<void(Args...)> observer) { observer_ = std::move(observer); }

private:
    struct Listener {
        Handle handle;
        void* target = nullptr;
        void (*thunk)(void*, Args...) = nullptr;
        friend bool operator==(const Listener& a, const Listener& b) {
            return a.target == b.target && a.handle == b.handle && a.thunk == b.thunk;
        }
    };

    template <auto Method, class T> static Listener listenerFor(T& target) {
        static_assert(std::is_invocable_r_v<void, decltype(Method), T&, Args...>,
                      "the operation must take the event's arguments and return nothing");
        return Listener{target.handle(), &target, [](void* self, Args... args) {
                            (static_cast<T*>(self)->*Method)(args...);
                        }};
    }

    std::vector<Listener>& mutableList() {
        if (!list_) {
            list_ = std::make_shared<std::vector<Listener>>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<std::vector<Listener>>(*list_); // a raise holds the old one
        }
        return *list_;
    }

    std::shared_ptr<std::vector<Listener>> list_;
    std::function<void(Args...)> observer_;
};

} // namespace engine
