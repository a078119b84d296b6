#pragma once
// A panel's link to the object that made it. The object hands out links while it is
// attached and cuts them when it is detached or destroyed, so a panel that the screen
// still holds afterwards finds no owner, and draws and answers nothing, instead of
// reaching a freed or detached object. Main thread only.
#include <memory>

namespace kolta::fw_game::lw_engine {

template <class T>
class OwnerLink {
public:
    OwnerLink() = default;
    explicit OwnerLink(std::weak_ptr<T*> link) : link_(std::move(link)) {}
    // Null once the owner has cut its links.
    T* get() const {
        const auto alive = link_.lock();
        return alive ? *alive : nullptr;
    }

private:
    std::weak_ptr<T*> link_;
};

// Kept by the owner: links() gives panels their link; cut() orphans every link given.
template <class T>
class OwnerLinks {
public:
    explicit OwnerLinks(T* owner) : owner_(owner) {}
    ~OwnerLinks() { cut(); }
    OwnerLinks(const OwnerLinks&) = delete;
    OwnerLinks& operator=(const OwnerLinks&) = delete;

    OwnerLink<T> link() {
        if (!alive_) alive_ = std::make_shared<T*>(owner_);
        return OwnerLink<T>(alive_);
    }
    void cut() { alive_.reset(); }

private:
    T* owner_;
    std::shared_ptr<T*> alive_;
};

}  // namespace kolta::fw_game::lw_engine
