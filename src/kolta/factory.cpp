#include "kolta/factory.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace kolta {

namespace {

// The bucket index of a name: h = 5 * h + c over its bytes as signed characters.
struct NameHash {
    std::size_t operator()(const std::string& name) const noexcept {
        std::uint32_t h = 0;
        for (char c : name) h = 5 * h + static_cast<std::uint32_t>(static_cast<signed char>(c));
        return h;
    }
};

using FactoryTable = std::unordered_map<std::string, AbstractFactory*, NameHash>;

// Created on first use, so that factories constructed during static initialisation in
// any order find it; destroyed after the last of them.
FactoryTable& table() {
    static FactoryTable* instance = [] {
        auto* t = new FactoryTable();
        t->rehash(8);
        return t;
    }();
    return *instance;
}

std::unordered_map<std::type_index, std::string>& class_names() {
    static auto* names = new std::unordered_map<std::type_index, std::string>();
    return *names;
}

// Rewrites every occurrence of from by to; true when one was found.
bool rewrite(std::string& text, const char* from, const char* to) {
    const std::size_t from_length = std::strlen(from);
    const std::size_t to_length = std::strlen(to);
    bool changed = false;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from_length, to);
        at += to_length;
        changed = true;
    }
    return changed;
}

AbstractFactory* lookup(const std::string& name) {
    FactoryTable& t = table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

}  // namespace

AbstractFactory::~AbstractFactory() {
    if (name_.empty()) return;
    FactoryTable& t = table();
    auto it = t.find(name_);
    if (it == t.end()) return;
    if (it->second == this) {
        if (next_) {
            it->second = next_;
        } else {
            t.erase(it);
        }
        return;
    }
    // Destroyed out of order: unlink from the chain.
    for (AbstractFactory* f = it->second; f; f = f->next_) {
        if (f->next_ == this) {
            f->next_ = next_;
            break;
        }
    }
}

void* AbstractFactory::copy_obj(const void*) {
    throw_factory_exception("uninitialized_copy is not supported by this factory");
}

void AbstractFactory::register_name(const std::string& name) {
    name_ = name;
    if (name_.empty()) return;
    FactoryTable& t = table();
    auto [it, inserted] = t.try_emplace(name_, this);
    if (inserted) {
        next_ = nullptr;
    } else {
        next_ = it->second;
        it->second = this;
    }
}

AbstractFactory* AbstractFactory::find(const std::string& name) {
    if (AbstractFactory* found = lookup(name)) return found;
    std::string rewritten = name;
    bool changed = false;
    changed |= rewrite(rewritten, "windows::", "win::");
    changed |= rewrite(rewritten, "graphics::", "g::");
    changed |= rewrite(rewritten, "mathematics::", "math::");
    changed |= rewrite(rewritten, "scene_graph::", "sg::");
    changed |= rewrite(rewritten, "direct3d::", "d3d::");
    return changed ? lookup(rewritten) : nullptr;
}

AbstractFactory* AbstractFactory::find(const char* name) {
    return find(std::string(name ? name : ""));
}

FactoryExc::FactoryExc(std::string name, int code) : factory_name(std::move(name)), code(code) {
    char text[message_size];
    std::snprintf(text, sizeof text, "Factory<%s> not found", factory_name.c_str());
    set_message(text);
}

void FactoryExc::describe(char* buffer) const noexcept {
    std::snprintf(buffer, message_size, "Factory<%s> not found", factory_name.c_str());
}

void throw_factory_exception(const std::string& name) {
    throw_reported(SourceLocation{"AbstractFactory", 0, "kolta::throw_factory_exception"},
                   FactoryExc(name, 0));
}

void throw_factory_exception(const char* name) { throw_factory_exception(std::string(name ? name : "")); }

const char* saved_class_name(const std::type_info& type) {
    auto& names = class_names();
    auto it = names.find(std::type_index(type));
    return it == names.end() ? "" : it->second.c_str();
}

void set_saved_class_name(const std::type_info& type, const char* name) {
    class_names()[std::type_index(type)] = name ? name : "";
}

}  // namespace kolta
