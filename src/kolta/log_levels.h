#pragma once
// Level tables of the log channels. An entry of a kind (0 error, 1 warning,
// 2 information) at a level passes a table when the table is not suspended and the
// level is at most the table's limit for that kind.
#include <atomic>
#include <climits>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace kolta {

struct LogLevels {
    // While above 0 the table passes nothing; the log raises the master table's
    // suspension around its own file work so that it never logs about itself.
    std::atomic<int> suspend{0};
    int limits[3] = {INT_MAX, INT_MAX, INT_MAX};

    LogLevels() = default;
    LogLevels(const LogLevels& other) { copy_from(other); }
    LogLevels& operator=(const LogLevels& other) {
        copy_from(other);
        return *this;
    }

    bool passes(int kind, int level) const {
        return suspend.load(std::memory_order_relaxed) <= 0 && kind >= 0 && kind < 3 &&
               level <= limits[kind];
    }
    // Kind mask bits: 1 error, 2 warning, 4 information.
    // Each masked limit below level becomes level.
    void raise(int kind_mask, int level);
    // Each masked limit above level - 1 becomes level - 1.
    void lower(int kind_mask, int level);
    void copy_from(const LogLevels& other);
};

// The master table ("!"), the default table ("*") and one table per channel name.
// Named tables never move once made, so channels keep pointers to them.
class LogLevelTables {
public:
    LogLevels master;
    LogLevels defaults;

    // The table of name, made as a copy of the default table when missing.
    LogLevels& named(const std::string& name);
    // The table of name, or null.
    LogLevels* find(const std::string& name);
    void for_each_named(const std::function<void(const std::string&, LogLevels&)>& visit);

private:
    std::map<std::string, LogLevels> named_;
};

// The process-wide lock of the log: level tables, enabling and disabling, the default
// log stream's creation and the opening of every entry. Re-entrant.
std::recursive_mutex& log_lock();
// The process-wide tables (guarded by log_lock()).
LogLevelTables& log_tables();

// Applies the text of a log settings file (".log.ini") to tables: sections select a
// table ("!" master, "*" default and every named table, else the named one), kind
// words ("e", "w", "i") pick the kind of the next value, values raise or lower limits.
void apply_log_settings(std::string_view text, LogLevelTables& tables);
// Reads a settings file and applies it; false when it cannot be opened.
[[nodiscard]] bool read_log_settings_file(const std::string& path, LogLevelTables& tables);

// Raises (enable) or lowers (disable) the masked limits of the master and the default
// table: enable_log(7, INT_MAX) lets everything through, disable_log(7, INT_MIN + 1)
// switches every channel off.
void enable_log(int kind_mask, int level);
void disable_log(int kind_mask, int level);

}  // namespace kolta
