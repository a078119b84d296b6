#pragma once
// What the core library needs of the framework's resource manager, which lives above
// it: the entries of its image, sound and font tables, and the counted unload of a
// group. The application registers its manager at start-up; until then there is none.
#include <functional>
#include <string>

namespace Fw {

class ResourceGroupSource {
public:
    // Group name and from-program flag (path "!program") of one table entry.
    using EntryVisitor = std::function<void(const std::string& group, bool from_program)>;

    virtual ~ResourceGroupSource() = default;
    // Every entry of the image, sound and font tables.
    virtual void VisitEntries(const EntryVisitor& visit) const = 0;
    virtual void UnloadGroup(const std::string& group) = 0;
};

// Registers the manager (not owned); nullptr removes it.
void SetResourceGroupSource(ResourceGroupSource* source);
ResourceGroupSource* GetResourceGroupSource();

// Entries whose group equals the name exactly and that are not from the program: the
// total of a group's load progress. The manager's GetNumResources answers with it.
int CountGroupResources(const ResourceGroupSource& source, const std::string& group);

}  // namespace Fw

namespace kolta::fw {

// Passes the group to the registered manager's UnloadGroup; the base screen's
// destructor calls it. Nothing happens without a manager.
void unload_resource_group(const std::string& group);

}  // namespace kolta::fw
