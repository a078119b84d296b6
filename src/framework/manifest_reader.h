#pragma once
// Reads a resource manifest one item at a time (start tag with attributes, end tag,
// text; other items pass as instructions), with the line number of the item and the
// reader's error text. It has the shape of the framework's streaming XML reader and
// gives way to it once that reader is in the library; until then pugixml parses the
// file whole and the items are handed out in document order.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Fw {

struct ManifestItem {
    enum Kind { NONE, START, END, TEXT, INSTRUCTION };
    Kind kind = NONE;
    std::wstring value;  // tag name or text
    std::map<std::wstring, std::wstring> attributes;
    int line = 0;
};

class ManifestReader {
public:
    ManifestReader();
    ~ManifestReader();

    // Reads the file through the data-file source (paks first, then the disk).
    bool Open(const std::string& file_name);
    // False at the end of the input or on an error (then Failed tells which).
    bool ReadNext(ManifestItem& item);
    bool Failed() const { return failed_; }
    const std::wstring& ErrorText() const { return error_text_; }
    int LineNumber() const { return line_; }
    const std::string& FileName() const { return file_name_; }

private:
    std::string file_name_;
    std::wstring error_text_;
    bool failed_ = false;
    int line_ = 0;
    std::vector<ManifestItem> items_;
    std::size_t next_ = 0;
    // Where the input stopped being readable; reported once the items before it are read.
    int error_line_ = 0;
    bool error_pending_ = false;
};

}  // namespace Fw
