#include "properties/value_selecters.h"

#include "kolta/string_helpers.h"

namespace kolta::properties {
namespace {

PropertyValueSelecters* g_selecters = nullptr;

}  // namespace

std::shared_ptr<StringsContainerPropertyValueSelecter> StringsContainerPropertyValueSelecter::create(
    const std::string& choices, bool multi_value, bool second_flag, bool third_flag) {
    auto selecter = std::make_shared<StringsContainerPropertyValueSelecter>();
    selecter->choices_ = split_semicolon_list(choices);
    selecter->multi_value_ = multi_value;
    selecter->second_flag_ = second_flag;
    selecter->third_flag_ = third_flag;
    return selecter;
}

void PropertyValueSelecters::set(const std::string& path, const std::string& name,
                                 std::shared_ptr<PropertyValueSelecter> selecter) {
    selecters_[{path, name}] = std::move(selecter);
}

std::shared_ptr<PropertyValueSelecter> PropertyValueSelecters::find(const std::string& path,
                                                                    const std::string& name) const {
    auto it = selecters_.find({path, name});
    return it == selecters_.end() ? nullptr : it->second;
}

PropertyValueSelecters* property_value_selecters() { return g_selecters; }

void set_property_value_selecters(PropertyValueSelecters* selecters) { g_selecters = selecters; }

void register_choice_list(const std::string& path, const std::string& name, const std::string& choices) {
    if (g_selecters) g_selecters->set(path, name, StringsContainerPropertyValueSelecter::create(choices, false, false, false));
}

}  // namespace kolta::properties
