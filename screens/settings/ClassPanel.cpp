/*
 * Collects typed text into three values, sends them off as a join request and redraws the panel
 * from the state of the ClassSync service. Each frame onFrame hands the typed units to type, which
 * edits the active value, moves to the next field or calls OnClickJoin. A join ends in its
 * callback, which clears joining_ and calls refresh. refresh picks between the fields and the
 * joined status, while showFields only repaints the three fields from values_ and activeField_.
 */
#include "screens/settings/ClassPanel.h"

#include <ctime>

#include "classroom/ClassSync.h"
#include "engine/Runtime.h"
#include "engine/Utf8.h"
#include "progress/History.h"
#include "screens/StoreFollower.h"
#include "screens/Theme.h"

namespace {

// Limits in the units that utf8::unitCount counts, in field order. type compares before it
// appends, so a class code of 31 units takes one more and one of 32 takes none.
constexpr std::array<size_t, ClassPanel::fieldCount> longestField = {200, 32, 40};
constexpr std::array<const char*, ClassPanel::fieldCount> placeholders = {
    "Sunucunun adresi (http://…)", "Sınıf kodu", "Adın ve soyadın"};

classroom::ClassSync* classes() {
    return classroom::ClassSync::Instance;
}

// "1 Ocak 14:05", in the time zone of the moment.
std::string momentText(long long unixSeconds) {
    static const char* months[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                   "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    const std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&moment, &local);
    // "14:05" and its terminator need 6 of the 8 bytes. tm_mon runs from 0 to 11, so it indexes
    // months directly.
    char clock[8];
    std::strftime(clock, sizeof clock, "%H:%M", &local);
    return std::to_string(local.tm_mday) + " " + months[local.tm_mon] + " " + clock;
}

}  // namespace

bool ClassPanel::open() const {
    return panel != nullptr && panel->activeInScene();
}

bool ClassPanel::takesTyped(const std::string&) const {
    return open() && fieldsBox->activeSelf();
}

void ClassPanel::onFrame() {
    if (!takesTyped("")) return;
    for (const std::string& unit : engine::utf8::units(engine::runtime().input.typed)) {
        // Asked again before each unit, because an Enter can start a join; if the fields are
        // hidden by then, the rest of the frame's input is dropped.
        if (!takesTyped(unit)) break;
        type(unit);
    }
}

void ClassPanel::OnClickOpen() {
    if (classes() == nullptr) return;
    problem->setText("");
    activeField_ = 0;
    // The panel has to be active before refresh, which stops after the button's caption while
    // open() is false.
    panel->setActive(true);
    refresh();
}

void ClassPanel::OnClickClose() {
    panel->setActive(false);
}

void ClassPanel::OnClickField(size_t fieldI) {
    activeField_ = fieldI;
    showFields();
}

void ClassPanel::OnClickJoin() {
    // joining_ keeps a second click or Enter from sending another request while one is unanswered.
    if (classes() == nullptr || joining_ || screens::refuseChangeWhileFollowing()) return;
    for (size_t i = 0; i < fieldCount; ++i) {
        if (values_[i].empty()) {
            problem->setText(std::string(placeholders[i]) + " gerekli.");
            OnClickField(i);
            return;
        }
    }
    std::string& address = values_[0];
    if (!address.starts_with("http://") && !address.starts_with("https://"))
        address = "http://" + address;
    // Set before the call, so that an answer given from inside join would still leave the flag
    // cleared.
    joining_ = true;
    problem->setText("Sunucuya soruluyor…");
    showFields();
    // The callback keeps this, so the panel must outlive the request.
    classes()->join(address, values_[1], values_[2], [this](const std::string& why) {
        joining_ = false;
        problem->setText(why);
        refresh();
    });
}

void ClassPanel::OnClickLeave() {
    if (classes() == nullptr || screens::refuseChangeWhileFollowing()) return;
    classes()->leave();
    refresh();
}

void ClassPanel::type(const std::string& unit) {
    std::string& value = values_[activeField_];
    if (unit == "\r" || unit == "\n") {
        if (activeField_ + 1 < fieldCount) {
            ++activeField_;
        } else {
            OnClickJoin();
        }
    } else if (unit == "\b") {
        // The cast below matters where char is signed: the first byte of "ş" would be negative
        // there and fail the 0x20 test meant for control characters.
        value = engine::utf8::dropLastUnit(value);
    } else if (unit != "\t" && static_cast<unsigned char>(unit[0]) >= 0x20 &&
               static_cast<size_t>(engine::utf8::unitCount(value)) < longestField[activeField_]) {
        value += unit;
    }
    showFields();
}

void ClassPanel::showFields() {
    for (size_t i = 0; i < fieldCount; ++i) {
        const bool active = i == activeField_;
        // A placeholder shows only in an empty field that is not active; an empty active one shows
        // just the "|" cursor.
        fieldCaptions[i]->setText(values_[i].empty() && !active ? placeholders[i]
                                                                : values_[i] + (active ? "|" : ""));
        fieldImages[i]->color = active ? theme::accent : fieldFill;
    }
}

void ClassPanel::refresh() {
    classroom::ClassSync* service = classes();
    const bool joined = service != nullptr && service->joined();
    if (buttonCaption != nullptr)
        buttonCaption->setText(joined ? "Sınıf: " + service->className() : "Sınıfa katıl");
    if (!open()) return;
    fieldsBox->setActive(!joined);
    joinButton->setActive(!joined);
    leaveButton->setActive(joined);
    if (!joined) {
        status->setText("Öğretmeninin verdiği sunucu adresini ve sınıf kodunu yaz.");
        showFields();
        return;
    }
    // joined is true only with a service, so service is not null from here on.
    const long long sent = service->lastSent();
    const size_t waiting =
        progress::History::Instance != nullptr ? progress::History::Instance->outboxCount() : 0;
    std::string text = "Sınıf: " + service->className() + "\n" +
                       (sent > 0 ? "Son gönderim: " + momentText(sent) : "Henüz gönderim yok");
    if (waiting > 0) text += "\nGönderilmeyi bekleyen: " + std::to_string(waiting) + " sonuç";
    status->setText(text);
}
