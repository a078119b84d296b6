#include "kolta/log_levels.h"

#include <cctype>
#include <vector>

#include "kolta/file.h"

namespace kolta {

void LogLevels::raise(int kind_mask, int level) {
    for (int kind = 0; kind < 3; ++kind) {
        if ((kind_mask & (1 << kind)) && limits[kind] < level) limits[kind] = level;
    }
}

void LogLevels::lower(int kind_mask, int level) {
    const int top = level == INT_MIN ? INT_MIN : level - 1;
    for (int kind = 0; kind < 3; ++kind) {
        if ((kind_mask & (1 << kind)) && limits[kind] > top) limits[kind] = top;
    }
}

void LogLevels::copy_from(const LogLevels& other) {
    suspend.store(other.suspend.load(std::memory_order_relaxed), std::memory_order_relaxed);
    for (int kind = 0; kind < 3; ++kind) limits[kind] = other.limits[kind];
}

LogLevels& LogLevelTables::named(const std::string& name) {
    auto found = named_.find(name);
    if (found != named_.end()) return found->second;
    return named_.emplace(name, defaults).first->second;
}

LogLevels* LogLevelTables::find(const std::string& name) {
    auto found = named_.find(name);
    return found == named_.end() ? nullptr : &found->second;
}

void LogLevelTables::for_each_named(const std::function<void(const std::string&, LogLevels&)>& visit) {
    for (auto& [name, table] : named_) visit(name, table);
}

std::recursive_mutex& log_lock() {
    // Never destroyed: channels may log from destructors that run at exit.
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

LogLevelTables& log_tables() {
    static auto* tables = new LogLevelTables;
    return *tables;
}

void enable_log(int kind_mask, int level) {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    log_tables().master.raise(kind_mask, level);
    log_tables().defaults.raise(kind_mask, level);
}

void disable_log(int kind_mask, int level) {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    log_tables().master.lower(kind_mask, level);
    log_tables().defaults.lower(kind_mask, level);
}

namespace {

enum class TokenType { passover, skipped, comment, section, kind, value };

struct Token {
    TokenType type = TokenType::skipped;
    std::string text;   // section name
    int kind = -1;      // kind word
    // Values: "+*", "-*" or a number.
    bool all_up = false;
    bool all_down = false;
    int number = 0;
};

class SettingsReader {
public:
    explicit SettingsReader(std::string_view text) : text_(text) {}

    bool next(Token& token) {
        skip_blanks();
        if (pos_ >= text_.size()) return false;
        token = Token();
        const char c = text_[pos_];
        if (c == ';' || (c == '/' && peek(1) == '/')) {
            skip_line();
            token.type = TokenType::passover;
        } else if (c == '#') {
            skip_line();
            token.type = TokenType::comment;
        } else if (c == '[') {
            ++pos_;
            token.type = TokenType::section;
            token.text = read_section_name();
        } else if (c == 'e' || c == 'w' || c == 'i') {
            token.type = TokenType::kind;
            token.kind = c == 'e' ? 0 : c == 'w' ? 1 : 2;
            ++pos_;
            while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        } else if (c == '=') {
            ++pos_;
            token.type = TokenType::value;
            if (!read_signed(token)) {
                if (at('*')) {
                    ++pos_;
                    token.all_up = true;
                } else if (at_digit()) {
                    token.number = read_number();
                } else {
                    token.number = 0;  // "=" followed by anything else
                }
            }
        } else if (c == '+' || c == '-') {
            // A sign followed by "=" (blanks between allowed) is not supported; the
            // token is skipped instead of failing the first log call.
            std::size_t look = pos_ + 1;
            while (look < text_.size() && (text_[look] == ' ' || text_[look] == '\t')) ++look;
            if (look < text_.size() && text_[look] == '=') {
                pos_ = look + 1;
                token.type = TokenType::skipped;
            } else {
                token.type = TokenType::value;
                read_signed(token);
            }
        } else if (c == '*') {
            ++pos_;
            token.type = TokenType::value;
            token.all_up = true;
        } else if (at_digit()) {
            read_number();
            token.type = TokenType::skipped;
        } else {
            ++pos_;
            token.type = TokenType::skipped;
        }
        return true;
    }

private:
    char peek(std::size_t ahead) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : 0;
    }
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool at_digit() const {
        return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]));
    }
    void skip_blanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n')) {
            ++pos_;
        }
    }
    void skip_line() {
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
    }
    int read_number() {
        long long value = 0;
        while (at_digit()) {
            if (value < INT_MAX) value = value * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        return value > INT_MAX ? INT_MAX : static_cast<int>(value);
    }
    // An optional sign and what follows it; false when no sign is here.
    bool read_signed(Token& token) {
        if (!at('+') && !at('-')) return false;
        const bool negative = text_[pos_] == '-';
        ++pos_;
        if (at_digit()) {
            const int n = read_number();
            token.number = negative ? -n : n;
        } else {
            if (at('*')) ++pos_;
            // A sign without digits means all or nothing.
            (negative ? token.all_down : token.all_up) = true;
        }
        return true;
    }
    char escaped(char c) const {
        switch (c) {
            case 'a': return '\a';
            case 'b': return '\b';
            case 'f': return '\f';
            case 'n': return '\n';
            case 'r': return '\r';
            case 't': return '\t';
            case 'v': return '\v';
            default: return c;
        }
    }
    std::string read_section_name() {
        while (at(' ') || at('\t')) ++pos_;
        std::string name;
        if (at('"') || at('\'')) {
            const char quote = text_[pos_++];
            while (pos_ < text_.size() && text_[pos_] != quote) {
                if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) {
                    name += escaped(text_[pos_ + 1]);
                    pos_ += 2;
                } else {
                    name += text_[pos_++];
                }
            }
            if (pos_ < text_.size()) ++pos_;
            while (pos_ < text_.size() && text_[pos_] != ']' && text_[pos_] != '\n') ++pos_;
            if (at(']')) ++pos_;
            return name;
        }
        while (pos_ < text_.size() && text_[pos_] != ']' && text_[pos_] != '\n' && text_[pos_] != '\r') {
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) {
                name += escaped(text_[pos_ + 1]);
                pos_ += 2;
            } else {
                name += text_[pos_++];
            }
        }
        if (at(']')) ++pos_;
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
        return name;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

void apply_value(LogLevels& table, int kind_mask, const Token& value) {
    for (int kind = 0; kind < 3; ++kind) {
        if (!(kind_mask & (1 << kind))) continue;
        int& limit = table.limits[kind];
        if (value.all_up) {
            limit = INT_MAX;
        } else if (value.all_down) {
            limit = -1;
        } else if (value.number > 0) {
            if (limit < value.number) limit = value.number;
        } else if (value.number == 0) {
            limit = 0;
        } else {
            const int top = -(value.number + 1);  // |v| - 1 without overflow
            if (limit > top) limit = top;
        }
    }
}

}  // namespace

void apply_log_settings(std::string_view text, LogLevelTables& tables) {
    SettingsReader reader(text);
    std::string section;
    Token token;
    int previous_kind = -1;  // the kind word just before, or -1
    while (reader.next(token)) {
        switch (token.type) {
            case TokenType::passover:
                continue;  // comments after ";" and "//" do not break a kind word's reach
            case TokenType::section:
                section = token.text;
                if (section != "*" && section != "!") tables.named(section);
                break;
            case TokenType::value: {
                const int mask = previous_kind >= 0 ? (1 << previous_kind) : 7;
                if (section == "!") {
                    apply_value(tables.master, mask, token);
                } else if (section == "*") {
                    apply_value(tables.defaults, mask, token);
                    tables.for_each_named([&](const std::string&, LogLevels& table) {
                        for (int kind = 0; kind < 3; ++kind) table.limits[kind] = tables.defaults.limits[kind];
                    });
                } else {
                    apply_value(tables.named(section), mask, token);
                }
                break;
            }
            default:
                break;
        }
        previous_kind = token.type == TokenType::kind ? token.kind : -1;
    }
}

bool read_log_settings_file(const std::string& path, LogLevelTables& tables) {
    File file;
    if (!file.open(path, mode::in | mode::binary)) return false;
    std::string text;
    char chunk[4096];
    for (;;) {
        const int n = file.read(chunk, sizeof chunk);
        if (n <= 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    apply_log_settings(text, tables);
    return true;
}

}  // namespace kolta
