/*
 * Puts a finished exam's figures on the results screen and leads on to the sheet, a new test or
 * the menu. show() keeps a copy of the exam in finished_, and the sheet and the repeated test both
 * read that copy, so it has to run before them; OnOpen() only reveals the screen. The sheet needs
 * a student's name: a stored one is used at once, otherwise the name panel opens, nameKey() edits
 * the field, and saving both stores the name and writes the sheet.
 */
#include "screens/exam/ExamResults.h"

#include <cmath>

#include "content/StoredKeys.h"
#include "engine/Runtime.h"
#include "engine/Utf8.h"
#include "exam/AgeGroups.h"
#include "exam/ExamSheet.h"
#include "screens/ScreenProtocol.h"
#include "screens/Theme.h"
#include "screens/TurkishNumbers.h"
#include "screens/exam/ExamKeys.h"
#include "screens/exam/ExamMenu.h"
#include "screens/exam/ExamScreen.h"

namespace {

// The longest name the field takes, in characters.
constexpr size_t kLongestName = 60;

// Halves round away from zero, so 212.5 is shown as 213.
std::string rounded(double value) {
    return turkishNumbers::grouped(static_cast<int64_t>(std::lround(value)));
}

}  // namespace

std::string ExamResults::verdictText(const exam::FinishedExam& finished) {
    const exam::AgeGroup group = finished.rules.ageGroup;
    const exam::AgeGroupRow& row = exam::ageGroupOf(group);
    // The speed comes from the group's row, while the 1 percent error limit is fixed text here and
    // does not follow the scoring rules by itself.
    const std::string needed = std::string(row.name) + " için en az " +
                               std::to_string(row.qualifyingSpeed) +
                               " net vuruş/dk ve en çok %1 hata gerekir.";
    switch (finished.score.verdict) {
        case exam::Verdict::qualified:
            return "Baraj geçildi: " + needed;
        case exam::Verdict::tooSlow:
            return "Hız yetmedi: " + needed;
        case exam::Verdict::tooManyErrors:
            return "Hata çok: " + needed;
        case exam::Verdict::none:
            // Leaves the switch for the sentence below, which does not use the requirement text
            // built above.
            break;
    }
    return "Yaş grubu seçilmedi; baraj değerlendirmesi yok.";
}

std::string ExamResults::wrongWordsText(const exam::FinishedExam& finished) {
    const auto& wrong = finished.score.wrongWords;
    if (wrong.empty()) return "Yanlış kelime yok.";
    std::string text;
    for (const exam::WrongWord& word : wrong) {
        if (!text.empty()) text += "   ";
        // An empty side means the word has no partner: typed "evde" with nothing expected becomes
        // "evde → (fazla)", and a word left out becomes "(yok) → evde".
        const std::string typed = word.typed.empty() ? "(yok)" : word.typed;
        const std::string expected = word.expected.empty() ? "(fazla)" : word.expected;
        text += typed + " → " + expected;
    }
    return text;
}

bool ExamResults::entersName() const {
    return namePanel != nullptr && namePanel->activeSelf() && screens::takesInput(*this);
}

void ExamResults::show(const exam::FinishedExam& finished) {
    finished_ = finished;
    const exam::ExamScore& score = finished.score;
    examGrossText->setText(turkishNumbers::grouped(score.gross));
    examErrorsText->setText(std::to_string(score.errors));
    examNetText->setText(rounded(score.net));
    examWordsText->setText(turkishNumbers::decimal(static_cast<float>(score.words), 1));
    std::string share = "%";
    share += turkishNumbers::decimal(static_cast<float>(score.errorShare), 1);
    examShareText->setText(share);
    examVerdictText->setText(verdictText(finished));
    examVerdictText->color = score.verdict == exam::Verdict::qualified ? theme::success
                             : score.verdict == exam::Verdict::none    ? theme::textMuted
                                                                       : theme::danger;
    examWrongWordsText->setText(wrongWordsText(finished));
    if (rulesText != nullptr) {
        // Rounded to whole seconds before the split, so 119.6 reads as 2 dk 0 sn and the seconds
        // part cannot reach 60.
        const int seconds = static_cast<int>(std::lround(finished.secondsTaken));
        rulesText->setText(finished.passageTitle + " · " + std::to_string(finished.rules.minutes) +
                           " dakika · hata başına " + std::to_string(finished.rules.penalty) +
                           " vuruş · " + std::to_string(seconds / 60) + " dk " +
                           std::to_string(seconds % 60) + " sn yazıldı");
    }
}

void ExamResults::OnOpen(float delay) {
    if (namePanel != nullptr) namePanel->setActive(false);
    screens::showScreen(object(), *group, delay);
}

void ExamResults::OnClose(float delay) {
    screens::hideScreen(object(), *group, delay);
}

void ExamResults::OnClickSheet() {
    const std::string name = engine::runtime().prefs->getString(storedKeys::examStudentName);
    if (!name.empty()) {
        writeSheet(name);
        return;
    }
    nameInput->setText("");
    namePanel->setActive(true);
    if (nameKeyboardArea != nullptr) examKeys::showKeyboardIn(*nameKeyboardArea, namePhysicalHint);
}

void ExamResults::nameKey(const std::string& key) {
    if (!entersName()) return;
    // Works on whole units rather than bytes, so erasing a letter such as "ş", two bytes in UTF-8,
    // does not leave half of it behind.
    std::vector<std::string> units = engine::utf8::units(nameInput->text());
    if (key == "back") {
        if (!units.empty()) units.pop_back();
    } else if (key != "shift" && units.size() < kLongestName) {
        // Once the field holds 60 units further characters are dropped, while "back" still erases.
        units.push_back(key);
    }
    std::string text;
    for (const std::string& unit : units) text += unit;
    nameInput->setText(text);
}

void ExamResults::OnClickNameSave() {
    std::string name = nameInput->text();
    // Spaces around the name are not part of it.
    const size_t start = name.find_first_not_of(' ');
    // A field of spaces alone stores nothing and leaves the panel open.
    if (start == std::string::npos) return;
    // For "  ab c " the first letter is at 2 and the last at 5, so 5 - 2 + 1 = 4 bytes stay: "ab
    // c", with its inner space.
    name = name.substr(start, name.find_last_not_of(' ') - start + 1);
    engine::runtime().prefs->setString(storedKeys::examStudentName, name);
    namePanel->setActive(false);
    writeSheet(name);
}

void ExamResults::OnClickNameCancel() {
    namePanel->setActive(false);
}

void ExamResults::writeSheet(const std::string& name) {
    const exam::SheetWritten written = exam::writeSheet(finished_, name);
    engine::runtime().notify(written.ok ? "Sonuç belgesi kaydedildi: " + written.where
                                        : "Sonuç belgesi yazılamadı.");
}

void ExamResults::OnClickAgain() {
    // The rules are repeated but the passage is asked from the menu again. begin() comes before
    // OnOpen(), which draws what begin() has prepared.
    ExamScreen::Instance->begin(finished_.rules, ExamMenu::passageToType());
    ExamScreen::Instance->OnOpen(0);
    OnClose(0);
}

void ExamResults::OnClickMenu() {
    ExamMenu::Instance->OnOpen(0);
    OnClose(0);
}

void ExamResults::OnClickBack() {
    if (namePanel != nullptr && namePanel->activeSelf()) {
        OnClickNameCancel();
    } else {
        OnClickMenu();
    }
}
