#pragma once

// The profiles of one computer's students: a name and a preference file each. The
// first profile is the store's own file (prefs.sqlite); each later one is a file beside
// it named by a number, never by its name (prefs-profile-2.sqlite, ...), and the names
// are kept in a small list file of their own beside them (prefs-profiles.json), written
// only once there is something to keep, so a single profile leaves no file but its
// store. A profile that is deleted has its files set aside, never removed.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profiles/ProfileName.h"

namespace profiles {

// The first profile's name until it is renamed.
inline constexpr const char* kFirstProfileName = "Öğrenci 1";
// The list offers no more profiles than a class has students.
inline constexpr size_t kMostProfiles = 40;

struct Profile {
    std::string name;
    // The file's name in the folder of the first profile's file.
    std::string file;
};

class ProfileList {
  public:
    // The profiles of the store whose first file is firstPath, read from the list file
    // beside it. A list that cannot be read is set aside and made again from the
    // profiles' files that are there (problem says so).
    static ProfileList load(const std::string& firstPath);

    const std::vector<Profile>& profiles() const { return profiles_; }
    size_t size() const { return profiles_.size(); }
    // The profile used last, which a start opens.
    size_t current() const { return current_; }
    std::string pathOf(size_t index) const;
    std::string listPath() const;
    // The profile of that name, compared as checkProfileName compares.
    std::optional<size_t> find(std::string_view name) const;
    // The names but that of the profile at except.
    std::vector<std::string> namesBut(std::optional<size_t> except) const;

    // Each answers what was wrong with the name, none once the list is changed and
    // written. add appends the profile; its file is made when its store first opens.
    NameProblem add(std::string_view name);
    NameProblem rename(size_t index, std::string_view name);
    // Makes the profile of that name the current one, added first when there is none.
    NameProblem useNamed(std::string_view name);
    // Sets the profile's files aside under a ".deleted-" name and drops it from the list;
    // false for the last profile, and when its file is there but cannot be moved. The
    // current profile moves to the first left when it is the one deleted.
    bool remove(size_t index);
    // Whether a change of the current profile is written to the list file, or holds for
    // this run alone (a window that changes nothing of the store's).
    enum class Keep { inFile, forRunOnly };
    void setCurrent(size_t index, Keep keep = Keep::inFile);
    bool full() const { return profiles_.size() >= kMostProfiles; }

    // Runs after each write of the list file (the page then keeps it).
    std::function<void()> onWritten;
    // What went wrong reading or writing the list, for the user; "" when nothing did.
    std::string problem;

  private:
    bool save();
    std::string numberedFile(int number) const;
    std::optional<int> numberOf(std::string_view file) const;
    void takeFilesOnDisk();

    std::string folder_;
    std::string stem_;       // "prefs"
    std::string extension_;  // ".sqlite"
    std::vector<Profile> profiles_;
    size_t current_ = 0;
    // Numbers are never used twice, so a new profile never meets a deleted one's files.
    int nextNumber_ = 2;
};

}  // namespace profiles
