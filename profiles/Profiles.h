#pragma once

// The profiles as the screens see them: the list, the one in use, and the verbs of the
// profile list, each of which opens the chosen profile's store when it changes.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "profiles/ProfileList.h"

namespace profiles {

class Profiles {
  public:
    // Set by main() and by the tests that use profiles; null where there is no folder for
    // them (the store in memory).
    inline static Profiles* Instance = nullptr;

    // open(path) replaces the store in use by the one at path, and brings the screens up
    // to date.
    Profiles(ProfileList list, std::function<void(const std::string& path)> open);

    const ProfileList& list() const { return list_; }
    size_t current() const { return list_.current(); }
    const std::string& currentName() const { return list_.profiles()[current()].name; }
    // Whether the list is offered at start: more than one profile, and none named on the
    // command line.
    bool askAtStart = true;
    // A window that only follows another's store (a page's second tab) chooses among the
    // profiles but changes none.
    bool changesAllowed = true;

    void choose(size_t index);
    // Adds the profile and changes to it.
    NameProblem add(std::string_view name);
    NameProblem rename(size_t index, std::string_view name);
    bool remove(size_t index);

  private:
    ProfileList list_;
    std::function<void(const std::string& path)> open_;
};

}  // namespace profiles
