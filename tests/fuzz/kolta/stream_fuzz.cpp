// Reads arbitrary bytes as a stream of values, objects, data blocks and counted, shared
// and weak pointers. Objects that a damaged file leaves unowned are freed at the end of
// each input, so that only real faults show.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kolta/allocator.h"
#include "kolta/factory.h"
#include "kolta/io/io_log.h"
#include "kolta/io/object.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

using namespace kolta::io;

namespace {

std::set<Object*>& arena() {
    static std::set<Object*> objects;
    return objects;
}

class Tracked : public Object {
public:
    Tracked() { arena().insert(this); }
    ~Tracked() override { arena().erase(this); }
};

class FuzzLeaf : public Tracked {
public:
    void save(OStream& s) const override {
        s << std::uint32_t{1} << value;
        write_string(s, text);
        write_wstring(s, wide);
    }
    void load(IStream& s) override {
        std::uint32_t version = 0;
        s >> version >> value;
        read_string(s, text);
        read_wstring(s, wide);
    }
    std::uint32_t value = 0;
    std::string text;
    std::wstring wide;
};

// Children are not owned: the arena frees everything.
class FuzzNode : public Tracked {
public:
    void save(OStream& s) const override {}
    void load(IStream& s) override {
        std::uint32_t version = 0, count = 0;
        s >> version >> count;
        for (std::uint32_t i = 0; i < count && i < 4 && s.ok(); ++i) children.push_back(s.read_object());
    }
    std::vector<Object*> children;
};

void discard(IoLogKind, const std::string&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kolta::Factory<FuzzLeaf, 2> leaf_factory("class kolta::fuzz::Leaf");
    static kolta::Factory<FuzzNode, 2> node_factory("class kolta::fuzz::Node");
    set_io_log_sink(&discard);

    std::set<void*> blocks;
    {
        std::vector<kolta::Ptr<FuzzLeaf>> counted;
        std::vector<std::shared_ptr<FuzzNode>> shared;
        std::vector<std::weak_ptr<FuzzLeaf>> weak;
        std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
        IStream in(&buffer);
        in.read_header();
        for (int i = 0; i < 64 && in.ok(); ++i) {
            std::uint8_t op = 0;
            read_byte(in, op);
            switch (op % 8) {
                case 0:
                    in.read_object();
                    break;
                case 1:
                    counted.emplace_back();
                    in >> counted.back();
                    break;
                case 2:
                    shared.emplace_back();
                    in >> shared.back();
                    break;
                case 3:
                    weak.emplace_back();
                    in >> weak.back();
                    break;
                case 4:
                    if (void* block = in.read_data()) blocks.insert(block);
                    break;
                case 5: {
                    std::string s;
                    read_string(in, s);
                    break;
                }
                case 6: {
                    std::wstring w;
                    read_wstring(in, w);
                    break;
                }
                default: {
                    std::uint32_t v = 0;
                    in >> v;
                    break;
                }
            }
        }
        in.close();
    }
    while (!arena().empty()) delete *arena().begin();
    for (void* block : blocks) kolta::Allocator::free_block(block);
    return 0;
}
