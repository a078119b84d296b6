#include "verdane/farm/aura.h"

#include <cstdlib>
#include <sstream>

#include "kolta/io/stream.h"

namespace kolta::verdane {

namespace {

// The number after the first marker, taken out of the text with it; "" when there is no
// marker or no number after it (the marker then stays).
std::string take_marked(std::string& text, char marker) {
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) return {};
    std::size_t end = at + 1;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) ++end;
    if (end == at + 1) return {};
    std::string run = text.substr(at + 1, end - at - 1);
    text.erase(at, end - at);
    return run;
}

std::int32_t marked_int(std::string& text, char marker, std::int32_t fallback) {
    const std::string run = take_marked(text, marker);
    return run.empty() ? fallback : static_cast<std::int32_t>(std::atoi(run.c_str()));
}

float marked_float(std::string& text, char marker, float fallback) {
    const std::string run = take_marked(text, marker);
    return run.empty() ? fallback : static_cast<float>(std::atof(run.c_str()));
}

}  // namespace

void Aura::save(io::OStream& s) const {
    s << std::uint32_t(0) << aura_id_ << life_k_ << speed_k_ << prizes_count_ << attack_k_;
}

void Aura::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version >> aura_id_ >> life_k_ >> speed_k_ >> prizes_count_ >> attack_k_;
}

bool Aura::parse(std::string& text) {
    aura_id_ = 0;
    aura_id_ = marked_int(text, '@', 0);
    life_k_ = marked_float(text, '*', 1.0f);
    speed_k_ = marked_float(text, '#', 1.0f);
    prizes_count_ = marked_int(text, '$', 0);
    attack_k_ = marked_float(text, '+', 1.0f);
    return true;
}

std::string Aura::to_string() const {
    std::ostringstream out;
    if (aura_id_ != 0) out << '@' << aura_id_;
    if (attack_k_ != 1.0f) out << '+' << attack_k_;
    if (life_k_ != 1.0f) out << '*' << life_k_;
    if (speed_k_ != 1.0f) out << '#' << speed_k_;
    if (prizes_count_ != 0) out << '$' << prizes_count_;
    return out.str();
}

}  // namespace kolta::verdane
