#include "properties/fw_property_manager.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <pugixml.hpp>
#include <vector>

#include "kolta/fw_helpers/path_helpers.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "kolta/data_files.h"
#include "kolta/xml/pugi_xml_node_reader.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "properties/load_arena.h"
#include "properties/property_file_scanner.h"
#include "properties/property_names.h"

namespace kolta::fw {

namespace {

FwPropertyManager::SaveFailureReport& save_failure_report() {
    static FwPropertyManager::SaveFailureReport report;
    return report;
}

std::string from_document(const char* text) {
    // Plain ASCII is the same bytes in both encodings: no round trip through wide text.
    const char* end = text;
    while (static_cast<unsigned char>(*end) - 1u < 0x7Fu) ++end;
    if (*end == 0) return std::string(text, end);
    return platform::wide_to_ansi(platform::utf8_to_wide(text));
}

bool is_ascii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Appends file text (UTF-8) as the game's text; the same conversion as from_document.
void append_document_text(std::string& out, std::string_view text) {
    if (is_ascii(text)) {
        out.append(text);
    } else {
        out += from_document(std::string(text).c_str());
    }
}

std::string to_document(const std::string& text) {
    return platform::wide_to_utf8(platform::ansi_to_wide(text));
}

std::vector<std::string> split_slashes(const std::string& path) {
    std::vector<std::string> components;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        components.push_back(path.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) return components;
        start = slash + 1;
    }
}

// "item.00003" becomes "item.[3]"; true when the component was rewritten.
bool rewrite_index(std::string& component) {
    const std::size_t dot = component.rfind('.');
    if (dot == std::string::npos || component.size() - dot - 1 != 5) return false;
    for (std::size_t i = dot + 1; i < component.size(); ++i) {
        if (component[i] < '0' || component[i] > '9') return false;
    }
    const int index = std::stoi(component.substr(dot + 1));
    component = component.substr(0, dot + 1) + "[" + std::to_string(index) + "]";
    return true;
}

// The element of a set, made in the document; null when the path can never be written.
pugi::xml_node element_for(pugi::xml_document& document, const std::string& path) {
    const std::string document_path = to_document(path);
    if (path.find('.') == std::string::npos) return xml::create_node(document, document_path);
    std::vector<std::string> components = split_slashes(platform::to_slashes(document_path));
    bool indexed = false;
    for (std::string& component : components) {
        if (component.empty()) return pugi::xml_node();
        if (rewrite_index(component)) indexed = true;
    }
    std::string joined;
    for (std::size_t i = 0; i < components.size(); ++i) joined += (i ? "/" : "") + components[i];
    return indexed ? xml::create_node_indexed(document, joined)
                   : xml::create_node(document, joined);
}

void report_save_failure(const std::string& file_name) {
    const std::string text = "Properties was not saved: " + file_name;
    if (save_failure_report()) {
        save_failure_report()(text);
    } else {
        kolta::channels::error().stream() << text << '\n';
    }
}

void append_escaped(std::string& out, const char* text) {
    for (const char* c = text; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        switch (*c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            if (u < 32) {
                out += "&#";
                out.push_back(static_cast<char>('0' + u / 10));
                out.push_back(static_cast<char>('0' + u % 10));
                out.push_back(';');
            } else {
                out.push_back(*c);
            }
            break;
        }
    }
}

// One element per line, two blanks per level, attributes on the element's line, an
// element without children as an empty-element tag. Without recursion: paths may be
// deep.
void write_elements(std::string& out, pugi::xml_node parent) {
    struct Step {
        pugi::xml_node node;
        int depth;
        bool closing;
    };
    std::vector<Step> pending;
    const auto push_children = [&](pugi::xml_node node, int depth) {
        std::vector<pugi::xml_node> children;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            children.push_back(child);
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back({*it, depth, false});
    };
    push_children(parent, 0);
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        const std::string indent(2 * static_cast<std::size_t>(step.depth), ' ');
        if (step.closing) {
            out += indent + "</" + step.node.name() + ">\n";
            continue;
        }
        out += indent + "<" + step.node.name();
        for (pugi::xml_attribute attribute : step.node.attributes()) {
            out += " ";
            out += attribute.name();
            out += "=\"";
            append_escaped(out, attribute.value());
            out += "\"";
        }
        if (!step.node.first_child()) {
            out += " />\n";
            continue;
        }
        out += ">\n";
        pending.push_back({step.node, step.depth, true});
        push_children(step.node, step.depth + 1);
    }
}

bool write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

}  // namespace

FwPropertyManager::~FwPropertyManager() {
    try {
        save();
    } catch (const std::exception& e) {
        kolta::channels::error().stream() << "Properties was not saved: " << file_name() << ": "
                                          << e.what() << '\n';
    }
}

void FwPropertyManager::set_save_failure_report(SaveFailureReport report) {
    save_failure_report() = std::move(report);
}

namespace {

// A scanned property file, kept whole while sets made from it wait to read their
// properties: each reads its element's start tag again at its first use.
class LoadedFile : public properties::PendingProperties, private PropertyFileEvents {
public:
    explicit LoadedFile(std::string bytes)
        : bytes_(std::move(bytes)), arena_(properties::LoadArena::create()) {}
    std::string_view bytes() const { return bytes_; }

    void read_into(std::vector<properties::PropertyPtr>& properties, std::uint32_t place) override {
        read_ = &properties;
        // The tag was accepted when the set was made: it reads the same again.
        const bool read = scan_start_tag(bytes_, place, *this);
        static_cast<void>(read);
        read_ = nullptr;
    }

private:
    ~LoadedFile() override { arena_->release(); }

    void element_start(std::string_view, const std::vector<ScannedAttribute>& attributes) override {
        read_->reserve(attributes.size());
        if (names_.size() < attributes.size()) names_.resize(attributes.size(), nullptr);
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            std::string value;
            append_document_text(value, attributes[i].value);
            read_->push_back(std::allocate_shared<properties::Property>(
                properties::LoadAllocator<properties::Property>(arena_),
                properties::SharedName{shared_name(i, attributes[i].name)}, std::move(value)));
        }
    }
    void element_end() override {}

    // Sibling elements mostly repeat their attribute names in the same places: the name
    // in that place last time is tried first.
    const std::string* shared_name(std::size_t place, std::string_view raw) {
        const std::string*& last = names_[place];
        if (last && is_ascii(raw) && *last == raw) return last;
        std::string name;
        append_document_text(name, raw);
        last = &properties::shared_property_name(name);
        return last;
    }

    std::string bytes_;
    // Sets read one at a time (under the sets' lock): the arena and the names need no
    // lock of their own.
    properties::LoadArena* arena_;
    std::vector<const std::string*> names_;
    std::vector<properties::PropertyPtr>* read_ = nullptr;
};

}  // namespace

// The sets of a scanned file, made in file order with the paths the document reader gives.
class FwPropertyManager::SetBuilder : public PropertyFileEvents {
public:
    SetBuilder(FwPropertyManager& manager, LoadedFile* file)
        : manager_(manager),
          file_(file),
          arena_(properties::LoadArena::create()),
          hint_(manager.loaded_sets_end()),
          announced_(manager.has_listeners()) {}
    ~SetBuilder() override { arena_->release(); }
    SetBuilder(const SetBuilder&) = delete;
    SetBuilder& operator=(const SetBuilder&) = delete;

    void element_start(std::string_view name, const std::vector<ScannedAttribute>& attributes) override {
        const std::uint64_t parent = open_.empty() ? 0 : open_.back().serial;
        open_.push_back({path_.size(), ++serial_});
        if (!path_.empty()) path_ += '/';
        append_document_text(path_, name);
        if (!path_.empty() && path_.back() == '.') path_ += kolta::format_index(++counter(parent, name));
        if (!attributes.empty()) add_set(name);
    }

    void element_end() override {
        path_.resize(open_.back().prefix);
        open_.pop_back();
    }

    // Tells the listeners, once the whole file is read.
    void announce() {
        for (properties::Properties* set : entered_) manager_.announce_loaded_set(set);
    }

private:
    // The name lies in the file's bytes: its place is where the set's properties are read.
    void add_set(std::string_view name) {
        const auto place = static_cast<std::uint32_t>(name.data() - file_->bytes().data());
        properties::Properties* set = manager_.enter_loaded_set(path_, hint_, [&](const std::string* key) {
            return std::allocate_shared<properties::Properties>(
                properties::LoadAllocator<properties::Properties>(arena_), key, file_, place,
                numbers_.next());
        });
        if (set && announced_) entered_.push_back(set);
    }

    // The counter of the path's repeated element; siblings mostly follow each other.
    // The same element name under the same open parent has the same path: only then is
    // the last counter taken without a look-up.
    int& counter(std::uint64_t parent, std::string_view name) {
        if (!last_counter_ || last_parent_ != parent || last_name_ != name) {
            last_counter_ = &counters_.try_emplace(path_, 0).first->second;
            last_parent_ = parent;
            last_name_ = name;
        }
        return *last_counter_;
    }

    FwPropertyManager& manager_;
    LoadedFile* file_;
    properties::LoadArena* arena_;
    properties::CreationNumbers numbers_;
    SetMap::iterator hint_;
    // Sets are listed for the announcement only when someone listens.
    bool announced_;
    std::string path_;
    // The open elements: the length of the path before each, and a serial number that
    // tells one element from another of the same path.
    struct Open {
        std::size_t prefix;
        std::uint64_t serial;
    };
    std::vector<Open> open_;
    std::uint64_t serial_ = 0;
    std::unordered_map<std::string, int> counters_;
    int* last_counter_ = nullptr;
    std::uint64_t last_parent_ = 0;
    std::string_view last_name_;
    std::vector<properties::Properties*> entered_;
};

bool FwPropertyManager::read_streamed(std::string bytes) {
    // Sets find their properties by 32-bit places.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    struct Hold {
        LoadedFile* file;
        ~Hold() { file->release(); }
    } hold{new LoadedFile(std::move(bytes))};
    SetBuilder builder(*this, hold.file);
    if (!scan_property_file(hold.file->bytes(), builder)) {
        drop_sets();
        return false;
    }
    builder.announce();
    return true;
}

void FwPropertyManager::load_file(const char* file_name) {
    // Overlays are merged into a document; other files are read straight into sets unless
    // they need the full parser.
    if (!xml::PugiXmlNodeReader::has_overlays(file_name)) {
        std::optional<std::string> bytes = kolta::data_files().read(file_name);
        if (!bytes || read_streamed(std::move(*bytes))) return;
    }
    read_document(file_name);
}

void FwPropertyManager::read_document(const char* file_name) {
    xml::PugiXmlNodeReader reader(file_name);
    // A document merged from overlays is read as its text, the way the plain files are:
    // walking its elements into sets costs several times the merge itself.
    if (xml::PugiXmlNodeReader::has_overlays(file_name)) {
        struct Text final : pugi::xml_writer {
            void write(const void* data, std::size_t size) override {
                bytes.append(static_cast<const char*>(data), size);
            }
            std::string bytes;
        } text;
        reader.document().save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        if (read_streamed(std::move(text.bytes))) return;
    }
    std::map<std::string, int> counters;
    // Depth first in document order, without recursion: a deep file cannot exhaust the
    // stack. One path is built in place; each pending element keeps the length of its
    // parent's path, so no element copies a prefix.
    struct Pending {
        pugi::xml_node node;
        std::size_t prefix_length;
    };
    std::vector<Pending> pending;
    std::string path;
    const auto push_children = [&](pugi::xml_node parent, std::size_t prefix_length) {
        for (pugi::xml_node child = parent.last_child(); child; child = child.previous_sibling()) {
            if (child.type() == pugi::node_element) pending.push_back({child, prefix_length});
        }
    };
    push_children(reader.document(), 0);
    while (!pending.empty()) {
        const Pending current = pending.back();
        pending.pop_back();
        path.resize(current.prefix_length);
        if (!path.empty()) path += "/";
        path += from_document(current.node.name());
        if (!path.empty() && path.back() == '.') path += kolta::format_index(++counters[path]);
        if (current.node.first_attribute() && !properties(path)) {
            auto set = std::make_shared<properties::Properties>(path);
            add_properties(set);
            for (pugi::xml_attribute attribute : current.node.attributes()) {
                set->add_property(std::make_shared<properties::Property>(
                    from_document(attribute.name()), from_document(attribute.value())));
            }
        }
        push_children(current.node, path.size());
    }
}

std::string property_file_text(const properties::PropertyManager& manager) {
    pugi::xml_document document;
    for (const auto& [path, set] : manager.all_properties()) {
        if (set->is_transient() || set->property_order().empty()) continue;
        pugi::xml_node element = element_for(document, path);
        if (!element) continue;
        for (const properties::PropertyPtr& property : set->property_order()) {
            if (property->is_transient() || property->inherits_saved_value()) continue;
            element.append_attribute(to_document(property->name()).c_str())
                .set_value(to_document(property->value()).c_str());
        }
    }
    std::string out = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n\n";
    write_elements(out, document);
    return out;
}

void FwPropertyManager::save_file(const char* file_name) {
    namespace fs = std::filesystem;
    const std::string path = platform::to_slashes(file_name);
    const std::string temporary = path + ".tmp";
    const std::string backup = path + ".bak";
    std::error_code error;
    if (fs::exists(path, error)) {
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
    }
    fs::remove(temporary, error);
    const std::string folder = Fw::PathDirectory(path, false);
    if (!folder.empty()) Fw::MakeDirectories(folder);

    const std::string text = property_file_text(*this);

    // The last good copy is never deleted, and the file is never missing: the old file
    // becomes the backup under a second name (a copy where links cannot be made), then
    // the complete temporary file replaces it in one rename. A kill at any step leaves
    // the old or the new file.
    bool saved = false;
    try {
        if (write_bytes(temporary, text)) {
            bool backed_up = true;
            if (fs::exists(path, error)) {
                fs::remove(backup, error);
                error.clear();
                fs::create_hard_link(path, backup, error);
                if (error) {
                    error.clear();
                    fs::copy_file(path, backup, fs::copy_options::overwrite_existing, error);
                }
                backed_up = !error;
            }
            if (backed_up) {
                fs::rename(temporary, path, error);
                saved = !error;
            }
        }
    } catch (...) {
        saved = false;
    }
    if (!saved) {
        fs::remove(temporary, error);
        report_save_failure(file_name);
    }
}

}  // namespace kolta::fw
