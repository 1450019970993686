#include "engine/core/component.hpp"

#include <typeindex>
#include <unordered_map>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/engine.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

Engine& Component::engine() const {
    return owner_->engine();
}

void Component::noteDrawn() const {
    if (owner_) owner_->world().changes().noteDrawn();
}

void Component::notePlaced() const {
    if (owner_) owner_->world().changes().notePlaced();
}

std::string Component::typeName() const {
    return type_ ? type_->name : "(unregistered)";
}

void Component::invoke(std::string_view operation, double seconds) {
    const OperationInfo* op = type_ ? type_->findOperation(operation) : nullptr;
    if (!op || op->arg != OperationInfo::Arg::None) {
        engine().log().error("Trying to invoke " + std::string(operation) + " on " + typeName() +
                             ", which has no such operation without arguments");
        return;
    }
    engine().delayedCalls().add(*this, *op, engine().time().time + seconds);
}

void Component::cancelInvoke(std::string_view operation) {
    if (!operation.empty()) engine().delayedCalls().cancel(*this, operation);
}

void Component::cancelInvoke() {
    engine().delayedCalls().cancel(*this, {});
}

bool Component::isInvoking(std::string_view operation) const {
    return owner_->engine().delayedCalls().pending(*this, operation);
}

std::uint64_t Component::startRoutine(Routine routine) {
    Engine& e = engine();
    return e.routines().start(*this, std::move(routine), e.time().time, e.log());
}

void Component::stopRoutine(std::uint64_t id) {
    engine().routines().stop(id);
}

void Component::stopAllRoutines() {
    engine().routines().stopAll(*this);
}

std::uint32_t Component::castIndexOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::uint32_t> indices;
    const auto [it, added] =
        indices.try_emplace(type, static_cast<std::uint32_t>(indices.size() + 1));
    return it->second;
}

} // namespace engine
