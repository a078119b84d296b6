#include "kolta/type_and_value.h"

#include <cstring>
#include <sstream>

#include "platform/crash/memory_probe.h"
#include "platform/text.h"

namespace kolta {

struct TypeAndValue::Impl {
    const SymbolSource* source = nullptr;
    SymbolRecord symbol;
    std::string display;
    std::string type_name;
    std::string shown_type_name;
    std::string symbol_name;
    int pointer_depth = 0;
    std::uintptr_t address = 0;
    int basic = 0;
    std::vector<std::string> values;

    bool produce(int level, std::uintptr_t at);
    bool produce_basic(std::uintptr_t at);
    bool produce_named(std::uintptr_t at);
};

namespace {

constexpr const char* kStringType = "_STL::basic_string<char,_STL::char_traits<char>,_STL::allocator<char> >";

template <class T>
bool read(std::uintptr_t at, T& out) {
    return platform::read_own_memory(reinterpret_cast<const void*>(at), &out, sizeof out);
}

// A zero-terminated text of Unit-sized characters, read piece by piece.
template <class Unit>
bool read_text(std::uintptr_t at, std::basic_string<Unit>& out) {
    constexpr std::size_t kLimit = 1 << 16;
    out.clear();
    for (std::size_t i = 0; i < kLimit; ++i) {
        Unit unit{};
        if (!read(at + i * sizeof(Unit), unit)) return false;
        if (unit == 0) return true;
        out.push_back(unit);
    }
    return true;
}

std::string pointer_text(std::uintptr_t value) {
    if (value == 0) return "0x00000000";
    char text[32];
    std::snprintf(text, sizeof text, "%08llX", static_cast<unsigned long long>(value));
    return text;
}

std::string float_text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

const char* basic_type_name(int code) {
    switch (code) {
        case btNoType: return "no_type";
        case btVoid: return "void";
        case btChar: return "char";
        case btWChar: return "WCHAR";
        case btInt: return "int";
        case btUInt: return "UINT";
        case btFloat: return "float";
        case btBCD: return "BCD";
        case btBool: return "bool";
        case btLong: return "long";
        case btULong: return "ULONG";
        case btCurrency: return "currency";
        case btDate: return "date";
        case btVariant: return "variant";
        case btComplex: return "complex";
        case btBit: return "bit";
        case btBSTR: return "BSTR";
        case btHresult: return "HRESULT";
        default: return "unknown_type";
    }
}

bool TypeAndValue::Impl::produce(int level, std::uintptr_t at) {
    if (level == 1 && (basic == btChar || basic == btWChar)) {
        std::uintptr_t text_at = 0;
        if (!read(at, text_at) || text_at == 0) {
            values.push_back("<bad ptr>");
            return true;
        }
        if (basic == btChar) {
            std::string text;
            values.push_back(read_text(text_at, text) ? "\"" + text + "\"" : "<bad string>");
        } else {
            std::u16string units;
            if (!read_text(text_at, units)) {
                values.push_back("<bad string>");
            } else {
                std::wstring wide(units.begin(), units.end());
                values.push_back("\"" + platform::wide_to_ansi(wide) + "\"");
            }
        }
        return true;
    }
    if (level >= 1) {
        std::uintptr_t pointer = 0;
        if (!read(at, pointer)) {
            values.push_back("<bad ptr>");
            return true;
        }
        values.push_back(pointer_text(pointer));
        produce(level - 1, pointer);
        return true;
    }
    return basic != 0 ? produce_basic(at) : produce_named(at);
}

bool TypeAndValue::Impl::produce_basic(std::uintptr_t at) {
    std::string text;
    switch (basic) {
        case btChar: {
            char c = 0;
            text = read(at, c) ? std::string("'") + c + "'" : "<bad ptr>";
            break;
        }
        case btWChar: {
            std::uint16_t unit = 0;
            text = read(at, unit) ? std::to_string(unit) : "<bad ptr>";
            break;
        }
        case btInt: case btLong: case btHresult: {
            std::int32_t value = 0;
            text = read(at, value) ? std::to_string(value) : "<bad ptr>";
            break;
        }
        case btUInt: case btULong: {
            std::uint32_t value = 0;
            text = read(at, value) ? std::to_string(value) : "<bad ptr>";
            break;
        }
        case btFloat: {
            float value = 0;
            text = read(at, value) ? float_text(value) : "<bad ptr>";
            break;
        }
        case btBool: {
            std::uint8_t value = 0;
            text = read(at, value) ? (value != 0 ? "true" : "false") : "<bad ptr>";
            break;
        }
        default: {
            std::uint32_t probe = 0;
            if (!read(at, probe)) text = "<bad ptr>";
            break;
        }
    }
    if (text.empty()) return false;
    values.push_back(text);
    return true;
}

bool TypeAndValue::Impl::produce_named(std::uintptr_t at) {
    if (type_name == kStringType) {
        std::uintptr_t text_at = 0;
        std::string text;
        values.push_back(read(at, text_at) && read_text(text_at, text) ? "\"" + text + "\"" : "<bad ptr>");
        return true;
    }
    const bool float_triple = type_name == "kolta::math::Vector3<float>" || type_name == "kolta::math::Point3<float>";
    const bool int_triple = type_name == "kolta::math::Vector3<int>" || type_name == "kolta::math::Point3<int>";
    if (!float_triple && !int_triple) return false;
    std::uint32_t raw[3];
    if (!read(at, raw)) {
        values.push_back("<bad ptr>");
        return true;
    }
    std::string text = "{";
    for (int i = 0; i < 3; ++i) {
        if (i > 0) text += ", ";
        if (float_triple) {
            float f;
            std::memcpy(&f, &raw[i], sizeof f);
            text += float_text(f);
        } else {
            text += std::to_string(static_cast<std::int32_t>(raw[i]));
        }
    }
    values.push_back(text + "}");
    return true;
}

TypeAndValue::TypeAndValue(const SymbolSource& source, const SymbolRecord& symbol, std::uintptr_t value_address,
                           const std::map<std::string, std::string>* short_names)
    : impl_(std::make_shared<Impl>()) {
    Impl& d = *impl_;
    d.source = &source;
    d.symbol = symbol;
    d.address = value_address;
    auto name_of = [&](std::uint32_t type) -> std::string {
        const int tag = source.tag(type);
        if (tag == SymTagUDT) return platform::wide_to_ansi(source.type_name(type));
        if (tag == SymTagBaseType) return basic_type_name(source.basic_type(type));
        return {};
    };
    const int tag = source.tag(symbol.type_index);
    std::uint32_t final_type = symbol.type_index;
    if (tag == SymTagUDT || tag == SymTagBaseType) {
        d.type_name = name_of(final_type);
    } else if (tag == SymTagPointerType) {
        // A self-referring pointer chain from a damaged source must not loop for ever.
        while (source.tag(final_type) == SymTagPointerType && d.pointer_depth < 64) {
            final_type = source.pointed_type(final_type);
            ++d.pointer_depth;
        }
        d.type_name = name_of(final_type);
    } else {
        return;
    }
    d.symbol_name = symbol.name;
    d.shown_type_name = d.type_name;
    if (short_names) {
        auto it = short_names->find(d.type_name);
        if (it != short_names->end()) d.shown_type_name = it->second;
    }
    d.display = d.shown_type_name + std::string(static_cast<std::size_t>(d.pointer_depth), '*') + " " + d.symbol_name;
    d.basic = source.tag(final_type) == SymTagBaseType ? source.basic_type(final_type) : 0;
    d.produce(d.pointer_depth, value_address);
}

const std::string& TypeAndValue::display() const { return impl_->display; }
const std::vector<std::string>& TypeAndValue::values() const { return impl_->values; }

}  // namespace kolta
