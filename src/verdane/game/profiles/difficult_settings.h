#pragma once
// The factors of the two difficulties, "casual" and "hardcore": buy and sell prices, bug
// life, pour count and the experience factor, read from "root/difficult/dif_<id>_<name>"
// of the common property database and kept in step with it, and which difficulty is
// current. Prices, bugs, plants and the experience tables ask the current one. One object
// exists while the main loop runs. Main thread only.
#include <array>
#include <memory>

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

enum Difficult { kDifficultCasual = 0, kDifficultHardcore = 1 };

// "casual", "hardcore", or "unknown" for any other id.
const char* difficult_name(int id);

class DifficultSettings {
public:
    // Every factor is 1.0 until the property database says otherwise; without the common
    // database they stay 1.0.
    DifficultSettings();
    // Factors of 1.0 that no property changes.
    struct Plain {};
    explicit DifficultSettings(Plain) {}
    ~DifficultSettings();
    DifficultSettings(const DifficultSettings&) = delete;
    DifficultSettings& operator=(const DifficultSettings&) = delete;

    void set_current(int id) { current_ = id; }
    int current() const { return current_; }
    // The current difficulty's factor; 1.0 for an id that names neither.
    float buy_price() const { return factor(buy_price_); }
    float sell_price() const { return factor(sell_price_); }
    float bug_life() const { return factor(bug_life_); }
    float pour_count() const { return factor(pour_count_); }
    float exp_k() const { return factor(exp_k_); }

private:
    using Factors = std::array<float, 2>;
    float factor(const Factors& factors) const {
        return current_ == 0 || current_ == 1 ? factors[static_cast<std::size_t>(current_)] : 1.0f;
    }

    int current_ = 0;
    Factors buy_price_{1.0f, 1.0f};
    Factors sell_price_{1.0f, 1.0f};
    Factors bug_life_{1.0f, 1.0f};
    Factors pour_count_{1.0f, 1.0f};
    Factors exp_k_{1.0f, 1.0f};
    std::array<std::shared_ptr<fw::FwPropertyHolder>, 2> holders_;
};

// The settings of the running main loop; outside the loop, plain settings whose factors
// are all 1.0 (casual current).
DifficultSettings& current_difficult();
bool has_current_difficult();

// Makes the settings current for its lifetime (the main loop's).
class CurrentDifficult {
public:
    explicit CurrentDifficult(DifficultSettings& settings);
    ~CurrentDifficult();
    CurrentDifficult(const CurrentDifficult&) = delete;
    CurrentDifficult& operator=(const CurrentDifficult&) = delete;
};

}  // namespace kolta::verdane
