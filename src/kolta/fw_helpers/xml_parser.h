#pragma once
// The framework's streaming XML reader: start tags with their attributes, end tags,
// runs of text and processing instructions, one item at a time. It is a small,
// forgiving reader of its own grammar (no document type, no CDATA, no character
// references, a fixed set of entities) that resource manifests, layouts and the
// configuration files rely on. Files come through kolta::data_files(), so packed and
// loose data read the same.
//
// It lives with the core library because the core's node readers and configuration
// files are built on it, and the core may not reach up into the framework.
#include <cstddef>
#include <map>
#include <string>

namespace Fw {

struct XMLItem {
    enum Kind { None, StartTag, EndTag, Text, Instruction, Comment };

    Kind kind = None;
    // The reader's section when the item began: without its own name for a start tag,
    // with it for an end tag.
    std::wstring section;
    // Tag name, text, or an instruction's target.
    std::wstring value;
    // The rest of an instruction after its target, from the first blank on.
    std::wstring instruction;
    // A repeated name keeps the last value.
    std::map<std::wstring, std::wstring> attributes;
};

class XMLParser {
public:
    enum class Decoder { OneByte, Utf8, Utf16 };

    XMLParser();
    virtual ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Opens the file and chooses the decoder from its byte-order mark. On failure the
    // error text is "Unable to open file " and the name.
    [[nodiscard]] bool Open(const std::string& file_name);
    // Reads from bytes already in memory, with the same decoder choice as Open; the
    // file name is only remembered.
    [[nodiscard]] bool OpenBytes(const std::string& bytes, const std::string& file_name = std::string());
    // The next item; false at the end of the input or on an error (see Failed).
    bool ReadNext(XMLItem& item);

    bool Failed() const { return failed_; }
    const std::wstring& ErrorText() const { return error_text_; }
    int LineNumber() const { return line_number_; }
    const std::string& FileName() const { return file_name_; }
    Decoder GetDecoder() const { return decoder_; }

private:
    bool next_char(wchar_t& c);
    bool decode(wchar_t& c);
    bool decode_utf8(wchar_t& c);
    bool decode_utf16(wchar_t& c);
    bool read_byte(unsigned char& b);
    void error(const wchar_t* text);
    void error(const std::wstring& text);

    std::string file_name_;
    std::wstring error_text_;
    int line_number_ = 0;
    bool failed_ = false;
    // The whole input; read only forwards.
    std::string bytes_;
    std::size_t position_ = 0;
    bool open_ = false;
    std::wstring pushed_back_;
    std::wstring section_;
    Decoder decoder_ = Decoder::Utf8;
    bool first_character_ = false;
    bool byte_swapped_ = false;
    bool decoder_error_ = false;
};

// Replaces the entities lt, amp, gt, quot, apos, nbsp (a plain blank) and cr (a line
// feed); any other name between "&" and ";" gives "&" alone; an "&" without a ";"
// after it stays.
std::wstring DecodeEntities(const std::wstring& text);

}  // namespace Fw
