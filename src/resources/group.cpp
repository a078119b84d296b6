#include "resources/group.h"

namespace kolta::resources {

std::string resource_key(const std::string& type, const std::string& file, const std::string& options) {
    return type + "_f?_" + file + "_o?_" + options;
}

ResourceDesc::ResourceDesc(std::string type, std::string file, std::string options)
    : type(std::move(type)), file(std::move(file)), options(std::move(options)) {
    key = resource_key(this->type, this->file, this->options);
}

void GroupTimer::restart() {
    elapsed_ = clock::duration{};
    start_ = clock::now();
}

void GroupTimer::pause() {
    if (paused_) return;
    elapsed_ = clock::now() - start_;
    paused_ = true;
}

void GroupTimer::resume() {
    if (!paused_) return;
    start_ = clock::now() - elapsed_;
    paused_ = false;
}

int64_t GroupTimer::elapsed_ms() const {
    const auto elapsed = paused_ ? elapsed_ : clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

Group::Group(std::string name) : name_(std::move(name)) {}

void Group::add_resource(const std::string& type, const std::string& file, const std::string& options) {
    ResourceDesc desc(type, file, options);
    std::lock_guard<std::mutex> guard(lock_r_);
    delays_[desc.key] = timer_.elapsed_ms();
    const std::string key = desc.key;
    resources_.emplace(key, std::move(desc));
}

int64_t Group::delay(const std::string& key) const {
    std::lock_guard<std::mutex> guard(lock_r_);
    auto found = delays_.find(key);
    return found == delays_.end() ? 3600000 : found->second;
}

void Group::clear_resources() {
    std::lock_guard<std::mutex> guard(lock_r_);
    resources_.clear();
}

std::vector<ResourceDesc> Group::resources() const {
    std::lock_guard<std::mutex> guard(lock_r_);
    std::vector<ResourceDesc> copy;
    copy.reserve(resources_.size());
    for (const auto& [key, desc] : resources_) copy.push_back(desc);
    return copy;
}

size_t Group::resource_count() const {
    std::lock_guard<std::mutex> guard(lock_r_);
    return resources_.size();
}

std::map<std::string, int64_t> Group::delays() const {
    std::lock_guard<std::mutex> guard(lock_r_);
    return delays_;
}

void Group::set_recorded(const std::vector<ResourceDesc>& resources, const std::map<std::string, int64_t>& delays) {
    std::lock_guard<std::mutex> guard(lock_r_);
    resources_.clear();
    for (const ResourceDesc& desc : resources) resources_.emplace(desc.key, desc);
    delays_ = delays;
}

bool Group::is_ignored(const std::string& key) const {
    std::lock_guard<std::mutex> guard(lock_i_);
    return ignores_.count(key) != 0;
}

bool Group::has_ignores() const {
    std::lock_guard<std::mutex> guard(lock_i_);
    return !ignores_.empty();
}

void Group::add_ignore(const std::string& type, const std::string& file, const std::string& options) {
    std::string key = resource_key(type, file, options);
    std::lock_guard<std::mutex> guard(lock_i_);
    ignores_.insert(std::move(key));
}

void Group::clear_ignores() {
    std::lock_guard<std::mutex> guard(lock_i_);
    ignores_.clear();
}

std::set<std::string> Group::ignores() const {
    std::lock_guard<std::mutex> guard(lock_i_);
    return ignores_;
}

void Group::set_ignores(std::set<std::string> ignores) {
    std::lock_guard<std::mutex> guard(lock_i_);
    ignores_ = std::move(ignores);
}

void Group::restart_timer() {
    std::lock_guard<std::mutex> guard(lock_r_);
    timer_.restart();
    timer_.resume();
}

}  // namespace kolta::resources
