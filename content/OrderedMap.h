#pragma once

// A string-keyed map that remembers the order in which its pairs were added, for the
// tables that are walked in that order. Lookups are exact and ordinal.

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename Value>
class OrderedMap {
  public:
    using Pair = std::pair<std::string, Value>;

    // Adds a new pair; a key that is already present is a programming error.
    void add(const std::string& key, Value value) {
        if (index_.count(key) != 0) throw std::logic_error("OrderedMap: key added twice: " + key);
        index_.emplace(key, pairs_.size());
        pairs_.emplace_back(key, std::move(value));
    }

    // Replaces the value of an existing key in place, or adds the pair at the end.
    void set(const std::string& key, Value value) {
        auto found = index_.find(key);
        if (found == index_.end()) {
            add(key, std::move(value));
        } else {
            pairs_[found->second].second = std::move(value);
        }
    }

    bool containsKey(const std::string& key) const { return index_.count(key) != 0; }
    const Value& at(const std::string& key) const { return pairs_.at(index_.at(key)).second; }
    Value& at(const std::string& key) { return pairs_.at(index_.at(key)).second; }

    // The value of key, or nullptr when the key is absent.
    const Value* find(const std::string& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &pairs_[found->second].second;
    }
    Value* find(const std::string& key) {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &pairs_[found->second].second;
    }

    size_t size() const { return pairs_.size(); }
    bool empty() const { return pairs_.empty(); }
    void clear() {
        pairs_.clear();
        index_.clear();
    }
    auto begin() const { return pairs_.begin(); }
    auto end() const { return pairs_.end(); }

  private:
    std::vector<Pair> pairs_;
    std::unordered_map<std::string, size_t> index_;
};

using StringMap = OrderedMap<std::string>;
using StringList = std::vector<std::string>;
