// Arbitrary bytes as the saved block of a password holder and of the printed note. A
// block that reads writes a form that reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/objects/tasks/password_holder_scene_objects.h"
#include "kolta/io/stream.h"

namespace {

using kolta::fw_game::lw_engine::NotePadPrintPasswordHolderSceneObject;
using kolta::fw_game::lw_engine::PasswordHolderSceneObject;

template <class T>
std::string saved(const T& object) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    object.save(out);
    return buffer.str();
}

template <class T>
void check(const std::string& bytes) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    T object;
    object.load(in);
    if (!in.ok()) return;
    const std::string first = saved(object);
    T copy;
    std::stringbuf again(first, std::ios::in);
    kolta::io::IStream in_again(&again);
    copy.load(in_again);
    if (!in_again.ok() || saved(copy) != first) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check<PasswordHolderSceneObject>(bytes);
    check<NotePadPrintPasswordHolderSceneObject>(bytes);
    return 0;
}
