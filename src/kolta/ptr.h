#pragma once
// The studio's counted pointer: an object pointer and a count block with plain (not
// atomic) use and weak counts. A copy adds one to both counts; a release takes one from
// the use count (disposing of the object at zero), then one from the weak count (freeing
// the block at zero). Ptrs belong to one thread at a time.
#include <cstdint>
#include <type_traits>
#include <utility>

namespace kolta {

struct PtrRefsData {
    std::int32_t use = 0;
    std::int32_t weak = 0;
};

class PtrRefs : public PtrRefsData {
public:
    PtrRefs() = default;
    PtrRefs(const PtrRefs&) = delete;
    PtrRefs& operator=(const PtrRefs&) = delete;

    // Deletes the object.
    virtual void dispose() = 0;
    // Frees the block.
    virtual void destroy() { delete this; }
    virtual ~PtrRefs() = default;

    void add() {
        ++use;
        ++weak;
    }
    void release() {
        if (--use == 0) dispose();
        release_weak();
    }
    void add_weak() { ++weak; }
    void release_weak() {
        if (--weak == 0) destroy();
    }

    // The block whose use count lies at address (the block's data as saved in streams).
    static PtrRefs* from_use_count(void* address) {
        return static_cast<PtrRefs*>(reinterpret_cast<PtrRefsData*>(address));
    }
    void* use_count_address() { return &static_cast<PtrRefsData*>(this)->use; }

    // The address of the whole object the block manages, for identity checks.
    const void* identity = nullptr;
};

template <class T>
const void* object_identity(T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(object);
    } else {
        return object;
    }
}

template <class T>
struct CheckedDeleter {
    void operator()(T* object) const {
        static_assert(sizeof(T) > 0, "deleting an incomplete type");
        delete object;
    }
};

// The block that owns its object and deletes it through D.
template <class T, class D = CheckedDeleter<T>>
class PtrRefsImpl : public PtrRefs {
public:
    explicit PtrRefsImpl(T* object) : object_(object) { identity = object_identity(object); }
    void dispose() override {
        T* object = object_;
        object_ = nullptr;
        D()(object);
    }

private:
    T* object_;
};

template <class T>
class Ptr {
public:
    Ptr() = default;
    // Takes ownership of a new object.
    explicit Ptr(T* object) : object_(object), refs_(object ? new PtrRefsImpl<T>(object) : nullptr) {
        if (refs_) refs_->add();
    }
    // Shares an existing block (both counts plus one).
    Ptr(T* object, PtrRefs* refs) : object_(object), refs_(refs) {
        if (refs_) refs_->add();
    }
    Ptr(const Ptr& other) : Ptr(other.object_, other.refs_) {}
    Ptr(Ptr&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), refs_(std::exchange(other.refs_, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ptr(const Ptr<U>& other) : Ptr(other.get(), other.refs()) {}
    ~Ptr() { reset(); }

    Ptr& operator=(Ptr other) noexcept {
        std::swap(object_, other.object_);
        std::swap(refs_, other.refs_);
        return *this;
    }

    void reset() {
        PtrRefs* refs = std::exchange(refs_, nullptr);
        object_ = nullptr;
        if (refs) refs->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    PtrRefs* refs() const { return refs_; }
    std::int32_t use_count() const { return refs_ ? refs_->use : 0; }

    friend bool operator==(const Ptr& a, const Ptr& b) { return a.object_ == b.object_; }

private:
    T* object_ = nullptr;
    PtrRefs* refs_ = nullptr;
};

template <class T, class... Args>
Ptr<T> make_ptr(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace kolta
