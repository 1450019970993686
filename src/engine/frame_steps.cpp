#include "engine/frame_steps.hpp"

namespace engine {

std::string_view frameStepName(FrameStep step) {
    switch (step) {
    case FrameStep::Time:
        return "time";
    case FrameStep::Contacts:
        return "contacts";
    case FrameStep::Keys:
        return "keys";
    case FrameStep::ServiceAnswers:
        return "service answers";
    case FrameStep::Pointer:
        return "pointer";
    case FrameStep::Starts:
        return "starts";
    case FrameStep::Updates:
        return "updates";
    case FrameStep::DelayedCalls:
        return "delayed calls";
    case FrameStep::Routines:
        return "routines";
    case FrameStep::Tweens:
        return "tweens";
    case FrameStep::Notices:
        return "notices";
    case FrameStep::DrawList:
        return "draw list";
    case FrameStep::Services:
        return "services";
    case FrameStep::EndOfFrame:
        return "end of frame";
    case FrameStep::Destroys:
        return "destroys";
    case FrameStep::SceneLoad:
        return "scene load";
    case FrameStep::Preferences:
        return "preferences";
    }
    return "?";
}

} // namespace engine
