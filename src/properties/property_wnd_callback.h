#pragma once
// The game's side of the property window's questions: which sets there are, whether
// holders use them, how a property is shown and what values it may take, and the edits
// the window asks for (values, copies, removals, saving). It listens to every property
// manager so that the window learns of new sets, changed values and bound holders.
// Design mode only. Main thread, except the holder notices, which may come from the
// scene preparer's threads: the containers are locked.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "properties/property_manager.h"

namespace kolta::properties {
class Properties;
class Property;
class PropertyHolder;
class PropertyValueSelecter;
class PropertyView;
struct PropertyWndStyle;
}  // namespace kolta::properties

namespace kolta::fw {
class PropertyWndInterface;
}

namespace kolta::prop_wnd {

// What the window asks of the game.
class PropertyWndCallback {
public:
    virtual ~PropertyWndCallback() = default;
    virtual size_t properties_count() const = 0;
    // Throws std::out_of_range past the end.
    virtual properties::Properties* properties_at(size_t index) const = 0;
    virtual bool has_holders(const properties::Properties* set) const = 0;
    virtual bool save_window_position() const = 0;
    virtual bool is_wide_screen() const = 0;
    virtual std::shared_ptr<properties::PropertyValueSelecter> value_selecter(const std::string& path,
                                                                              const std::string& name) const = 0;
    virtual std::shared_ptr<properties::PropertyView> property_view(const std::string& path,
                                                                    const std::string& name) const = 0;
    virtual const properties::PropertyWndStyle* properties_style(const std::string& path) const = 0;
    virtual const properties::PropertyWndStyle* property_style(const std::string& path,
                                                               const std::string& name) const = 0;
    virtual void set_value(properties::Property* property, const std::string& text) = 0;
    virtual void copy_properties(const std::string& source, const std::string& destination) = 0;
    virtual void remove_properties(const std::string& path) = 0;
    virtual const std::vector<std::string>& commands(const std::string& path) = 0;
    virtual void run_command(const std::string& command, const std::string& path) = 0;
    virtual void save_all() = 0;
    virtual void rebuild() = 0;
};

}  // namespace kolta::prop_wnd

namespace kolta::fw {

using PropertyWndCommandList = std::function<void(const std::string& path, std::vector<std::string>& commands)>;
using PropertyWndCommandHandler = std::function<void(const std::string& command, const std::string& path)>;

class PropertyWndCallback : public prop_wnd::PropertyWndCallback, public properties::PropertyManagerEvents {
public:
    PropertyWndCallback();
    // Stops listening to every registered manager.
    ~PropertyWndCallback() override;
    PropertyWndCallback(const PropertyWndCallback&) = delete;
    PropertyWndCallback& operator=(const PropertyWndCallback&) = delete;

    void set_interface(PropertyWndInterface* window);
    PropertyWndInterface* window_interface() const { return window_; }
    void set_command_callbacks(PropertyWndCommandList list, PropertyWndCommandHandler run);
    // The size the game draws at, for is_wide_screen (1024 by 768 until told).
    void set_game_size(int width, int height);
    // A set that leaves its manager or is destroyed: the window is no longer offered it.
    void forget(const properties::Properties* set);

    size_t properties_count() const override;
    properties::Properties* properties_at(size_t index) const override;
    bool has_holders(const properties::Properties* set) const override;
    bool save_window_position() const override;
    bool is_wide_screen() const override;
    std::shared_ptr<properties::PropertyValueSelecter> value_selecter(const std::string& path,
                                                                      const std::string& name) const override;
    std::shared_ptr<properties::PropertyView> property_view(const std::string& path,
                                                            const std::string& name) const override;
    const properties::PropertyWndStyle* properties_style(const std::string& path) const override;
    const properties::PropertyWndStyle* property_style(const std::string& path,
                                                       const std::string& name) const override;
    void set_value(properties::Property* property, const std::string& text) override;
    void copy_properties(const std::string& source, const std::string& destination) override;
    void remove_properties(const std::string& path) override;
    const std::vector<std::string>& commands(const std::string& path) override;
    void run_command(const std::string& command, const std::string& path) override;
    void save_all() override;
    void rebuild() override;

    void on_properties_added(properties::Properties* set) override;
    void on_property_changed(properties::Property* property) override;
    void on_holder_added(properties::PropertyHolder* holder) override;
    void on_holder_removed(properties::PropertyHolder* holder) override;

    // True when width / height, in lowest terms, is not 4 / 3.
    static bool is_wide(int width, int height);

private:
    mutable std::mutex lock_;
    PropertyWndInterface* window_ = nullptr;
    std::vector<properties::Properties*> known_;
    std::map<const properties::Properties*, int> holder_counts_;
    PropertyWndCommandList list_commands_;
    PropertyWndCommandHandler run_command_;
    std::vector<std::string> command_list_;
    int game_width_ = 1024;
    int game_height_ = 768;
};

}  // namespace kolta::fw
