#pragma once
// Maps and sets keyed by creation mostly gain their newest element (inserted with the end
// as its hint) and lose recent ones (a holder made for one read goes at once): the end is
// tried first, so that a step costs no more in a set of many than in a set of few.
#include <iterator>
#include <utility>

namespace kolta::properties {

template <class K>
const K& key_of(const K& key) {
    return key;
}
template <class K, class V>
const K& key_of(const std::pair<const K, V>& entry) {
    return entry.first;
}

template <class Ordered, class Key>
void erase_key(Ordered& ordered, const Key& key) {
    if (!ordered.empty()) {
        const auto last = std::prev(ordered.end());
        if (key_of(*last) == key) {
            ordered.erase(last);
            return;
        }
    }
    ordered.erase(key);
}

}  // namespace kolta::properties
