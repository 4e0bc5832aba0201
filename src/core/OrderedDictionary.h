#pragma once
// A map that keeps its entries in insertion order, as the catalogues and the target
// table need: their order is the file's order, and a catalogue written back from the
// map lists its books in the map's order.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedDictionary {
public:
    using Entry = std::pair<K, V>;

    /// Room for this many entries without reallocating.
    void reserve(std::size_t capacity) {
        entries_.reserve(capacity);
        index_.reserve(capacity);
    }
    /// The number of entries.
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    /// Removes every entry.
    void clear() {
        entries_.clear();
        index_.clear();
    }

    /// Adds the entry at the end; false (and nothing changed) when the key is there.
    bool TryAdd(K key, V value) {
        if (index_.contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    /// The value of the key, added at the end with a default value when missing.
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        TryAdd(key, V{});
        return entries_.back().second;
    }
    /// The value of the key, or nullptr.
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedDictionary*>(this)->Find(key); }
    /// True when the key has an entry.
    bool ContainsKey(const K& key) const { return index_.contains(key); }
    /// Removes the key's entry, keeping the order of the others; false when missing.
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t position = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }

    /// The entries in insertion order.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    /// The keys, and the values, in insertion order.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& entry : entries_) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(entries_.size());
        for (const auto& entry : entries_) values.push_back(entry.second);
        return values;
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t> index_;
};
