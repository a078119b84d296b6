#pragma once
// The folders every file of the program is placed relative to (the program's folder, the
// user's application-data folder and the per-user product folder below it), per-user file
// paths, language-specific resource paths and the language id.
#include <string>

#include "resources/resource.h"

namespace kolta::fw {

// Computes the three folders on the first call only; later calls change nothing.
void init_paths();
// Stores the product-folder postfix ("company/product/publisher"), then init_paths.
void set_path_postfix(const std::string& postfix);
// The product folder (or, before a postfix existed, the program's folder) and name.
std::string user_file_path(const std::string& name);
// "data/<language>" and, lower-cased, what follows the path's "data".
std::string resource_local_path(const std::string& path);
const std::string& process_folder();
const std::string& user_folder();
const std::string& product_folder();

// The language id from "language_id.xml" ("en" when it has none, and the file is written).
std::string language_id();
void set_language_id(const std::string& id);

// The skin's process-wide language text.
const std::string& current_language();
void set_current_language(const std::string& language);

// Rewrites "data/" paths into the first language folder that exists.
class PathLocalizer : public resources::PathLocalizer {
public:
    explicit PathLocalizer(const std::string& language);
    std::string localize(const std::string& path) override;
    const std::string& localised_folder() const { return folder_; }

private:
    std::string language_;
    std::string folder_;
};

// Forgets the folders and the cached language id (tests only).
void reset_paths_for_tests();

}  // namespace kolta::fw
