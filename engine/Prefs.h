#pragma once

// The persistent string key-value preference store. A missing key reads as "".

#include <functional>
#include <map>
#include <string>

namespace engine {

class Prefs {
  public:
    virtual ~Prefs() = default;
    virtual bool hasKey(const std::string& key) = 0;
    virtual std::string getString(const std::string& key) = 0;
    // Stores a value; answers whether it was committed.
    virtual bool setString(const std::string& key, const std::string& value) = 0;

    // Runs change, whose sets are committed together. A store that other copies of the
    // app share runs it inside one write transaction, after onChangedElsewhere has let
    // the app catch up with the stored values, so that a change made from what the app
    // holds loses nothing another copy wrote. Answers whether the sets were committed.
    virtual bool transaction(const std::function<void()>& change) {
        change();
        return true;
    }
    // Between frames: looks whether another copy of the app changed the stored values
    // since they were last read, and if so calls onChangedElsewhere.
    virtual void refresh() {}
    std::function<void()> onChangedElsewhere;
    // Whether another copy of the app writes this store and this one only follows it
    // (a second tab of the page): the app then refuses changes of words and settings,
    // which could not be kept, until this copy may write.
    virtual bool followsAnotherCopy() const { return false; }
};

// A store in memory, for tests and for a run whose file could not be opened.
class MemoryPrefs : public Prefs {
  public:
    bool hasKey(const std::string& key) override { return values.count(key) != 0; }
    std::string getString(const std::string& key) override {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
    bool setString(const std::string& key, const std::string& value) override {
        if (failWrites) return false;
        values[key] = value;
        return true;
    }
    bool followsAnotherCopy() const override { return followsOther; }
    std::map<std::string, std::string> values;
    bool failWrites = false;
    bool followsOther = false;
};

}  // namespace engine
