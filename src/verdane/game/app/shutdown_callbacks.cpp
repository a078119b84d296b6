#include "verdane/game/app/shutdown_callbacks.h"

#include <stdexcept>

namespace kolta::verdane {

int ShutdownCallbacks::add(Callback callback) {
    if (!callback) throw std::invalid_argument("add_shutdown_callback: the callback is empty");
    const int id = next_id_++;
    callbacks_.emplace(id, std::move(callback));
    return id;
}

void ShutdownCallbacks::remove(int id) { callbacks_.erase(id); }

void ShutdownCallbacks::run() {
    const auto copy = callbacks_;
    for (const auto& [id, callback] : copy) callback();
}

}  // namespace kolta::verdane
