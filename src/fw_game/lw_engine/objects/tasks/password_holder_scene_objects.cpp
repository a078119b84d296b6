#include "fw_game/lw_engine/objects/tasks/password_holder_scene_objects.h"

#include "fw_game/logic/base_scene.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

void PasswordHolderSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    io::write_string(s, password_);
}

void PasswordHolderSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    std::string password;
    if (s.ok()) io::read_string(s, password);
    if (s.ok()) password_ = std::move(password);
}

void NotePadPrintPasswordHolderSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    InventoryItemSceneObject::save(s);
}

void NotePadPrintPasswordHolderSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    if (s.ok()) InventoryItemSceneObject::load(s);
}

// One holder of the printed password is enough: a note attached again with every load of
// its scene would otherwise add one more to each save.
void NotePadPrintPasswordHolderSceneObject::on_attached() {
    InventoryItemSceneObject::on_attached();
    logic::BaseScene* owner = scene();
    if (!owner) return;
    for (const auto& object : owner->objects()) {
        const auto* holder = dynamic_cast<const PasswordHolderSceneObject*>(object.get());
        if (holder && holder->password() == printed_password) return;
    }
    owner->add_object(std::make_shared<PasswordHolderSceneObject>(printed_password));
}

std::shared_ptr<PasswordHolderSceneObject> find_password_holder(const logic::BaseScene& scene) {
    for (size_t i = 0; i < scene.objects_count(); ++i)
        if (auto holder = std::dynamic_pointer_cast<PasswordHolderSceneObject>(scene.object_at(i))) return holder;
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine
