#include "kolta/copy_context.h"

#include <typeinfo>

#include "kolta/factory.h"

namespace kolta {

namespace {
CopyContext* g_current = nullptr;
}

CopyContext::CopyContext() : previous_(g_current) { g_current = this; }

CopyContext::~CopyContext() { g_current = previous_; }

CopyContext* CopyContext::current() { return g_current; }

Ptr<io::Object> CopyContext::find(const io::Object* source) const {
    auto it = copies_.find(object_identity(source));
    return it == copies_.end() ? Ptr<io::Object>() : it->second;
}

void CopyContext::add(const io::Object* source, Ptr<io::Object> copy) {
    copies_[object_identity(source)] = std::move(copy);
}

Ptr<io::Object> clone_object(const io::Object& source) {
    CopyContext* context = CopyContext::current();
    if (context) {
        if (Ptr<io::Object> earlier = context->find(&source)) return earlier;
    }
    const char* name = saved_class_name(typeid(source));
    AbstractFactory* factory = AbstractFactory::find(name);
    if (!factory || !factory->makes_objects()) throw_factory_exception(name);
    Ptr<io::Object> copy(static_cast<io::Object*>(factory->copy_obj(&source)));
    if (context) {
        context->add(&source, copy);
    } else {
        CopyContext own;
        own.add(&source, copy);
    }
    return copy;
}

}  // namespace kolta
