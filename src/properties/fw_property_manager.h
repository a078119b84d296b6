#pragma once
// The property manager of every database of the game: its file is XML. Each element
// with attributes is a set at the element's path, each attribute a property; a
// repeated element whose name ends in "." is addressed by its five-digit index
// ("root/shop/item.00002"). Saving writes UTF-8 with a byte-order mark through a
// ".tmp" file and keeps the previous file as ".bak".
#include <functional>
#include <string>
#include <string_view>

#include "properties/property_manager.h"

namespace kolta::fw {

class FwPropertyManager : public properties::PropertyManager {
public:
    FwPropertyManager() = default;
    ~FwPropertyManager() override;

    // How a failed save is reported to the user; by default the text goes to the log.
    // The application installs its message box ("Error", information icon).
    using SaveFailureReport = std::function<void(const std::string& text)>;
    static void set_save_failure_report(SaveFailureReport report);

protected:
    // A missing file leaves the database empty; a malformed one throws the reader's
    // "Error loading ..." error.
    void load_file(const char* file_name) override;
    // Never throws for a failed write: the ".tmp" goes, the file and its ".bak" stay as
    // they are and "Properties was not saved: " with the file name is reported.
    void save_file(const char* file_name) override;

private:
    class SetBuilder;
    // Reads the file's bytes straight into sets, which keep them to read their properties
    // at their first use; false, with no set left, when the bytes need the full XML parser.
    bool read_streamed(std::string bytes);
    void read_document(const char* file_name);
};

// The bytes a save writes for the manager's database (the save filter applied).
std::string property_file_text(const properties::PropertyManager& manager);

}  // namespace kolta::fw
