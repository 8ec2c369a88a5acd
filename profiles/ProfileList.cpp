/*
 * Keeps the profiles in a vector and mirrors it to a JSON file beside the store. load() splits the
 * first path into folder, stem and extension, from which the other paths are built, then reads the
 * list and scans the folder for numbered files. Changes are made in memory first and then written
 * by save(), which rewrites the whole list. Callers address a profile by its index, the JSON by
 * its file name, so current_ is looked up again by file after a load or a removal.
 */
#include "profiles/ProfileList.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/SceneDump.h"
#include "engine/StorePath.h"

namespace profiles {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNumberedPart = "-profile-";

// A file that cannot be opened gives an empty string, which load() fails to parse and treats like
// a damaged list.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A name for a profile whose kept name cannot be taken, free among the others.
std::string freeName(const ProfileList& list, int number) {
    std::string name = "Profil " + std::to_string(number);
    // With "Profil 3" taken this tries "Profil 3-2", then "Profil 3-3", until find() meets no
    // equal name.
    for (int n = 2; list.find(name).has_value(); ++n)
        name = "Profil " + std::to_string(number) + "-" + std::to_string(n);
    return name;
}

}  // namespace

ProfileList ProfileList::load(const std::string& firstPath) {
    ProfileList list;
    const fs::path first(firstPath);
    list.folder_ = first.parent_path().string();
    list.stem_ = first.stem().string();
    list.extension_ = first.extension().string();
    const std::string firstFile = first.filename().string();

    std::error_code error;
    const std::string listPath = list.listPath();
    if (!fs::exists(listPath, error)) {
        list.profiles_.push_back({kFirstProfileName, firstFile});
        return list;
    }
    // With exceptions turned off, bad JSON gives a discarded value; that is no object, so it ends
    // in the else branch below.
    const nlohmann::json kept = nlohmann::json::parse(readFile(listPath), nullptr, false);
    std::string currentFile;
    if (kept.is_object() && kept.value("profiles", nlohmann::json()).is_array()) {
        // The null default makes a missing key look like one of the wrong type, so both are passed
        // over without a throw.
        if (kept.value("current", nlohmann::json()).is_string()) currentFile = kept["current"];
        // A kept value below 2 is raised to 2, the smallest number numberOf() accepts; a file
        // numbered 1 would be dropped at the next load.
        if (kept.value("nextNumber", nlohmann::json()).is_number_integer())
            list.nextNumber_ = std::max(2, kept["nextNumber"].get<int>());
        for (const nlohmann::json& entry : kept["profiles"]) {
            if (!entry.is_object() || list.full()) continue;
            const std::string file = entry.value("file", nlohmann::json()).is_string()
                                         ? entry["file"].get<std::string>()
                                         : "";
            // Only the store's own file and numbered files beside it are ever opened: an
            // edited list can point nowhere else.
            const std::optional<int> number = list.numberOf(file);
            if (file != firstFile && !number) continue;
            // Two entries with one file would be two profiles sharing a store, so the first entry
            // wins.
            const bool listed = std::any_of(list.profiles_.begin(), list.profiles_.end(),
                                            [&](const Profile& p) { return p.file == file; });
            if (listed) continue;
            std::string name = entry.value("name", nlohmann::json()).is_string()
                                   ? tidyProfileName(entry["name"].get<std::string>())
                                   : "";
            // Checked against the entries taken so far, so of two equal names the later one is
            // replaced. The store's own file has no number and counts as 1 here.
            if (checkProfileName(name, list.namesBut(std::nullopt)) != NameProblem::none)
                name = freeName(list, number.value_or(1));
            list.profiles_.push_back({name, file});
        }
    } else {
        // An empty answer leaves the new name out of the message. Setting problem also has
        // takeFilesOnDisk() bring back files that the list lacks.
        const std::string aside = engine::store::setAside(listPath, "damaged");
        list.problem = "Profil listesi okunamadı" +
                       (aside.empty() ? std::string() : "; " + aside + " olarak saklandı") +
                       ". Profiller dosyalarından yeniden bulundu.";
    }
    // save() reads profiles_[current_], so the list must hold at least one profile. Done before
    // the scan, this also puts the store's own file ahead of the recovered ones.
    if (list.profiles_.empty()) list.profiles_.push_back({kFirstProfileName, firstFile});
    list.takeFilesOnDisk();
    // When no file matches, as when the current entry was dropped above, current_ stays 0.
    for (size_t i = 0; i < list.profiles_.size(); ++i) {
        if (list.profiles_[i].file == currentFile) list.current_ = i;
    }
    if (!list.problem.empty()) list.save();
    return list;
}

// Profiles whose files are there but which the list does not hold (a list set aside as
// damaged) come back under a number's name; the next number passes every file's.
void ProfileList::takeFilesOnDisk() {
    std::error_code error;
    std::vector<int> unlisted;
    // The error_code forms end the loop instead of throwing when the folder cannot be read. An
    // empty folder_ stands for the working directory.
    for (fs::directory_iterator it(folder_.empty() ? "." : folder_, error), last;
         !error && it != last; it.increment(error)) {
        const std::string file = it->path().filename().string();
        const std::string prefix = stem_ + kNumberedPart;
        if (file.rfind(prefix, 0) != 0) continue;
        int number = 0;
        const char* digits = file.data() + prefix.size();
        // Parsing stops at the first character that is no digit, so prefs-profile-7.sqlite.x still
        // gives 7 and raises nextNumber_ to 8. Numbers of files with something after the extension
        // are passed too.
        const auto [end, fault] = std::from_chars(digits, file.data() + file.size(), number);
        if (fault != std::errc() || end == digits) continue;
        nextNumber_ = std::max(nextNumber_, number + 1);
        const bool listed = std::any_of(profiles_.begin(), profiles_.end(),
                                        [&](const Profile& p) { return p.file == file; });
        // Files are taken back only when the list was damaged. numberOf() demands the exact form,
        // so a file with a longer ending raises the number but becomes no profile.
        if (!problem.empty() && numberOf(file) && !listed) unlisted.push_back(number);
    }
    // Directory order is unspecified; sorting makes the result repeatable and favours the lowest
    // numbers when the list fills up.
    std::sort(unlisted.begin(), unlisted.end());
    for (const int number : unlisted) {
        if (!full()) profiles_.push_back({freeName(*this, number), numberedFile(number)});
    }
}

std::string ProfileList::numberedFile(int number) const {
    return stem_ + kNumberedPart + std::to_string(number) + extension_;
}

// Accepts only the form numberedFile() writes: prefs-profile-12.sqlite gives 12, while the numbers
// 1, 02 and 3x give none. The size test leaves at least one character between prefix and
// extension, which digits.front() relies on.
std::optional<int> ProfileList::numberOf(std::string_view file) const {
    const std::string prefix = stem_ + kNumberedPart;
    if (file.size() <= prefix.size() + extension_.size() || file.rfind(prefix, 0) != 0 ||
        file.substr(file.size() - extension_.size()) != extension_)
        return std::nullopt;
    const std::string_view digits =
        file.substr(prefix.size(), file.size() - prefix.size() - extension_.size());
    int number = 0;
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (fault != std::errc() || end != digits.data() + digits.size() || number < 2 ||
        digits.front() == '0')
        return std::nullopt;
    return number;
}

// An index past the end makes at() throw.
std::string ProfileList::pathOf(size_t index) const {
    return (fs::path(folder_) / profiles_.at(index).file).string();
}

std::string ProfileList::listPath() const {
    return (fs::path(folder_) / (stem_ + "-profiles.json")).string();
}

std::optional<size_t> ProfileList::find(std::string_view name) const {
    const std::string folded = foldedProfileName(name);
    for (size_t i = 0; i < profiles_.size(); ++i) {
        if (foldedProfileName(profiles_[i].name) == folded) return i;
    }
    return std::nullopt;
}

std::vector<std::string> ProfileList::namesBut(std::optional<size_t> except) const {
    std::vector<std::string> names;
    for (size_t i = 0; i < profiles_.size(); ++i) {
        // An empty except equals no index, so nullopt keeps every name. rename() passes its own
        // index, which lets a profile change just the case of its name.
        if (i != except) names.push_back(profiles_[i].name);
    }
    return names;
}

NameProblem ProfileList::add(std::string_view name) {
    const NameProblem wrong = checkProfileName(name, namesBut(std::nullopt));
    if (wrong != NameProblem::none) return wrong;
    if (full()) return NameProblem::listFull;
    // The number is used up as the file is named; the save() that follows keeps the raised number
    // together with the entry.
    profiles_.push_back({tidyProfileName(name), numberedFile(nextNumber_++)});
    save();
    return NameProblem::none;
}

NameProblem ProfileList::rename(size_t index, std::string_view name) {
    if (index >= profiles_.size()) return NameProblem::empty;
    const NameProblem wrong = checkProfileName(name, namesBut(index));
    if (wrong != NameProblem::none) return wrong;
    profiles_[index].name = tidyProfileName(name);
    save();
    return NameProblem::none;
}

NameProblem ProfileList::useNamed(std::string_view name) {
    std::optional<size_t> named = find(name);
    if (!named) {
        const NameProblem wrong = add(name);
        if (wrong != NameProblem::none) return wrong;
        // add() appends, so the new profile is the last one.
        named = profiles_.size() - 1;
    }
    setCurrent(*named);
    return NameProblem::none;
}

bool ProfileList::remove(size_t index) {
    if (index >= profiles_.size() || profiles_.size() < 2) return false;
    const std::string path = pathOf(index);
    std::error_code error;
    // Moved before the list changes, so a failed move leaves the profile listed. A profile without
    // a file yet is simply dropped.
    if (fs::exists(path, error) && engine::store::setAside(path, "deleted").empty()) return false;
    // What a page kept beside the file for its next start goes with it.
    if (fs::exists(path + "-held", error)) engine::store::setAside(path + "-held", "deleted");
    // Erasing shifts the later positions, so the current profile is found again by its file: with
    // current_ 2 and index 0 removed, it becomes 1. If the current one was erased, nothing matches
    // and 0 stays.
    const std::string currentFile = profiles_[current_].file;
    profiles_.erase(profiles_.begin() + static_cast<std::ptrdiff_t>(index));
    current_ = 0;
    for (size_t i = 0; i < profiles_.size(); ++i) {
        if (profiles_[i].file == currentFile) current_ = i;
    }
    save();
    return true;
}

void ProfileList::setCurrent(size_t index, Keep keep) {
    if (index >= profiles_.size() || index == current_) return;
    current_ = index;
    // forRunOnly merely skips this write; a later save() stores whichever profile is current by
    // then.
    if (keep == Keep::inFile) save();
}

bool ProfileList::save() {
    nlohmann::json entries = nlohmann::json::array();
    for (const Profile& profile : profiles_)
        entries.push_back({{"name", profile.name}, {"file", profile.file}});
    const nlohmann::json kept{
        {"profiles", entries}, {"current", profiles_[current_].file}, {"nextNumber", nextNumber_}};
    // A failed write leaves the change standing in memory and its reason in problem; onWritten
    // runs only after a successful one.
    if (!engine::writeFileAtomically(listPath(), kept.dump(2) + "\n")) {
        problem = "Profil listesi kaydedilemedi: " + listPath();
        return false;
    }
    if (onWritten) onWritten();
    return true;
}

}  // namespace profiles
