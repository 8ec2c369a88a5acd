/*
 * Shows the profiles as cells and runs choosing, adding, renaming and deleting them. The cells'
 * buttons carry an index into the profile list, so rebuild() remakes the cells on opening and
 * after a change. Typed units pass through typeName() into the name field and, on Enter, to
 * OnClickSaveName(), which renames if renaming_ holds an index and adds otherwise. Without a
 * profiles service the main menu's button is hidden and OnClickOpen() does nothing.
 */
#include "screens/ProfileMenu.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "profiles/Profiles.h"
#include "screens/MainMenu.h"
#include "screens/ScreenProtocol.h"

namespace {

profiles::Profiles* service() {
    return profiles::Profiles::Instance;
}

}  // namespace

void ProfileMenu::onCreate() {
    Instance = this;
    nameInput->characterLimit = profiles::kLongestProfileName;
}

// MainMenu::Instance must be set by now. The list is offered only when askAtStart is on and there
// are at least two profiles; with a single one there is nothing to choose, so the main menu stays.
void ProfileMenu::onFirstFrame() {
    profiles::Profiles* profiles = service();
    if (profileButton != nullptr) profileButton->setActive(profiles != nullptr);
    if (profiles != nullptr && profileButtonCaption != nullptr)
        profileButtonCaption->setText(profiles->currentName());
    if (profiles != nullptr && profiles->askAtStart && profiles->list().size() > 1) {
        rebuild();
        MainMenu::Instance->OnClose(0);
        OnOpen(0);
        return;
    }
    object().setActive(false);
}

void ProfileMenu::onFrame() {
    // A closing screen still counts as shown, so takesInput() is what keeps keys typed during the
    // fade out of the name.
    if (!entersName() || !screens::takesInput(*this)) return;
    for (const std::string& unit : engine::utf8::units(engine::runtime().input.typed)) {
        // The entry may close on Enter; what follows it in the same frame is not its.
        if (!entersName()) break;
        typeName(unit);
    }
}

bool ProfileMenu::takesTyped(const std::string&) const {
    return shown() && entersName();
}

void ProfileMenu::OnOpen(float delay) {
    rebuild();
    screens::showScreen(object(), *group, delay);
}

void ProfileMenu::OnClose(float delay) {
    screens::hideScreen(object(), *group, delay);
}

void ProfileMenu::OnClickOpen() {
    if (service() == nullptr) return;
    MainMenu::Instance->OnClose(0);
    OnOpen(0);
}

void ProfileMenu::OnClickClose() {
    // Both panels are put away before the fade, so the screen does not come back later with an old
    // entry or question open.
    namePanel->setActive(false);
    deletePanel->setActive(false);
    OnClose(0);
    MainMenu::Instance->OnOpen(0);
}

void ProfileMenu::back() {
    if (entersName()) {
        OnClickCancelName();
    } else if (confirming()) {
        OnClickDeleteCancel();
    } else {
        OnClickClose();
    }
}

// The old cells go before the service is checked, so without one the list ends up empty instead of
// stale. The click handlers hold i by value, which is right only while the list keeps its order.
void ProfileMenu::rebuild() {
    profiles::Profiles* profiles = service();
    for (engine::Object* cell : cells_) object().scene()->destroy(*cell);
    cells_.clear();
    if (profiles == nullptr) return;
    const std::vector<profiles::Profile>& list = profiles->list().profiles();
    const bool changes = profiles->changesAllowed;
    for (size_t i = 0; i < list.size(); ++i) {
        engine::Object& cell = object().scene()->instantiate(*cellTemplate, *listContent);
        cell.setName("profileCell");
        cell.setActive(true);
        cell.get<engine::Button>()->onClick = [this, i] { OnClickChoose(i); };
        cell.findChild("profileName")->get<engine::Label>()->setText(list[i].name);
        cell.findChild("currentMark")->setActive(i == profiles->current());
        engine::Object* rename = cell.findChild("renameButton");
        rename->get<engine::Button>()->onClick = [this, i] { OnClickRename(i); };
        rename->setActive(changes);
        engine::Object* remove = cell.findChild("deleteButton");
        remove->get<engine::Button>()->onClick = [this, i] { OnClickDelete(i); };
        // The last profile stays.
        remove->setActive(changes && list.size() > 1);
        cells_.push_back(&cell);
    }
    addButton->setActive(changes && !profiles->list().full());
    if (profileButtonCaption != nullptr) profileButtonCaption->setText(profiles->currentName());
}

void ProfileMenu::OnClickChoose(size_t indexLocal) {
    if (profiles::Profiles* profiles = service()) profiles->choose(indexLocal);
    // This also renews the caption on the main menu's profile button before that menu returns.
    rebuild();
    OnClickClose();
}

void ProfileMenu::OnClickAdd() {
    renaming_.reset();
    nameTitle->setText("Yeni profil");
    showName("");
    namePanel->setActive(true);
}

void ProfileMenu::OnClickRename(size_t indexLocal) {
    profiles::Profiles* profiles = service();
    if (profiles == nullptr || indexLocal >= profiles->list().size()) return;
    renaming_ = indexLocal;
    nameTitle->setText("Profilin yeni adı");
    showName(profiles->list().profiles()[indexLocal].name);
    namePanel->setActive(true);
}

void ProfileMenu::OnClickCancelName() {
    namePanel->setActive(false);
}

// A refused name leaves the panel open with the reason shown. The next edit goes through
// showName(), which replaces that reason.
void ProfileMenu::OnClickSaveName() {
    profiles::Profiles* profiles = service();
    if (profiles == nullptr) return;
    const profiles::NameProblem wrong = renaming_ ? profiles->rename(*renaming_, nameInput->text())
                                                  : profiles->add(nameInput->text());
    if (wrong != profiles::NameProblem::none) {
        nameProblem->setText(profiles::describe(wrong));
        return;
    }
    namePanel->setActive(false);
    rebuild();
    // A new profile is the one in use from now on: the main menu comes back with it.
    if (!renaming_) OnClickClose();
}

void ProfileMenu::OnClickDelete(size_t indexLocal) {
    profiles::Profiles* profiles = service();
    if (profiles == nullptr || indexLocal >= profiles->list().size()) return;
    // Kept until the question is answered. OnClickDeleteConfirm() passes it on without checking it
    // again, so the list must not change in between.
    deleting_ = indexLocal;
    deleteQuestion->setText("“" + profiles->list().profiles()[indexLocal].name +
                            "” profili silinsin mi?");
    deletePanel->setActive(true);
}

void ProfileMenu::OnClickDeleteConfirm() {
    deletePanel->setActive(false);
    if (profiles::Profiles* profiles = service()) {
        if (!profiles->remove(deleting_))
            engine::runtime().notify("Profil silinemedi: dosyası taşınamadı.");
    }
    // Done after a failed removal too, so that the cells show what the list really holds.
    rebuild();
}

void ProfileMenu::OnClickDeleteCancel() {
    deletePanel->setActive(false);
}

// A unit that is neither a control key handled here nor fit for a name is dropped without a
// message.
void ProfileMenu::typeName(const std::string& unit) {
    if (unit == "\r" || unit == "\n") {
        OnClickSaveName();
    } else if (unit == "\b") {
        showName(engine::utf8::dropLastUnit(nameInput->text()));
    } else if (profiles::fitsProfileName(unit)) {
        showName(nameInput->text() + unit);
    }
}

// With "Ada " in the field the next letter goes in as given; with "Ada" it is folded first. An
// empty field counts as a word's start.
void ProfileMenu::typeBoardLetter(const std::string& capital) {
    const std::string& text = nameInput->text();
    const bool wordStart = text.empty() || text.back() == ' ';
    typeName(wordStart ? capital : profiles::foldedProfileName(capital));
}

// The length is read back from the field, so the notice judges what the field holds and not what
// was passed in. It appears on reaching the limit, and goes again once a character is taken off.
void ProfileMenu::showName(const std::string& text) {
    nameInput->setText(text);
    nameProblem->setText(engine::utf8::unitCount(nameInput->text()) >= profiles::kLongestProfileName
                             ? "En çok " + std::to_string(profiles::kLongestProfileName) + " harf"
                             : "");
}
