#include "properties/property.h"

#include "properties/creation_order.h"
#include "properties/properties.h"
#include "properties/property_names.h"
#include "properties/property_holder.h"
#include "properties/property_manager.h"

namespace kolta::properties {

Property::Property(std::string_view name, std::string value)
    : Property(SharedName{&shared_property_name(name)}, std::move(value)) {}

Property::Property(SharedName name, std::string value)
    : name_(name.text), value_(std::move(value)), creation_number_(next_creation_number()) {}

const std::string& Property::value() const {
    const Property* property = this;
    while (property->inherited_from_) property = property->inherited_from_.get();
    return property->value_;
}

void Property::set_default(const std::string& text) {
    if (default_) {
        *default_ = text;
    } else {
        default_ = std::make_unique<std::string>(text);
    }
}

bool Property::is_transient() const { return transient_ || (owner_ && owner_->is_transient()); }

bool Property::inherits_saved_value() const {
    return inherited_from_ && !inherited_from_->is_transient();
}

bool Property::has_default_value() const { return default_ && value_ == *default_; }

const std::string& Property::default_value() const {
    static const std::string none;
    return default_ ? *default_ : none;
}

void Property::set_transient(bool transient) {
    transient_ = transient;
    if (owner_) owner_->set_modified();
}

void Property::stop_inheriting() {
    if (base_holder_ && base_holder_->properties())
        base_holder_->properties()->drop_inherited(*name_, base_holder_, this);
    base_holder_ = nullptr;
    inherited_from_.reset();
}

void Property::set_value(const std::string& text) {
    const std::string old_value = value();
    if (text == old_value) return;
    if (inherited_from_) stop_inheriting();
    value_ = text;
    if (owner_) owner_->on_property_value_change(this, old_value);
}

}  // namespace kolta::properties
