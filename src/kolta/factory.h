#pragma once
// Class factories registered by class name in one process-wide table.
//
// Saved files and data files name classes the way the original Windows compiler spelled
// them ("class kolta::verdane::Plant", template arguments without blanks); every factory
// is registered under that literal name, never under this compiler's typeid name. Lookups
// of names written by older tools fall back to a rewrite of the old namespace names.
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "kolta/exception.h"

namespace kolta::io {
class Object;
}

namespace kolta {

class AbstractFactory {
public:
    AbstractFactory() = default;
    AbstractFactory(const AbstractFactory&) = delete;
    AbstractFactory& operator=(const AbstractFactory&) = delete;
    // Unregisters the name; the previous registration of the name becomes current again.
    virtual ~AbstractFactory();

    // Raw memory for one object, not constructed.
    virtual void* allocate() = 0;
    // Destroys an object that create_obj made; null does nothing.
    virtual void delete_obj(void* object) = 0;
    // A new default-constructed object.
    virtual void* create_obj() = 0;
    // Copy-constructs source into memory from allocate.
    virtual void uninitialized_copy(void* destination, const void* source) = 0;
    // A new object copy-constructed from source, both in the form create_obj hands out
    // (the io::Object part for objects). The base cannot copy and throws.
    virtual void* copy_obj(const void* source);

    // Registers this factory under name; a later registration of the same name hides it.
    void register_name(const std::string& name);
    const std::string& name() const { return name_; }
    AbstractFactory* next() const { return next_; }

    // The factory registered last under name, trying the namespace rewrites when the name
    // itself is unknown; null when none.
    static AbstractFactory* find(const std::string& name);
    static AbstractFactory* find(const char* name);

    // Whether create_obj makes kolta::io::Object instances (it then returns the
    // io::Object part of the new object), and the size of what it makes.
    bool makes_objects() const { return makes_objects_; }
    std::size_t object_size() const { return object_size_; }

protected:
    bool makes_objects_ = false;
    std::size_t object_size_ = 0;

private:
    std::string name_;
    AbstractFactory* next_ = nullptr;
};

class FactoryExc : public Exception {
public:
    explicit FactoryExc(std::string name, int code = 0);
    void describe(char* buffer) const noexcept override;

    std::string factory_name;
    int code;
};

[[noreturn]] void throw_factory_exception(const char* name);
[[noreturn]] void throw_factory_exception(const std::string& name);

// The saved class name of a run-time type: the first name a factory of the type was
// registered under without being an alias; empty when none.
const char* saved_class_name(const std::type_info& type);
void set_saved_class_name(const std::type_info& type, const char* name);

template <class T>
const char* saved_class_name_of(const T& object) {
    return saved_class_name(typeid(object));
}

struct FactoryAlias {};
inline constexpr FactoryAlias factory_alias{};

// The factory of T. Level 3 copies objects; level 2 cannot, and its uninitialized_copy
// throws.
template <class T, int N>
class Factory : public AbstractFactory {
public:
    static_assert(N == 2 || N == 3, "factories are of level 2 or 3");

    Factory() { setup(); }
    // Registers under the class's saved name.
    explicit Factory(const char* name) {
        setup();
        register_name(name);
        if (!*saved_class_name(typeid(T))) set_saved_class_name(typeid(T), name);
    }
    // Registers under a name that older files use for T.
    Factory(const char* name, FactoryAlias) {
        setup();
        register_name(name);
    }

    void* allocate() override { return ::operator new(sizeof(T)); }
    void delete_obj(void* object) override {
        if (object) delete from_pointer(object);
    }
    void* create_obj() override { return to_pointer(new T()); }
    void uninitialized_copy(void* destination, const void* source) override {
        if constexpr (N == 3) {
            new (destination) T(*from_pointer(const_cast<void*>(source)));
        } else {
            throw_factory_exception("uninitialized_copy is not supported by this factory");
        }
    }
    void* copy_obj(const void* source) override {
        if constexpr (N == 3) {
            return to_pointer(new T(*from_pointer(const_cast<void*>(source))));
        } else {
            throw_factory_exception("uninitialized_copy is not supported by this factory");
        }
    }

private:
    static constexpr bool is_object = std::is_base_of_v<io::Object, T>;
    void setup() {
        makes_objects_ = is_object;
        object_size_ = sizeof(T);
    }
    static void* to_pointer(T* object) {
        if constexpr (is_object) {
            return static_cast<io::Object*>(object);
        } else {
            return object;
        }
    }
    static T* from_pointer(void* pointer) {
        if constexpr (is_object) {
            return static_cast<T*>(static_cast<io::Object*>(pointer));
        } else {
            return static_cast<T*>(pointer);
        }
    }
};

}  // namespace kolta

// Defines an accessor that creates the factory of T on its first call (registered under
// name, destroyed at exit) and returns it; start-up code calls the accessors so that
// every factory exists before a file is read.
#define KOLTA_FACTORY_ACCESSOR(accessor, T, N, name)             \
    ::kolta::AbstractFactory* accessor() {                       \
        static ::kolta::Factory<T, N> factory(name);             \
        return &factory;                                         \
    }
#define KOLTA_FACTORY_ALIAS_ACCESSOR(accessor, T, N, name)       \
    ::kolta::AbstractFactory* accessor() {                       \
        static ::kolta::Factory<T, N> factory(name, ::kolta::factory_alias); \
        return &factory;                                         \
    }
