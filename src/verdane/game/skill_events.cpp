#include "verdane/game/skill_events.h"

#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"

namespace kolta::verdane {

bool SkillEvents::take_earned(std::map<std::string, float>& out) {
    if (earned_.empty()) return false;
    out = std::move(earned_);
    earned_.clear();
    return true;
}

io::OStream& operator<<(io::OStream& s, const SkillEvents::Step& step) {
    s << std::uint32_t(0);
    s.put_number(step.value);
    return io::operator<<(s, step.rewards);
}

io::IStream& operator>>(io::IStream& s, SkillEvents::Step& step) {
    std::uint32_t version = 0;
    s >> version;
    s.read_number(step.value);
    return io::operator>>(s, step.rewards);
}

io::OStream& operator<<(io::OStream& s, const SkillEvents::StepTable& steps) {
    s << std::uint32_t(steps.size());
    for (const auto& [key, list] : steps) {
        if (!s.ok()) break;
        io::write_string(s, key);
        s << std::uint32_t(list.size());
        for (const auto& step : list) {
            if (!s.ok()) break;
            s << step;
        }
    }
    return s;
}

io::IStream& operator>>(io::IStream& s, SkillEvents::StepTable& steps) {
    steps.clear();
    std::uint32_t count = 0;
    // A key and an empty list take at least 8 bytes; a step at least 12.
    if (!io::read_plain_count(s, count, 8)) return s;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string key;
        io::read_string(s, key);
        std::uint32_t step_count = 0;
        if (!io::read_array_count(s, step_count, 12)) break;
        std::list<SkillEvents::Step> list;
        for (std::uint32_t j = 0; j < step_count && s.ok(); ++j) {
            SkillEvents::Step step;
            s >> step;
            if (s.ok()) list.push_back(std::move(step));
        }
        if (s.ok()) steps[std::move(key)] = std::move(list);
    }
    return s;
}

io::OStream& operator<<(io::OStream& s, const SkillEvents& events) {
    s << std::uint32_t(0);
    io::operator<<(s, events.earned());
    return s << events.steps();
}

io::IStream& operator>>(io::IStream& s, SkillEvents& events) {
    std::uint32_t version = 0;
    s >> version;
    io::operator>>(s, events.earned());
    if (!s.ok()) return s;
    return s >> events.steps();
}

}  // namespace kolta::verdane
