#pragma once
// The contact handlers a component can implement next to Component:
//
//   class Square : public engine::Component, public engine::ContactHandlers {
//       void onTriggerEnter2D(engine::BoxCollider2D& other) override;
//   };
//
// The contact system calls them on every active component of both objects of a contact
// (see contacts.hpp for when and in which order).
namespace engine {

class BoxCollider2D;

class ContactHandlers {
public:
    virtual ~ContactHandlers() = default;
    /// The boxes started to overlap in this step.
    virtual void onTriggerEnter2D(BoxCollider2D& /*other*/) {}
    /// The boxes overlapped in the previous step and still do.
    virtual void onTriggerStay2D(BoxCollider2D& /*other*/) {}
    /// The boxes stopped overlapping, or the other box went away.
    virtual void onTriggerExit2D(BoxCollider2D& /*other*/) {}
};

} // namespace engine
