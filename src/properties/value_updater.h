#pragma once
// Updaters push a property's text value into an object whenever it changes (and once
// when bound): a ValueUpdater writes into a variable and then calls an optional notify
// callback; a PropertyValueUpdater calls a setter. What texts a type accepts is given
// by property_value_parse for that type (value_text.h and the framework's types).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "properties/value_text.h"

namespace kolta::properties {

class PropertyValueUpdaterBase {
public:
    virtual ~PropertyValueUpdaterBase() = default;
    virtual void update(const std::string& value) {}
};

using UpdaterPtr = std::shared_ptr<PropertyValueUpdaterBase>;

// The error of calling an updater whose setter is empty.
class BadFunctionCall : public std::bad_function_call {
public:
    const char* what() const noexcept override { return "call to empty boost::function"; }
};

template <class T>
class ValueUpdater : public PropertyValueUpdaterBase {
public:
    ValueUpdater(T* variable, std::function<void()> notify)
        : variable_(variable), notify_(std::move(notify)) {}

    // A text the type does not accept changes nothing and calls nothing.
    void update(const std::string& value) override {
        T parsed{};
        if (!parse_property_value(value, parsed, ValueUse::variable)) return;
        *variable_ = std::move(parsed);
        if (notify_) notify_();
    }

private:
    T* variable_;
    std::function<void()> notify_;
};

template <class T>
class PropertyValueUpdater : public PropertyValueUpdaterBase {
public:
    using Value = std::remove_cv_t<std::remove_reference_t<T>>;
    using Setter = std::function<void(T)>;

    explicit PropertyValueUpdater(Setter setter) : setter_(std::move(setter)) {}

    void update(const std::string& value) override {
        Value parsed{};
        if (!parse_property_value(value, parsed, ValueUse::setter)) return;
        if (!setter_) throw BadFunctionCall();
        setter_(parsed);
    }

private:
    Setter setter_;
};

template <class T>
std::shared_ptr<ValueUpdater<T>> make_value_updater(T* variable,
                                                   std::function<void()> notify = {}) {
    return std::make_shared<ValueUpdater<T>>(variable, std::move(notify));
}

// T names the setter's parameter (bool, int, std::string const&, a point const&...).
template <class T, class Setter>
std::shared_ptr<PropertyValueUpdater<T>> make_property_value_updater(Setter&& setter) {
    return std::make_shared<PropertyValueUpdater<T>>(
        typename PropertyValueUpdater<T>::Setter(std::forward<Setter>(setter)));
}

}  // namespace kolta::properties
