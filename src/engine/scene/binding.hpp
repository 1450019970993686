#pragma once
// A call of a registered operation set up in a scene file, for buttons, toggles and
// other widgets that call into the game:
//   {"target": "Canvas/Menu", "component": "Menu", "op": "Open", "arg": 2}
// "arg" (an integer or a text) is needed exactly when the operation takes one. The
// binding is resolved while the scene loads, after every object exists, so a wrong
// target, component, operation or argument fails the load with the field named
// ("field 'onClick[0].op': Menu has no operation 'Opn'").
#include "engine/core/object.hpp"
#include "engine/scene/operation_arg.hpp"

namespace engine {

class Component;
struct OperationInfo;
struct TypeInfo;

struct Binding {
    Ref<Component> target;
    const TypeInfo* type = nullptr; ///< the type named in the file; the operation is its
    const OperationInfo* operation = nullptr;
    OperationArg arg; ///< from the file; empty when it gave none

    /// Calls the operation unless the target is gone. An exception from it becomes one
    /// error-log line, so one broken listener does not stop the others.
    void call() const;
    /// As call(), but an integer operation without an argument of its own gets `value`.
    void call(int value) const;

private:
    void invoke(const OperationArg& with) const;
};

/// A binding of an event that carries a value (a toggle's on/off as 0 or 1): an integer
/// operation may leave out "arg" and take the value instead.
struct ValueBinding : Binding {};

} // namespace engine
