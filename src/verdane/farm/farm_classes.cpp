#include "verdane/farm/farm_classes.h"

#include "kolta/factory.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/bug_behaviour.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/obstacle.h"
#include "verdane/game/items.h"
#include "verdane/hud/drop_product_controller.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function.h"

namespace kolta::verdane {

void register_farm_classes() {
    register_item_classes();
    static Factory<Obstacle, 2> obstacle("class kolta::verdane::Obstacle");
    static Factory<Aura, 2> aura("class kolta::verdane::Aura");
    static Factory<Bug, 2> bug("class kolta::verdane::Bug");
    static Factory<BossBug, 2> boss_bug("class kolta::verdane::BossBug");
    register_bug_behaviour_classes();
    static Factory<Decoration, 2> decoration("class kolta::verdane::Decoration");
    static Factory<Vegetation, 2> vegetation("class kolta::verdane::Vegetation");
    static Factory<DropProductController, 2> drop_product("class kolta::verdane::DropProductController");
    register_vegetation_classes();
    register_bouquet_classes();
}

}  // namespace kolta::verdane
