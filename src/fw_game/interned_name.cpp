#include "fw_game/interned_name.h"

#include <map>
#include <mutex>

#include "kolta/io/stream.h"

namespace kolta::fw_game {
namespace {

class InternedNameRegistry {
public:
    uint32_t intern(std::string_view text) {
        std::lock_guard guard(lock_);
        auto found = by_text_.find(text);
        if (found != by_text_.end()) return found->second;
        const uint32_t id = next_id_++;
        auto inserted = by_text_.emplace(std::string(text), id).first;
        by_id_.emplace(id, &inserted->first);
        return id;
    }

    // Map nodes never move and are never removed, so the text outlives the lock.
    const std::string& text(uint32_t id) {
        std::lock_guard guard(lock_);
        return *by_id_.at(id);
    }

private:
    // Loader threads intern names too: every access is under the lock.
    std::mutex lock_;
    std::map<std::string, uint32_t, std::less<>> by_text_;
    std::map<uint32_t, const std::string*> by_id_;
    uint32_t next_id_ = 0;
};

InternedNameRegistry& registry() {
    static InternedNameRegistry instance;
    return instance;
}

}  // namespace

InternedName::InternedName() : InternedName(std::string_view()) {}

InternedName::InternedName(std::string_view text) : id_(registry().intern(text)) {}

const std::string& InternedName::str() const { return registry().text(id_); }

void InternedName::write(io::OStream& stream) const {
    stream << uint32_t{0};
    io::write_string(stream, str());
}

void InternedName::read(io::IStream& stream) {
    uint32_t version = 0;
    stream >> version;
    std::string text;
    io::read_string(stream, text);
    if (stream.ok()) id_ = registry().intern(text);
}

}  // namespace kolta::fw_game
