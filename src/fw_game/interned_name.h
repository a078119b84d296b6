#pragma once
// Texts turned into small process-wide identifiers, so that names compared very often
// (every action type of the game layer, keys of the scene engine) compare as integers.
// The same text gives the same identifier everywhere in one run; identifiers follow the
// order in which texts are first interned and are never stored: files hold the text.
// Any thread may intern.
#include <cstdint>
#include <string>
#include <string_view>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw_game {

class InternedName {
public:
    // The empty text, a name of its own.
    InternedName();
    explicit InternedName(std::string_view text);
    explicit InternedName(const char* text) : InternedName(std::string_view(text)) {}
    explicit InternedName(const std::string& text) : InternedName(std::string_view(text)) {}

    const std::string& str() const;
    uint32_t id() const { return id_; }

    bool operator==(const InternedName& other) const { return id_ == other.id_; }
    bool operator<(const InternedName& other) const { return id_ < other.id_; }

    // A u32 0 and the text.
    void write(io::OStream& stream) const;
    // Reads the u32 (its value is not used) and the text, and interns the text; a failed
    // read leaves the name as it was.
    void read(io::IStream& stream);

private:
    uint32_t id_;
};

}  // namespace kolta::fw_game
