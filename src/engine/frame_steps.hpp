#pragma once
// The steps of one frame, in the order Engine::frame runs them, and the places where the
// engine's systems hook into them. The order is this declaration's: a step runs the
// engine's own work first (if it has any), then the hooks placed in it, lower place first,
// whatever order the systems were made in.
#include <cstdint>
#include <string_view>

namespace engine {

enum class FrameStep : std::uint8_t {
    Time,           ///< engine: frame time = real elapsed (at most 1/3 s) x time scale
                    ///< (0 while an overlay holds time)
    Contacts,       ///< systems: the 2D contact step; skipped while game time stands still
    Keys,           ///< engine: the keys queued since the last frame become current
    ServiceAnswers, ///< systems: what the services answered (ad loads done, ads ready)
    Pointer,        ///< systems: pointer dispatch, which sees this frame's keys
    Starts,         ///< engine: pending onStart calls
    Updates,        ///< engine: every onUpdate, in scene order
    DelayedCalls,   ///< engine: delayed calls that are due
    Routines,       ///< engine: routines waiting for seconds
    Tweens,         ///< systems: tweens advance by the frame time
    Notices,        ///< engine: the player's notice whose time is up gives way to the next
    DrawList,       ///< systems: the draw list is built from the world as it now is
    Services,       ///< systems: due reminders fire, owed saves are retried
    EndOfFrame,     ///< engine: routines waiting for the end of the frame
    Destroys,       ///< engine: deferred destructions
    SceneLoad,      ///< engine: the pending scene load, the last one asked for
    Preferences,    ///< engine: the preferences store writes what changed
};

inline constexpr std::size_t frameStepCount = static_cast<std::size_t>(FrameStep::Preferences) + 1;

[[nodiscard]] std::string_view frameStepName(FrameStep step);

/// Where a hook runs: its step, then its place among the step's hooks (lower first). Two
/// hooks cannot share a place.
struct FrameSlot {
    FrameStep step;
    int place = 0;
};

/// The places of the engine's own systems. The game's systems take places from
/// gameSystems on, after the engine's in the same step.
namespace frame_slot {
inline constexpr FrameSlot contacts{FrameStep::Contacts, 0};
/// Before pointer dispatch: a tap this frame sees an ad that finished loading.
inline constexpr FrameSlot adClock{FrameStep::ServiceAnswers, 0};
inline constexpr FrameSlot pointerDispatch{FrameStep::Pointer, 0};
inline constexpr FrameSlot tweens{FrameStep::Tweens, 0};
inline constexpr FrameSlot drawList{FrameStep::DrawList, 0};
inline constexpr FrameSlot reminders{FrameStep::Services, 0};
inline constexpr int gameSystems = 100;
} // namespace frame_slot

} // namespace engine
