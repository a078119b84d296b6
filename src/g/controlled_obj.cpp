#include "g/controlled_obj.h"

#include "kolta/copy_context.h"
#include "kolta/factory.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"

namespace kolta::g {

namespace {
// The class name an empty entry is written under.
const char* const controller_class_name = "class kolta::g::Controller";
}  // namespace

void ControlledObjMixin::remove_controller(const Controller* controller) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (it->get() == controller) {
            controllers_.erase(it);
            return;
        }
    }
}

ControlledObj::ControlledObj(const ControlledObj& other) : io::Object(other) { copy_controllers_from(other); }

ControlledObj& ControlledObj::operator=(const ControlledObj& other) {
    if (this != &other) {
        controllers_.clear();
        copy_controllers_from(other);
    }
    return *this;
}

void ControlledObj::copy_controllers_from(const ControlledObj& other) {
    for (const Ptr<Controller>& entry : other.controllers_) {
        if (!entry) {
            controllers_.emplace_back();
            continue;
        }
        add_controller(clone_ptr<Controller>(*entry));
    }
}

void ControlledObj::save(io::OStream& s) const { write_controllers(s); }

void ControlledObj::load(io::IStream& s) { read_controllers(s); }

void ControlledObj::write_controllers(io::OStream& s) const {
    s << std::uint32_t(controllers_.size());
    for (const Ptr<Controller>& entry : controllers_) {
        if (entry)
            s.write_object(entry.get(), saved_class_name_of(*entry));
        else
            s.write_object(nullptr, controller_class_name);
    }
}

void ControlledObj::read_controllers(io::IStream& s) {
    std::uint32_t count = 0;
    // Each entry is at least a four-byte reference.
    if (!io::read_plain_count(s, count, 4)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        Ptr<Controller> controller = io::read_object_ptr<Controller>(s);
        if (!s.ok()) return;
        add_controller(std::move(controller));
    }
}

ControlledObj::ControllerList::iterator ControlledObj::add_controller(Ptr<Controller> controller) {
    if (controller) controller->set_target(this);
    controllers_.push_back(std::move(controller));
    return std::prev(controllers_.end());
}

void ControlledObj::update(float t) {
    for (auto it = controllers_.begin(); it != controllers_.end();) {
        Controller* controller = it->get();
        if (!controller) {
            ++it;
            continue;
        }
        if (controller->finished) {
            it = controllers_.erase(it);
            continue;
        }
        controller->set_target(this);
        controller->update(t);
        ++it;
    }
}

}  // namespace kolta::g
