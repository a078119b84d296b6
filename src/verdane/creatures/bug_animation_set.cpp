#include "verdane/creatures/bug_animation_set.h"

#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

const char* direction_name(int direction) {
    static const char* const names[] = {"left", "right", "up", "down", "left_up", "right_up", "left_down", "right_down"};
    return direction >= 0 && direction < 8 ? names[direction] : "";
}

namespace {

BugAnimationSet::Loader& default_loader() {
    static BugAnimationSet::Loader loader;
    return loader;
}

}  // namespace

BugAnimationSet::BugAnimationSet(std::string kind, Loader loader) : kind_(std::move(kind)), loader_(std::move(loader)) {
    if (!loader_) loader_ = default_loader();
    if (!loader_)
        loader_ = [](const std::string& file) { return VDResourceManager::instance()->animation(file); };
}

void BugAnimationSet::set_default_loader(Loader loader) { default_loader() = std::move(loader); }

BugAnimationSet::~BugAnimationSet() = default;

std::shared_ptr<BugAnimationSet> BugAnimationSet::create(const std::string& kind) {
    return std::make_shared<BugAnimationSet>(kind);
}

const std::string& BugAnimationSet::file_name(const std::string& key, const std::string& folder, int direction) {
    auto found = file_names_.find(key);
    if (found == file_names_.end()) {
        std::array<std::string, 8> names;
        for (int d = 0; d < 8; ++d) names[d] = "data/bugs/" + folder + "/" + kind_ + "_" + direction_name(d) + ".a3d";
        found = file_names_.emplace(key, std::move(names)).first;
    }
    return found->second[static_cast<std::size_t>(direction & 7)];
}

std::shared_ptr<fw::a3d::Animation> BugAnimationSet::load(const std::string& key, const std::string& folder,
                                                           int direction) {
    return loader_(file_name(key, folder, direction));
}

void BugAnimationSet::load_directions(const std::string& key, const std::string& folder, Animations& sequence,
                                      bool one) {
    sequence = Animations{};
    if (one) {
        sequence.fill(load(key, folder, 1));
        return;
    }
    for (int direction : {2, 5, 1, 7, 3}) sequence[direction] = load(key, folder, direction);
    sequence[4] = sequence[5];
    sequence[0] = sequence[1];
    sequence[6] = sequence[7];
}

const BugAnimationSet::Animations& BugAnimationSet::animations(const std::string& name, const std::string& folder,
                                                               bool reflect, const std::string& section) {
    const std::string key = reflect ? name + "_reflect" : name;
    if (auto found = animations_.find(key); found != animations_.end()) return found->second;
    const std::string anims = reflect ? "/anims/reflect/" : "/anims/";
    const bool have_bugs = fw::property_manager("bugs") != nullptr;
    bool one = true;
    if (have_bugs) {
        fw::FwPropertyHolder holder("root/" + section + "/" + name + anims + kind_, "bugs");
        one = holder.bool_value("anim_one", true);
    }
    Animations& sequence = animations_[key];
    load_directions(key, folder, sequence, one);
    if (have_bugs)
        for (int i = 0; i < 8; ++i)
            holders_.push_back(std::make_shared<fw::FwPropertyHolder>("root/bugs/" + name + anims + kind_, "bugs"));
    return sequence;
}

}  // namespace kolta::verdane
