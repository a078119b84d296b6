#include "platform/named_blocks.h"

#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
};

std::mutex& table_lock() {
    static std::mutex lock;
    return lock;
}

// Never destroyed: blocks may be read by static destructors of other modules.
std::map<std::string, Block>& table() {
    static auto* blocks = new std::map<std::string, Block>;
    return *blocks;
}

}  // namespace

void* named_block(const std::string& name, std::size_t size) {
    std::lock_guard<std::mutex> guard(table_lock());
    auto [it, created] = table().try_emplace(name);
    Block& block = it->second;
    if (created) {
        block.bytes = std::make_unique<unsigned char[]>(size ? size : 1);
        block.size = size;
    }
    return size <= block.size ? block.bytes.get() : nullptr;
}

int current_process_id() { return static_cast<int>(::getpid()); }

}  // namespace platform
