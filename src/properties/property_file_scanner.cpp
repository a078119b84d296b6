#include "properties/property_file_scanner.h"

#include <array>
#include <cstring>
#include <deque>
#include <string>

namespace kolta::fw {

namespace {

constexpr bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr bool is_name_start(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}

constexpr bool is_name_char(char c) {
    return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

constexpr std::array<bool, 256> name_chars = [] {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c) chars[static_cast<std::size_t>(c)] = is_name_char(static_cast<char>(c));
    return chars;
}();

// The bytes that end the plain run of an attribute value.
constexpr std::array<bool, 256> value_stops = [] {
    std::array<bool, 256> stops{};
    for (const char c : {'"', '\'', '&', '<', '\t', '\n', '\r'}) stops[static_cast<unsigned char>(c)] = true;
    return stops;
}();

bool equal_ignoring_case(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

class Scanner {
public:
    Scanner(std::string_view bytes, PropertyFileEvents& events)
        : at_(bytes.data()), end_(bytes.data() + bytes.size()), events_(events) {}

    // At the name of an element's start tag.
    bool start_tag_at(std::size_t offset) {
        if (offset >= left()) return false;
        at_ += offset;
        return is_name_start(*at_) && start_tag();
    }

    bool run() {
        static constexpr char bom[] = "\xEF\xBB\xBF";
        if (left() >= 3 && std::memcmp(at_, bom, 3) == 0) {
            at_ += 3;
        } else if (!declared_utf8()) {
            return false;
        }
        // The full parser stops at a zero byte.
        if (std::memchr(at_, 0, left())) return false;
        for (;;) {
            if (open_.empty()) {
                while (at_ < end_ && is_space(*at_)) ++at_;
                if (at_ == end_) break;
                if (*at_ != '<') return false;
            } else {
                at_ = static_cast<const char*>(std::memchr(at_, '<', left()));
                if (!at_) return false;
            }
            if (++at_ == end_) return false;
            bool read = false;
            if (*at_ == '/') {
                read = end_tag();
            } else if (*at_ == '!') {
                read = exclamation();
            } else if (*at_ == '?') {
                read = instruction();
            } else if (is_name_start(*at_)) {
                read = start_tag();
            }
            if (!read) return false;
        }
        return root_seen_;
    }

private:
    std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }

    bool starts_with(std::string_view text) const {
        return left() >= text.size() && std::memcmp(at_, text.data(), text.size()) == 0;
    }

    // Moves past the next occurrence of the text; false when there is none.
    bool skip_past(std::string_view text) {
        const std::string_view rest(at_, left());
        const std::size_t found = rest.find(text);
        if (found == std::string_view::npos) return false;
        at_ += found + text.size();
        return true;
    }

    std::string_view name() {
        const char* start = at_;
        at_ = skip_while(at_, name_chars, true);
        return {start, static_cast<std::size_t>(at_ - start)};
    }

    void skip_spaces() {
        const char* at = at_;
        while (at < end_ && is_space(*at)) ++at;
        at_ = at;
    }

    // The first byte from at whose entry in the table differs from in (or the end). A local
    // pointer: the compiler cannot keep a member in a register across char stores.
    const char* skip_while(const char* at, const std::array<bool, 256>& table, bool in) const {
        const char* const end = end_;
        while (at < end && table[static_cast<unsigned char>(*at)] == in) ++at;
        return at;
    }

    // Without a byte-order mark, a declaration at the very start may name the encoding:
    // only UTF-8 is read here.
    bool declared_utf8() const {
        if (!starts_with("<?xm")) return true;
        const std::string_view rest(at_, left());
        const std::string_view declaration = rest.substr(0, rest.find("?>"));
        const std::size_t key = declaration.find("encoding");
        if (key == std::string_view::npos) return true;
        std::size_t i = key + 8;
        while (i < declaration.size() && is_space(declaration[i])) ++i;
        if (i == declaration.size() || declaration[i] != '=') return false;
        ++i;
        while (i < declaration.size() && is_space(declaration[i])) ++i;
        if (i == declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return false;
        const std::size_t close = declaration.find(declaration[i], i + 1);
        if (close == std::string_view::npos) return false;
        const std::string_view value = declaration.substr(i + 1, close - i - 1);
        return equal_ignoring_case(value, "utf-8") || equal_ignoring_case(value, "utf8");
    }

    // At the name after "<".
    bool start_tag() {
        if (open_.empty() && root_seen_) return false;
        const std::string_view element = name();
        attributes_.clear();
        std::size_t decoded = 0;
        for (;;) {
            const char* before = at_;
            skip_spaces();
            if (at_ == end_) return false;
            if (*at_ == '/') {
                if (left() < 2 || at_[1] != '>') return false;
                at_ += 2;
                opened(element);
                closed();
                return true;
            }
            if (*at_ == '>') {
                ++at_;
                opened(element);
                return true;
            }
            // Attributes stand apart from the name and from each other.
            if (at_ == before || !is_name_start(*at_)) return false;
            ScannedAttribute attribute;
            attribute.name = name();
            skip_spaces();
            if (at_ == end_ || *at_ != '=') return false;
            ++at_;
            skip_spaces();
            if (at_ == end_ || (*at_ != '"' && *at_ != '\'')) return false;
            const char quote = *at_++;
            if (!value(quote, decoded, attribute.value)) return false;
            attributes_.push_back(attribute);
        }
    }

    void opened(std::string_view element) {
        open_.push_back(element);
        root_seen_ = true;
        events_.element_start(element, attributes_);
    }

    void closed() {
        open_.pop_back();
        events_.element_end();
    }

    // At the first byte of a value; moves past its closing quote.
    bool value(char quote, std::size_t& decoded, std::string_view& out) {
        const char* start = at_;
        for (;;) {
            at_ = skip_while(at_, value_stops, false);
            if (at_ == end_) return false;
            if (*at_ == quote) {
                out = {start, static_cast<std::size_t>(at_ - start)};
                ++at_;
                return true;
            }
            if (*at_ != '"' && *at_ != '\'') break;
            ++at_;
        }
        // References and white space: the value is rebuilt in a scratch text that lives
        // until the next element.
        if (decoded == scratch_.size()) scratch_.emplace_back();
        std::string& text = scratch_[decoded++];
        text.assign(start, at_);
        while (at_ < end_) {
            const char c = *at_;
            if (c == quote) {
                ++at_;
                out = text;
                return true;
            }
            if (c == '<') return false;
            if (c == '&') {
                if (!reference(text)) return false;
                continue;
            }
            // Line ends and tabs read as one blank each, a CR LF pair as one.
            if (c == '\r' && left() > 1 && at_[1] == '\n') ++at_;
            text.push_back(is_space(c) ? ' ' : c);
            ++at_;
        }
        return false;
    }

    // At "&": the five named references and numeric ones of ASCII characters.
    bool reference(std::string& text) {
        ++at_;
        static constexpr std::pair<std::string_view, char> named[] = {
            {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
        for (const auto& [spelling, c] : named) {
            if (starts_with(spelling)) {
                at_ += spelling.size();
                text.push_back(c);
                return true;
            }
        }
        if (at_ == end_ || *at_ != '#') return false;
        ++at_;
        const bool hex = at_ < end_ && *at_ == 'x';
        if (hex) ++at_;
        unsigned code = 0;
        int digits = 0;
        for (; at_ < end_ && digits < 7; ++at_, ++digits) {
            const char c = *at_;
            if (c >= '0' && c <= '9') {
                code = code * (hex ? 16 : 10) + static_cast<unsigned>(c - '0');
            } else if (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
                code = code * 16 + static_cast<unsigned>((c | 0x20) - 'a' + 10);
            } else {
                break;
            }
        }
        if (digits == 0 || at_ == end_ || *at_ != ';' || code == 0 || code >= 0x80) return false;
        ++at_;
        text.push_back(static_cast<char>(code));
        return true;
    }

    // At "/" after "<".
    bool end_tag() {
        if (open_.empty()) return false;
        ++at_;
        const std::string_view element = open_.back();
        if (!starts_with(element)) return false;
        at_ += element.size();
        if (at_ < end_ && is_name_char(*at_)) return false;
        skip_spaces();
        if (at_ == end_ || *at_ != '>') return false;
        ++at_;
        closed();
        return true;
    }

    // At "!" after "<": comments, and character data inside elements.
    bool exclamation() {
        if (starts_with("!--")) {
            at_ += 3;
            return skip_past("-->");
        }
        if (!open_.empty() && starts_with("![CDATA[")) {
            at_ += 8;
            return skip_past("]]>");
        }
        return false;
    }

    // At "?" after "<": processing instructions; a declaration only outside elements.
    bool instruction() {
        ++at_;
        if (at_ == end_ || !is_name_start(*at_)) return false;
        const std::string_view target = name();
        if (!open_.empty() && equal_ignoring_case(target, "xml")) return false;
        if (at_ == end_ || (*at_ != '?' && !is_space(*at_))) return false;
        return skip_past("?>");
    }

    const char* at_;
    const char* end_;
    PropertyFileEvents& events_;
    std::vector<std::string_view> open_;
    std::vector<ScannedAttribute> attributes_;
    // A deque: texts already handed out stay where they are while more are added.
    std::deque<std::string> scratch_;
    bool root_seen_ = false;
};

}  // namespace

bool scan_property_file(std::string_view bytes, PropertyFileEvents& events) {
    return Scanner(bytes, events).run();
}

bool scan_start_tag(std::string_view bytes, std::size_t name_offset, PropertyFileEvents& events) {
    return Scanner(bytes, events).start_tag_at(name_offset);
}

}  // namespace kolta::fw
