#pragma once
// Brings the day's waves of bugs onto a farm. Here it keeps the day count it skips and
// the number of wave days it started; the waves themselves come with the bug classes.
namespace kolta::verdane {

class Farm;

class BugArriver {
public:
    explicit BugArriver(Farm* farm) : farm_(farm) {}

    // Back to the start of the front wave group.
    void rewind_wave() { ++rewinds_; }
    // Counts a skipped day down, else queues the day's waves.
    void start_day_waves();
    void set_skip_days(int days) { skip_days_ = days; }
    int skip_days() const { return skip_days_; }
    int wave_days() const { return wave_days_; }
    int rewinds() const { return rewinds_; }
    // Reads the location's waves.
    void read_configuration(const char* location) {}

private:
    Farm* farm_;
    int skip_days_ = 0;
    int wave_days_ = 0;
    int rewinds_ = 0;
};

}  // namespace kolta::verdane
