#pragma once
// Everything in an animation that changes over time keeps a list of controllers and
// updates each of them with the animation time; each controller then sets some property
// of the object.
#include <list>

#include "g/controller.h"
#include "kolta/io/object.h"
#include "kolta/ptr.h"

namespace kolta::g {

class ControlledObjMixin {
public:
    using ControllerList = std::list<Ptr<Controller>>;

    ControlledObjMixin() = default;
    ControlledObjMixin(const ControlledObjMixin&) = delete;
    ControlledObjMixin& operator=(const ControlledObjMixin&) = delete;
    ControlledObjMixin(ControlledObjMixin&&) = default;
    ControlledObjMixin& operator=(ControlledObjMixin&&) = default;
    virtual ~ControlledObjMixin() = default;

    // Removes the first entry holding controller; nothing when none does.
    virtual void remove_controller(const Controller* controller);

    const ControllerList& controllers() const { return controllers_; }

protected:
    // In attachment order; an entry may be empty.
    ControllerList controllers_;
};

class ControlledObj : public io::Object, public ControlledObjMixin {
public:
    ControlledObj() = default;
    // Every live controller is copied through its class's factory (within the current
    // copy context, so that one shared controller stays shared) and attached to the copy.
    ControlledObj(const ControlledObj& other);
    ControlledObj& operator=(const ControlledObj& other);
    ControlledObj(ControlledObj&&) = default;
    ControlledObj& operator=(ControlledObj&&) = default;

    // The controller list record: u32 count, then each controller as an object reference
    // (an empty entry as a null reference). Reading appends to the list.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // Makes this object the controller's target and appends it; an empty pointer makes an
    // empty entry. Returns the new entry.
    virtual ControllerList::iterator add_controller(Ptr<Controller> controller);
    // Updates every controller at global time t in list order; a finished controller is
    // dropped instead, and empty entries are skipped.
    virtual void update(float t);

protected:
    void write_controllers(io::OStream& s) const;
    void read_controllers(io::IStream& s);
    void copy_controllers_from(const ControlledObj& other);
};

}  // namespace kolta::g
