#include "properties/property_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_lock.h"
#include "properties/property_holder.h"

namespace {

using namespace kolta::properties;

class Recorder : public PropertyManagerEvents {
public:
    explicit Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void on_properties_added(Properties* set) override { log_->push_back(name_ + " added " + set->path()); }
    void on_property_changed(Property* property) override {
        log_->push_back(name_ + " changed " + property->name() + "=" + property->value());
    }
    void on_holder_added(PropertyHolder*) override { log_->push_back(name_ + " holder+"); }
    void on_holder_removed(PropertyHolder*) override { log_->push_back(name_ + " holder-"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

Property* add(Properties* set, const std::string& name, const std::string& value) {
    auto property = std::make_shared<Property>(name, value);
    set->add_property(property);
    return property.get();
}

TEST(PropertyManager, LookupThroughParentsInCreationOrder) {
    PropertyManager manager;
    Properties* child = manager.create_properties("root/child");
    Properties* first = manager.create_properties("root/z_first");
    Properties* second = manager.create_properties("root/a_second");
    add(first, "size", "1");
    add(second, "size", "2");
    add(second, "only", "x");
    // Linked in the other order: the earlier-made parent still comes first.
    EXPECT_EQ(child->link_parent("root/a_second"), second);
    EXPECT_EQ(child->link_parent("root/z_first"), first);
    EXPECT_EQ(child->link_parent("root/z_first"), first);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(child->property("size"));
        EXPECT_EQ(child->property("size")->value(), "1");
    }
    EXPECT_EQ(child->property("only")->owner(), second);
    EXPECT_EQ(child->property("none"), nullptr);
    EXPECT_EQ(child->link_parent("root/missing"), nullptr);
}

TEST(PropertyManager, LinkClosingACycleIsRefused) {
    PropertyManager manager;
    Properties* a = manager.create_properties("a");
    Properties* b = manager.create_properties("b");
    Properties* c = manager.create_properties("c");
    EXPECT_EQ(a->link_parent("a"), nullptr);
    EXPECT_EQ(a->link_parent("b"), b);
    EXPECT_EQ(b->link_parent("c"), c);
    EXPECT_EQ(c->link_parent("a"), nullptr);
    EXPECT_FALSE(c->has_parents());
    EXPECT_EQ(a->property("missing"), nullptr);
}

TEST(PropertyManager, SetValueNotifiesUpdatersChildrenAndListenersInOrder) {
    PropertyManager manager;
    std::vector<std::string> log;
    Recorder late("late", &log);
    Recorder early("early", &log);
    manager.add_listener(&early);
    manager.add_listener(&late);
    Properties* base = manager.create_properties("base");
    Properties* child = manager.create_properties("child");
    Property* size = add(base, "size", "1");
    child->link_parent("base");
    PropertyHolder holder(&manager, "child");
    std::vector<std::string> seen;
    holder.value("size", "0", make_property_value_updater<const std::string&>(
                                  [&](const std::string& v) { seen.push_back(v); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"1"}));
    manager.save();  // clears the flag; no file name, so nothing is written
    log.clear();
    size->set_value("1");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(manager.is_modified());
    size->set_value("2");
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2"}));
    // The listeners hear once for the child and once for the owner, in creation order.
    EXPECT_EQ(log, (std::vector<std::string>{"late changed size=2", "early changed size=2",
                                             "late changed size=2", "early changed size=2"}));
    EXPECT_TRUE(manager.is_modified());
}

TEST(PropertyManager, RemovingASetUnlinksItsChildrenAndHolders) {
    PropertyManager manager;
    Properties* base = manager.create_properties("base");
    Properties* child = manager.create_properties("child");
    add(base, "x", "1");
    child->link_parent("base");
    PropertyHolder holder(&manager, "base");
    EXPECT_EQ(holder.int_value("x", 5), 1);
    manager.remove_properties("base");
    EXPECT_EQ(child->property("x"), nullptr);
    EXPECT_FALSE(child->has_parents());
    EXPECT_EQ(holder.properties(), nullptr);
    int calls = 0;
    EXPECT_EQ(holder.int_value("x", 5, make_property_value_updater<int>([&](int) { ++calls; })), 5);
    EXPECT_EQ(holder.path(), "");
    EXPECT_EQ(calls, 0);
    manager.remove_properties("base");
}

TEST(PropertyManager, AddingASetAtATakenPathReplacesIt) {
    PropertyManager manager;
    Properties* old = manager.create_properties("p");
    Properties* child = manager.create_properties("c");
    child->link_parent("p");
    PropertyHolder holder(&manager, "p");
    auto replacement = std::make_shared<Properties>("p");
    manager.add_properties(replacement);
    EXPECT_EQ(manager.properties("p"), replacement.get());
    EXPECT_FALSE(child->has_parents());
    EXPECT_EQ(holder.properties(), nullptr);
    (void)old;
}

TEST(PropertyManager, MovingASetBetweenManagers) {
    PropertyManager one, two;
    Properties* set = one.create_properties("s");
    PropertiesPtr shared = one.shared_properties("s");
    two.add_properties(shared);
    EXPECT_EQ(one.properties("s"), nullptr);
    EXPECT_EQ(two.properties("s"), set);
    EXPECT_EQ(set->manager(), &two);
}

TEST(PropertyManager, CollectChildNames) {
    PropertyManager manager;
    for (const char* path : {"root/quests/a", "root/quests/a/tasks", "root/quests/b", "root/quests_old/c",
                             "root/quests"})
        manager.create_properties(path);
    std::set<std::string> names;
    collect_child_names(manager, "root/quests", names);
    EXPECT_EQ(names, (std::set<std::string>{"a", "b"}));
}

TEST(PropertyManager, HasDefaultValueLooksAtOwnValue) {
    PropertyManager manager;
    Properties* base = manager.create_properties("base");
    add(base, "v", "9");
    auto base_holder = std::make_shared<PropertyHolder>(&manager, "base");
    PropertyHolder holder(&manager, "node");
    holder.set_base_holder(base_holder);
    EXPECT_EQ(holder.value("v", "1"), "9");
    Property* own = holder.properties()->own_property("v");
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->has_default_value());
    EXPECT_TRUE(own->inherits_saved_value());
    base->set_transient();
    EXPECT_FALSE(own->inherits_saved_value());
}

TEST(PropertyManager, ReadOnlyAndUnmodifiedSavesWriteNothing) {
    std::filesystem::create_directories("manager_lock");
    const std::string file = "manager_lock/db.xml";
    std::ofstream(file) << "x";
    PropertyManager manager;
    manager.load(file);
    EXPECT_TRUE(manager.holds_lock());
    EXPECT_TRUE(platform::is_write_locked(file));
    manager.save();
    EXPECT_TRUE(manager.holds_lock());
    manager.create_properties("a");
    manager.set_read_only();
    EXPECT_FALSE(manager.holds_lock());
    EXPECT_FALSE(platform::is_write_locked(file));
    EXPECT_TRUE(manager.is_modified());
    manager.save();
    EXPECT_FALSE(manager.is_modified());
    std::filesystem::remove_all("manager_lock");
}

class LockProbe : public PropertyManager {
public:
    bool locked_while_saving = true;
    int saves = 0;

protected:
    void save_file(const char* file_name) override {
        ++saves;
        locked_while_saving = platform::is_write_locked(file_name);
    }
};

TEST(PropertyManager, LockIsReleasedWhileSaving) {
    std::filesystem::create_directories("manager_probe");
    const std::string file = "manager_probe/db.xml";
    std::ofstream(file) << "x";
    {
        LockProbe manager;
        manager.load(file);
        manager.create_properties("a");
        manager.save();
        EXPECT_EQ(manager.saves, 1);
        EXPECT_FALSE(manager.locked_while_saving);
        EXPECT_TRUE(platform::is_write_locked(file));
        manager.save();
        EXPECT_EQ(manager.saves, 1);
    }
    EXPECT_FALSE(platform::is_write_locked(file));
    std::filesystem::remove_all("manager_probe");
}

TEST(PropertyManager, ListenersHearHoldersAndAddedSets) {
    PropertyManager manager;
    std::vector<std::string> log;
    Recorder recorder("r", &log);
    manager.add_listener(&recorder);
    {
        PropertyHolder holder(&manager, "p");
    }
    manager.remove_listener(&recorder);
    manager.create_properties("q");
    EXPECT_EQ(log, (std::vector<std::string>{"r added p", "r holder+", "r holder-"}));
}

}  // namespace
