#pragma once
// Design-mode value selecters: what the property window offers for one property (a
// list of choices, an array editor). The registry exists only in design mode; outside
// it property_value_selecters is null and callers do nothing. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kolta::properties {

class PropertyValueSelecter {
public:
    virtual ~PropertyValueSelecter() = default;
    virtual void hook() {}
    // The window changed the value of (path, name) that this selecter serves.
    virtual void on_value_changed(const std::string& path, const std::string& name) {}
};

// Choices for a property; the first flag lets the designer pick several values, the
// other two are the window's own.
class StringsContainerPropertyValueSelecter : public PropertyValueSelecter {
public:
    // The text is split at ";" and each choice trimmed of surrounding blanks.
    static std::shared_ptr<StringsContainerPropertyValueSelecter> create(const std::string& choices, bool multi_value,
                                                                         bool second_flag, bool third_flag);

    const std::vector<std::string>& choices() const { return choices_; }
    bool multi_value() const { return multi_value_; }
    bool second_flag() const { return second_flag_; }
    bool third_flag() const { return third_flag_; }

private:
    std::vector<std::string> choices_;
    bool multi_value_ = false;
    bool second_flag_ = false;
    bool third_flag_ = false;
};

// Offers a fixed list of words; a subclass answers how many and which.
class StringListPropertyValueSelecter : public PropertyValueSelecter {
public:
    virtual int item_count() const = 0;
    // Null past the end.
    virtual const char* item(int index) const = 0;
};

// Offers a number within [minimum, maximum], changed in steps of step.
class ValueRangePropertyValueSelecter : public PropertyValueSelecter {
public:
    ValueRangePropertyValueSelecter(float step, float minimum, float maximum)
        : step_(step), minimum_(minimum), maximum_(maximum) {}
    float step() const { return step_; }
    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }

private:
    float step_;
    float minimum_;
    float maximum_;
};

// Marks a property that holds an array ("{{a}{b}}{{c}}"), edited as such.
class ArrayPropertyValueSelecter : public PropertyValueSelecter {};

// Shows a value as free text and hands an edited text back.
class TextPropertyValueSelecter : public PropertyValueSelecter {
public:
    // The text the window shows for a property value.
    virtual std::string text_of(const std::string& value) = 0;
    // An entered text for a property value.
    virtual void apply_text(const std::string& value, const std::string& text, bool flag) = 0;
};

class PropertyValueSelecters {
public:
    // Registers or replaces the selecter of (path, name).
    void set(const std::string& path, const std::string& name, std::shared_ptr<PropertyValueSelecter> selecter);
    // Null when none is registered.
    std::shared_ptr<PropertyValueSelecter> find(const std::string& path, const std::string& name) const;

private:
    std::map<std::pair<std::string, std::string>, std::shared_ptr<PropertyValueSelecter>> selecters_;
};

// The design-mode registry, or null outside design mode.
PropertyValueSelecters* property_value_selecters();
// Design mode installs its registry; null removes it.
void set_property_value_selecters(PropertyValueSelecters* selecters);
// Offers the ";"-separated choices for (path, name) in design mode; nothing outside it.
void register_choice_list(const std::string& path, const std::string& name, const std::string& choices);

}  // namespace kolta::properties
