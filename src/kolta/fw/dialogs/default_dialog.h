#pragma once
// Design mode: a dialog whose database has no node at its path yet is made from the
// template under "root/common/default_dialog", the common template into the dialog's
// database and the language template into the language database. Main thread only.
#include <set>
#include <string>

namespace kolta::fw_game::gui {

inline constexpr const char* kDefaultDialogPath = "root/common/default_dialog";

// Copies every node of the source database at the template path or below it, with its
// values, to the destination path followed by the rest of the node's path in the
// destination database, skipping the source paths already in copied and adding the ones
// it copies. A missing database copies nothing.
void copy_default_dialog(const std::string& template_path, const std::string& source_id,
                         const std::string& destination_path, const std::string& destination_id,
                         std::set<std::string>& copied);
void make_from_default_dialog(const std::string& path, const std::string& manager_id);

}  // namespace kolta::fw_game::gui
