#include "engine/core/scheduler.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

namespace {
// Game time is a sum of frame times; without a little slack a wait of 0.5 s at 1/60 s
// per frame would take 31 frames instead of 30.
constexpr double kDueSlack = 1e-6;

std::string describe(const Component& c) {
    return c.typeName() + " on '" + c.gameObject().path() + "'";
}
} // namespace

// --- Delayed calls ---------------------------------------------------------------

// The entries form a heap with the earliest (due, seq) on top: a call scheduled every
// frame by many objects at once costs a logarithm, not a move of the whole list.
namespace {
template <class Entry> bool later(const Entry& a, const Entry& b) {
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
}
} // namespace

void DelayedCalls::add(Component& target, const OperationInfo& op, double dueTime) {
    entries_.push_back({Ref<Component>(target), &op, dueTime, nextSeq_++});
    std::push_heap(entries_.begin(), entries_.end(), later<Entry>);
}

void DelayedCalls::cancel(const Component& target, std::string_view op) {
    const auto removed = std::erase_if(entries_, [&](const Entry& e) {
        return e.target.handle() == target.handle() && (op.empty() || e.op->name == op);
    });
    if (removed > 0) std::make_heap(entries_.begin(), entries_.end(), later<Entry>);
}

bool DelayedCalls::pending(const Component& target, std::string_view op) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.target.handle() == target.handle() && (op.empty() || e.op->name == op);
    });
}

void DelayedCalls::runDue(double now, Log& log) {
    while (!entries_.empty() && entries_.front().due <= now + kDueSlack) {
        std::pop_heap(entries_.begin(), entries_.end(), later<Entry>);
        due_.push_back(entries_.back());
        entries_.pop_back();
    }
    if (due_.empty()) return;
    for (const Entry& e : due_) {
        Component* target = e.target.get();
        if (!target) continue; // destroyed: the call is cancelled
        try {
            e.op->call(target->typeInfo()->cast(*target), OperationArg{});
        } catch (const std::exception& ex) {
            log.error("Delayed call " + e.op->name + " of " + describe(*target) +
                      " failed: " + ex.what());
        }
    }
    due_.clear();
}

// --- Routines ----------------------------------------------------------------------

Routines::~Routines() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

std::uint64_t Routines::start(Component& owner, Routine routine, double now, Log& log) {
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = Ref<Component>(owner);
    entry->handle = handle;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    ++resuming_;
    resume(e, now, log);
    --resuming_;
    const std::uint64_t id = e.id;
    const bool alive = static_cast<bool>(e.handle);
    sweep();
    return alive ? id : 0;
}

void Routines::stop(std::uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) e->cancelled = true;
    sweep();
}

std::optional<double> DelayedCalls::nextDue() const {
    if (entries_.empty()) return std::nullopt;
    return entries_.front().due;
}

void Routines::stopAll(const Component& owner) {
    bool any = false;
    for (auto& e : entries_)
        if (e->owner.handle() == owner.handle()) e->cancelled = any = true;
    if (any) sweep();
}

void Routines::resume(Entry& e, double now, Log& log) {
    if (e.cancelled || !e.handle || !e.owner) {
        e.cancelled = true;
        return;
    }
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& promise = e.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            log.error("Routine of " + (e.owner ? describe(*e.owner) : std::string("a component")) +
                      " failed: " + ex.what());
        } catch (...) {
            log.error("Routine failed with an unknown error");
        }
        e.cancelled = true;
        return;
    }
    if (e.handle.done()) {
        e.cancelled = true;
        return;
    }
    e.due = promise.wait == Routine::Wait::Seconds ? now + promise.seconds : now;
}

void Routines::resumeWhere(bool endOfFrame, double now, Log& log) {
    ready_.clear();
    for (auto& e : entries_) {
        if (e->cancelled || !e->handle) continue;
        const auto wait = e->handle.promise().wait;
        const bool wanted = endOfFrame
                                ? wait == Routine::Wait::EndOfFrame
                                : (wait == Routine::Wait::NextFrame ||
                                   (wait == Routine::Wait::Seconds && e->due <= now + kDueSlack));
        if (wanted) ready_.push_back(e.get());
    }
    // Entries are freed only by sweep(), which waits while routines are resumed, so the
    // pointers stay valid even when a routine stops or starts others.
    ++resuming_;
    for (Entry* e : ready_)
        resume(*e, now, log);
    --resuming_;
    ready_.clear();
    sweep();
}

std::optional<double> Routines::nextDue(double now) const {
    std::optional<double> due;
    for (const auto& e : entries_) {
        if (e->cancelled || !e->handle || !e->owner) continue;
        const double at = e->handle.promise().wait == Routine::Wait::Seconds ? e->due : now;
        if (!due || at < *due) due = at;
    }
    return due;
}

void Routines::resumeTimed(double now, Log& log) {
    resumeWhere(false, now, log);
}

void Routines::resumeEndOfFrame(double now, Log& log) {
    resumeWhere(true, now, log);
}

void Routines::sweep() {
    if (resuming_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        if (e->running) return false; // freed after it suspends
        if (!e->cancelled && e->owner) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
}

} // namespace engine
