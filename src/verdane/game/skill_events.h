#pragma once
// The user's skill events: counted game events (bugs of a kind killed, products of a kind
// gathered) that, step by step, earn increases of the character skill of the event's key.
// Saved with the user's profile: earned (key to amount, not yet handed out) and steps
// (key to the steps still to complete, in order).
#include <list>
#include <map>
#include <string>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class SkillEvents {
public:
    struct Step {
        float value = 0.0f;  // how many more events complete the step
        std::map<std::string, float> rewards;
    };
    using StepTable = std::map<std::string, std::list<Step>>;

    // Hands what the completed steps earned to out (replacing it) and empties earned;
    // false, leaving out as it was, when nothing was earned.
    bool take_earned(std::map<std::string, float>& out);

    std::map<std::string, float>& earned() { return earned_; }
    const std::map<std::string, float>& earned() const { return earned_; }
    StepTable& steps() { return steps_; }
    const StepTable& steps() const { return steps_; }

private:
    std::map<std::string, float> earned_;
    StepTable steps_;
};

// u32 version 0, the value, then the rewards table.
io::OStream& operator<<(io::OStream& s, const SkillEvents::Step& step);
io::IStream& operator>>(io::IStream& s, SkillEvents::Step& step);
// A u32 entry count, then per key in order the key and its steps (a u32 count, where
// 0xFFFFFFFE marks a real count that follows, then each step).
io::OStream& operator<<(io::OStream& s, const SkillEvents::StepTable& steps);
io::IStream& operator>>(io::IStream& s, SkillEvents::StepTable& steps);
// u32 version 0, earned, then the steps.
io::OStream& operator<<(io::OStream& s, const SkillEvents& events);
io::IStream& operator>>(io::IStream& s, SkillEvents& events);

}  // namespace kolta::verdane
