#pragma once
// The font-descriptor language: a text file of ";"-separated commands, each a tree of
// items (single items and parenthesised lists), with named values (defines). The
// parser hands every command to its subclass's ExecuteCommand.
//
// Wide strings hold UTF-16 code units, one per wchar_t.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Fw {

class DataElement {
public:
    explicit DataElement(bool is_list) : is_list(is_list) {}
    virtual ~DataElement() = default;
    virtual DataElement* Clone() const = 0;

    const bool is_list;
};

class SingleDataElementW : public DataElement {
public:
    SingleDataElementW() : DataElement(false) {}
    explicit SingleDataElementW(std::wstring text) : DataElement(false), text(std::move(text)) {}
    DataElement* Clone() const override { return new SingleDataElementW(text); }

    // Exactly as tokenized, quote characters included.
    std::wstring text;
};

class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);
    ~ListDataElement() override;
    DataElement* Clone() const override { return new ListDataElement(*this); }

    void Clear();
    // Takes ownership.
    void Append(DataElement* element) { elements.push_back(element); }

    std::vector<DataElement*> elements;  // owned
};

class DescParserW {
public:
    DescParserW() = default;
    DescParserW(const DescParserW&) = delete;
    DescParserW& operator=(const DescParserW&) = delete;
    virtual ~DescParserW();

    // Reads and executes a whole descriptor (through the data-file source); false when
    // it cannot be opened (silently) or a command fails.
    [[nodiscard]] bool ReadDescriptorFile(const std::string& path);
    // Tokenizes one command and executes it.
    bool ParseCommand(const std::wstring& text);
    // Appends the items of text, from *position (0 when null), to list.
    bool TokenizeToList(const std::wstring& text, ListDataElement& list, bool expect_list_end,
                        int* position);

    // The base stores the text as the last error and returns false.
    virtual bool ReportError(const std::wstring& text);
    // The element defined under the upper-cased name, or null.
    virtual DataElement* LookupDefine(const std::wstring& name);
    // The first item of the list is the command name, the others its parameters.
    virtual bool ExecuteCommand(const ListDataElement& command) = 0;

    static std::wstring StripQuotes(const std::wstring& text);
    bool ResolveValues(const ListDataElement* source, ListDataElement* result);
    static std::wstring ElementToText(const DataElement* element);
    bool ElementToString(const DataElement* element, std::wstring* out);
    bool ElementToList(const DataElement* element, ListDataElement* out);

    // The framework's conversions of items into vectors.
    bool ElementToStrings(const DataElement* element, std::vector<std::wstring>& out);
    bool ElementToInts(const DataElement* element, std::vector<int>& out);
    bool ElementToDoubles(const DataElement* element, std::vector<double>& out);

    // Descriptor value conversions of a command argument (desc_conversions.cpp).
    static bool IsImmediateValue(const std::wstring& text);
    bool ToTextList(const DataElement* element, std::vector<std::wstring>& out);
    bool ToIntList(const DataElement* element, std::vector<int>& out);
    bool ToRealList(const DataElement* element, std::vector<double>& out);

    const std::wstring& last_error() const { return last_error_; }
    int current_line() const { return current_line_; }
    const std::wstring& current_command() const { return current_command_; }

    // Stores a define (owned) under the already upper-cased name, replacing an older one.
    void SetDefine(const std::wstring& name, DataElement* value);
    void RemoveDefine(const std::wstring& name);
    // Counts the changes of the defines: a value worked out from them stays good while it holds.
    std::uint64_t defines_version() const { return defines_version_; }

protected:
    std::wstring last_error_;
    int current_line_ = 0;
    std::wstring current_command_;
    std::map<std::wstring, DataElement*> defines_;  // values owned

private:
    std::uint64_t defines_version_ = 0;
    bool ReadCommands(const std::wstring& text);
    bool ElementTexts(const ListDataElement& list, std::vector<std::wstring>& out);
};

// True when the first code unit is a decimal digit, "-", "+", an apostrophe or a
// double quote.
bool IsLiteral(const std::wstring& text);
// An optional leading "-", decimal digits, or hexadecimal after "0x"; false (and 0)
// for anything else, the empty text included.
bool WideTextToInt(const std::wstring& text, int& value);
// An optional leading "-", decimal digits, optionally "." and more digits.
bool WideTextToDouble(const std::wstring& text, double& value);
// Every code unit through the C locale's upper-case mapping.
std::wstring UpperCaseWide(const std::wstring& text);

}  // namespace Fw
