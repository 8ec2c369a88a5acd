/*
 * Ties the list to the store in use: a change of the current profile goes through choose(), which
 * updates the list first and then opens the store at the new path.
 */
#include "profiles/Profiles.h"

#include <utility>

namespace profiles {

Profiles::Profiles(ProfileList list, std::function<void(const std::string& path)> open)
    : list_(std::move(list)), open_(std::move(open)) {}

void Profiles::choose(size_t index) {
    if (index >= list_.size() || index == list_.current()) return;
    list_.setCurrent(index,
                     changesAllowed ? ProfileList::Keep::inFile : ProfileList::Keep::forRunOnly);
    open_(list_.pathOf(index));
}

NameProblem Profiles::add(std::string_view name) {
    if (!changesAllowed) return NameProblem::none;
    const NameProblem wrong = list_.add(name);
    if (wrong == NameProblem::none) choose(list_.size() - 1);
    return wrong;
}

NameProblem Profiles::rename(size_t index, std::string_view name) {
    if (!changesAllowed) return NameProblem::none;
    return list_.rename(index, name);
}

bool Profiles::remove(size_t index) {
    if (!changesAllowed || index >= list_.size() || list_.size() < 2) return false;
    // The store in use is closed before its file is moved.
    if (index == list_.current()) choose(index == 0 ? 1 : 0);
    return list_.remove(index);
}

}  // namespace profiles
