#pragma once
// The description of one stack-frame parameter for the call-stack writer: a display name
// (type, a star per pointer level, a blank, the name) and value texts read from memory
// with every read guarded, so that describing a damaged stack never faults.
//
// Symbols and types come from a SymbolSource. The shipped source knows function names
// only (no parameters); other sources give the tags, type names, pointer levels and
// basic types of their symbols.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kolta {

// Symbol tags and basic-type codes, as the debug-help library numbers them.
enum SymbolTag { SymTagUDT = 11, SymTagPointerType = 14, SymTagBaseType = 16 };
enum BasicType {
    btNoType = 0, btVoid = 1, btChar = 2, btWChar = 3, btInt = 6, btUInt = 7, btFloat = 8, btBCD = 9,
    btBool = 10, btLong = 13, btULong = 14, btCurrency = 25, btDate = 26, btVariant = 27, btComplex = 28,
    btBit = 29, btBSTR = 30, btHresult = 31
};

struct SymbolRecord {
    std::string name;
    std::uint32_t type_index = 0;
    std::uint64_t module_base = 0;
    std::int64_t offset = 0;  // from the frame base
    bool is_parameter = true;
};

class SymbolSource {
public:
    virtual ~SymbolSource() = default;
    // The parameters of the function that holds the instruction address.
    virtual std::vector<SymbolRecord> parameters(std::uintptr_t instruction) const { return {}; }
    virtual int tag(std::uint32_t type_index) const { return 0; }
    // The type a pointer type points to.
    virtual std::uint32_t pointed_type(std::uint32_t type_index) const { return 0; }
    virtual int basic_type(std::uint32_t type_index) const { return 0; }
    // A user-defined type's name (wide, as the library gives it).
    virtual std::wstring type_name(std::uint32_t type_index) const { return {}; }
};

// The name of a basic-type code ("unknown_type" for codes without one).
const char* basic_type_name(int code);

class TypeAndValue {
public:
    TypeAndValue(const SymbolSource& source, const SymbolRecord& symbol, std::uintptr_t value_address,
                 const std::map<std::string, std::string>* short_names);

    const std::string& display() const;
    const std::vector<std::string>& values() const;

private:
    struct Impl;
    // Copies share one description.
    std::shared_ptr<Impl> impl_;
};

}  // namespace kolta
