#pragma once
// Copies of saved objects made through their class factories. While a CopyContext lives
// it is the process's current one (contexts nest; the previous one comes back when it
// ends) and it remembers source -> copy, so that an object reached twice during one copy
// is copied once and the copies share it.
//
// Threads: the main thread; the current context is process-wide.
#include <unordered_map>

#include "kolta/io/object.h"
#include "kolta/ptr.h"

namespace kolta {

class CopyContext {
public:
    CopyContext();
    ~CopyContext();
    CopyContext(const CopyContext&) = delete;
    CopyContext& operator=(const CopyContext&) = delete;

    // The innermost live context, or null.
    static CopyContext* current();

    // The copy recorded for source, or an empty pointer.
    Ptr<io::Object> find(const io::Object* source) const;
    void add(const io::Object* source, Ptr<io::Object> copy);

private:
    CopyContext* previous_;
    std::unordered_map<const void*, Ptr<io::Object>> copies_;
};

// A copy of source made by the factory registered under its saved class name. Within a
// live context an object copied before is not copied again: the earlier copy is shared.
// Without one, a context is opened for this copy alone. A class without a saved name or
// factory throws FactoryExc ("Factory<%s> not found").
Ptr<io::Object> clone_object(const io::Object& source);

template <class T>
Ptr<T> clone_ptr(const T& source) {
    Ptr<io::Object> copy = clone_object(source);
    T* typed = dynamic_cast<T*>(copy.get());
    return typed ? Ptr<T>(typed, copy.refs()) : Ptr<T>();
}

}  // namespace kolta
