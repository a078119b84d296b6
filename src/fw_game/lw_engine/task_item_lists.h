#pragma once
// The saved lists of the find tasks: items as object references, each list a u32 count
// followed by the references. Main thread only.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "fw_game/logic/saved_lists.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

// The list holds that very object.
template <class List, class T>
bool list_holds(const List& list, const T* object) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == object; });
}

template <class List>
void write_item_list(io::OStream& s, const List& items) {
    s << uint32_t(items.size());
    for (const auto& item : items) s << item;
}

// Empties the list first; a null reference is dropped, and the count is checked against
// the bytes left before anything is read.
template <class List>
void read_item_list(io::IStream& s, List& items) {
    items.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, logic::kMinReferenceBytes)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        typename List::value_type item;
        s >> item;
        s.keep_alive().add(item);
        if (s.ok() && item) items.push_back(std::move(item));
    }
}

}  // namespace kolta::fw_game::lw_engine
