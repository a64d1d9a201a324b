// Multicast events with no argument or one. Handlers run synchronously in the order they were added;
// adding a handler twice runs it twice. A handler owned by a behaviour (or any engine object) is
// skipped once its owner is destroyed; it stays in the list until removed.
#pragma once
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace gg {

// How many handlers all the events of the process hold together, the skipped ones of destroyed owners
// included; soak runs watch it for subscriptions that are never removed. Main thread only.
class EventStats {
public:
    static size_t handlers() { return handlers_; }

private:
    template <class...>
    friend class Event;
    // A member of each handler entry: the count follows entries however the list copies or drops them.
    struct Counted {
        Counted() { ++handlers_; }
        Counted(const Counted&) { ++handlers_; }
        Counted& operator=(const Counted&) = default;
        ~Counted() { --handlers_; }
    };
    static inline size_t handlers_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id that remove(id) accepts.
    int add(Handler h, const Referable* owner = nullptr) {
        return push(std::move(h), owner ? owner->lifeToken() : nullptr, nullptr, {});
    }
    // A member handler: removable by identity with remove(obj, fn).
    template <class C>
    int add(C* obj, void (C::*fn)(Args...)) {
        std::shared_ptr<LifeToken> tok;
        if constexpr (std::is_base_of_v<Referable, C>) tok = obj->lifeToken();
        return push([obj, fn](Args... a) { (obj->*fn)(a...); }, tok, obj, keyOf(fn));
    }
    template <class C>
    void remove(C* obj, void (C::*fn)(Args...)) {
        const std::string key = keyOf(fn);
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].obj == obj && entries_[i].key == key) {
                entries_.erase(entries_.begin() + i);
                return;
            }
    }
    void remove(int id) {
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
            entries_.end());
    }
    void clear() { entries_.clear(); }
    bool hasHandlers() const { return !entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // Handlers whose owner has been destroyed; they are skipped but still listed.
    size_t deadCount() const {
        return std::count_if(entries_.begin(), entries_.end(),
                             [](const Entry& e) { return e.owner && !e.owner->alive; });
    }

    void raise(Args... args) {
        // A copy, so that handlers may add or remove handlers while the event is raised.
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e.owner && !e.owner->alive) continue;
            e.fn(args...);
        }
    }
    void operator()(Args... args) { raise(args...); }

private:
    struct Entry {
        int id;
        Handler fn;
        std::shared_ptr<LifeToken> owner;
        const void* obj;
        std::string key;
        EventStats::Counted counted{};
    };
    template <class F>
    static std::string keyOf(F fn) {
        std::string k(sizeof(F), '\0');
        std::memcpy(k.data(), &fn, sizeof(F));
        return k;
    }
    int push(Handler h, std::shared_ptr<LifeToken> owner, const void* obj, std::string key) {
        int id = nextId_++;
        entries_.push_back({id, std::move(h), std::move(owner), obj, std::move(key)});
        return id;
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace gg
