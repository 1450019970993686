#pragma once
// Delayed calls by operation name and timed routines, both in game time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

struct OperationInfo;

class Log;

class DelayedCalls {
public:
    void add(Component& target, const OperationInfo& op, double dueTime);
    void cancel(const Component& target, std::string_view op); ///< empty op: all of target's
    [[nodiscard]] bool pending(const Component& target, std::string_view op) const;
    /// Calls every entry due at `now` whose target still exists, in due order (ties in
    /// the order they were made). Calls made by these calls wait for the next frame.
    void runDue(double now, Log& log);
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    /// The game time the earliest call is due at; nullopt when none waits.
    [[nodiscard]] std::optional<double> nextDue() const;

private:
    struct Entry {
        Ref<Component> target;
        const OperationInfo* op;
        double due;
        std::uint64_t seq;
    };
    std::vector<Entry> entries_; // a heap, the earliest (due, seq) first
    std::vector<Entry> due_;     // reused each frame
    std::uint64_t nextSeq_ = 0;
};

class Routines {
public:
    ~Routines();
    /// Runs the routine to its first wait; returns its id, or 0 if it finished there.
    std::uint64_t start(Component& owner, Routine routine, double now, Log& log);
    void stop(std::uint64_t id);
    void stopAll(const Component& owner);
    /// Resumes routines waiting for time (and for the next frame).
    void resumeTimed(double now, Log& log);
    /// Resumes routines waiting for the end of the frame.
    void resumeEndOfFrame(double now, Log& log);
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    /// The game time the earliest routine resumes at: `now` when one waits for a frame or
    /// its end; nullopt when none waits.
    [[nodiscard]] std::optional<double> nextDue(double now) const;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Component> owner;
        Routine::Handle handle;
        double due = 0;
        bool running = false;
        bool cancelled = false;
    };
    void resume(Entry& entry, double now, Log& log);
    void resumeWhere(bool endOfFrame, double now, Log& log);
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_; // stable while routines start others
    std::vector<Entry*> ready_;                   // reused each frame
    std::uint64_t nextId_ = 1;
    int resuming_ = 0;
};

} // namespace engine
