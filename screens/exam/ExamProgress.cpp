/*
 * Fills the exams' panel from the exam history each time it is opened: the best result, an average
 * of the latest ones and a row of text for each recent exam. Without a history it shows the same
 * as with an empty one.
 */
#include "screens/exam/ExamProgress.h"

#include <cmath>
#include <ctime>
#include <string>

#include "exam/ExamHistory.h"
#include "screens/TurkishNumbers.h"

namespace {

// The date in the device's own time zone, so an exam near midnight falls on the day the user saw.
// It takes 10 characters, such as 05.03.2024, and the end mark.
std::string dayOf(int64_t unixSeconds) {
    const std::time_t when = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

std::string net(double value) {
    // Rounded before grouping: 1234.5 becomes 1235 and is shown as "1.235".
    return turkishNumbers::grouped(static_cast<int64_t>(std::lround(value)));
}

std::string rowText(const exam::FinishedExam& finished) {
    const exam::ExamScore& score = finished.score;
    std::string share = "%";
    // The share is printed as it stands, not multiplied by 100: 2.5 gives "%2,5".
    share += turkishNumbers::decimal(static_cast<float>(score.errorShare), 1);
    return dayOf(finished.finishedAt) + "  " + finished.passageTitle + " · " +
           std::to_string(finished.rules.minutes) + " dk · " + net(score.net) + " net vuruş/dk · " +
           std::to_string(score.errors) + " hata (" + share + ") · ceza " +
           std::to_string(finished.rules.penalty);
}

}  // namespace

void ExamProgress::OnClickOpen() {
    // Filled before it is shown, so that old figures never appear; the panel is not updated while
    // it stays open.
    fill();
    if (panel != nullptr) panel->setActive(true);
}

void ExamProgress::OnClickClose() {
    if (panel != nullptr) panel->setActive(false);
}

void ExamProgress::fill() {
    exam::ExamHistory* history = exam::ExamHistory::Instance;
    const std::vector<exam::FinishedExam> recent =
        history != nullptr ? history->recent(std::max(kRecentCount, examRows.size()))
                           : std::vector<exam::FinishedExam>{};
    const std::optional<exam::FinishedExam> best =
        history != nullptr ? history->best() : std::nullopt;
    if (examEmptyText != nullptr) examEmptyText->object().setActive(recent.empty());
    if (examBestText != nullptr) {
        examBestText->setText(best ? net(best->score.net) + " net vuruş/dk · " +
                                         best->passageTitle + ", " + dayOf(best->finishedAt)
                                   : "");
    }
    if (examRecentText != nullptr) {
        double sum = 0;
        // The average takes kRecentCount exams at most, even when more were read for the rows.
        // With none, the text is emptied and the division is not reached.
        const size_t count = std::min(recent.size(), kRecentCount);
        for (size_t i = 0; i < count; ++i) sum += recent[i].score.net;
        examRecentText->setText(count > 0 ? net(sum / static_cast<double>(count)) +
                                                " net vuruş/dk · son " + std::to_string(count) +
                                                " sınavın ortalaması"
                                          : "");
    }
    for (size_t i = 0; i < examRows.size(); ++i) {
        // Rows beyond the exams found are emptied, so that no text from an earlier filling stays.
        examRows[i]->setText(i < recent.size() ? rowText(recent[i]) : "");
    }
}
