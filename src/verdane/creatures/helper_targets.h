#pragma once
// What the helper does next: the current job (a HelperTarget), run every frame, and the
// choice of the next one when it is finished. Each kind of job gets a probability from the
// helper's skill levels and its nearest object on the farm; the kinds are tried in order
// of probability, then distance, each with a draw. Nothing taken: the helper wanders; a
// hungry helper walks home. A whistle (interrupt) drops the job, pauses the choice for
// 750 ms, makes the next choice certain and bars the interrupted kind for 10 s.
#include <memory>

#include "kolta/timer.h"

namespace kolta::verdane {

class Helper;
class HelperTarget;

class HelperTargets {
public:
    // Job kinds; kNone when the last choice took none.
    enum Kind { kProduct = 0, kPour = 1, kAttack = 2, kPrize = 3, kNone = 5 };
    static constexpr int pause_ms = 750;
    static constexpr int block_ms = 10000;

    HelperTargets(Helper& helper, Timer::Counter counter = nullptr);
    ~HelperTargets();
    HelperTargets(const HelperTargets&) = delete;
    HelperTargets& operator=(const HelperTargets&) = delete;

    void update(float dt);
    void interrupt();
    void clear();
    void choose();
    HelperTarget* current() const { return current_.get(); }
    // The path of the current target has cells.
    bool walking() const;
    int last_kind() const { return last_kind_; }
    int blocked_kind() const { return blocked_kind_; }
    bool command_pending() const { return command_; }
    // The probability of a kind from the helper's skill level and configuration.
    float probability(int kind) const;
    static const char* skill_name(int kind);
    // For tests: a target made by hand becomes current.
    void set_current(std::unique_ptr<HelperTarget> target);

private:
    int last_kind_ = kNone;
    int blocked_kind_ = kNone;
    Timer command_timer_;
    bool command_ = false;
    Timer pause_timer_;
    Helper& helper_;
    std::unique_ptr<HelperTarget> current_;
};

}  // namespace kolta::verdane
