#pragma once
// The holder that the studio's layer and the game use: it finds its manager by id, keeps
// properties of the two standard databases in the right one, and reads the framework's
// value types (points, vectors, sizes, colours).
#include <memory>
#include <string>

#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"
#include "properties/property_holder.h"
#include "properties/value_text.h"

namespace kolta::fw {

class FwPropertyHolder : public properties::PropertyHolder {
public:
    // The common database when common is true, else the language one.
    FwPropertyHolder(const std::string& path, bool common);
    // The id must be registered: building a holder for an unknown id is a logic error.
    FwPropertyHolder(const std::string& path, const std::string& manager_id);
    // A literal id must not pick the bool form.
    FwPropertyHolder(const std::string& path, const char* manager_id)
        : FwPropertyHolder(path, std::string(manager_id)) {}
    // A holder made by sub_holder on the set its origin holder links to.
    FwPropertyHolder(properties::PropertyHolder* origin, properties::Properties* set,
                     const std::string& manager_id);

    const std::string& manager_id() const { return manager_id_; }


    math::Point2<int> point_value(const std::string& name, const math::Point2<int>& fallback,
                                  properties::UpdaterPtr updater = nullptr);
    math::Vector2<int> vector_value(const std::string& name, const math::Vector2<int>& fallback,
                                    properties::UpdaterPtr updater = nullptr);
    math::Dimensions2<int> dimensions_value(const std::string& name,
                                            const math::Dimensions2<int>& fallback,
                                            properties::UpdaterPtr updater = nullptr);
    // Starts from opaque black; fewer than three integers leave it.
    template <properties::ColorLike C>
    C color_value(const std::string& name, const C& fallback, properties::UpdaterPtr updater = nullptr) {
        if (!properties()) return fallback;
        const std::string text = value(name, properties::property_value_text(fallback), std::move(updater));
        announce(name, "color");
        return parse_color<C>(text);
    }

    using properties::PropertyHolder::set_base_holder;
    // Takes its defaults from the node at path of the id's database.
    void set_base_holder(const std::string& path, const std::string& manager_id);
    // A holder on the set named by the link property (created empty when missing);
    // empty when there is none.
    std::shared_ptr<FwPropertyHolder> sub_holder(const std::string& name, const std::string& default_path);

protected:
    // Moves the property into the right standard database before it is read.
    void prepare(const std::string& name) override;

private:
    std::string manager_id_;
};

}  // namespace kolta::fw
