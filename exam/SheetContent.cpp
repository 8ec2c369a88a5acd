/*
 * Turns a finished exam into the Turkish strings of its result sheet and names the sheet's file.
 * sheetContent fills labelled rows for the details and the figures, then adds the verdict, its
 * explanation and the wrong words. The score arrives already judged, so the code formats numbers
 * and does not decide anything about passing. Both entry points read the end of the exam through
 * localTime, so the date on the sheet and the one in the file name agree.
 */
#include "exam/SheetContent.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "exam/ExamUpload.h"

namespace exam {
namespace {

// The qualifying speed of an age group, net strokes a minute, and its error share.
struct Qualifying {
    const char* group;
    int speed;
};

// AgeGroup::none leaves the switch for the last return, whose speed of 0 tells the other
// qualifyingOf that there is nothing to compare with.
Qualifying qualifyingOf(AgeGroup group) {
    switch (group) {
        case AgeGroup::upTo12:
            return {"12 yaş ve altı", 100};
        case AgeGroup::from13To16:
            return {"13-16 yaş", 120};
        case AgeGroup::from17To20:
            return {"17-20 yaş", 150};
        case AgeGroup::none:
            break;
    }
    return {"", 0};
}
// Used only in the printed sentence, like the speeds above: changing one changes the explanation,
// not the verdict, which comes with the score.
constexpr int kMostErrorSharePercent = 1;

std::tm localTime(int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

// One decimal with a Turkish decimal comma: 220,7.
std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string result = text;
    // printf writes the separator of the C locale, a point unless the program sets another, so
    // 220.68 is "220.7" here and leaves as "220,7".
    for (char& c : result) {
        if (c == '.') c = ',';
    }
    return result;
}

// Rounds to whole seconds before splitting, so 59.6 becomes 60 and reads "1 dakika", not "60
// saniye". 125 reads "2 dakika 5 saniye", and a zero part is left out unless the whole is under a
// minute.
std::string duration(double seconds) {
    const long whole = std::lround(seconds);
    const long minutes = whole / 60;
    const long rest = whole % 60;
    if (minutes == 0) return std::to_string(rest) + " saniye";
    if (rest == 0) return std::to_string(minutes) + " dakika";
    return std::to_string(minutes) + " dakika " + std::to_string(rest) + " saniye";
}

std::string penaltyName(int penalty) {
    const std::string strokes = std::to_string(penalty) + " vuruş";
    switch (penalty) {
        case 10:
            return strokes + " (okul sınavı)";
        case 50:
            return strokes + " (klavye yarışması)";
        case 100:
            return strokes + " (hız yarışması)";
        default:
            return strokes;
    }
}

// For from17To20 this gives "17-20 yaş grubunun barajı: en az 150 net vuruş/dakika, en çok %1
// hata."
std::string qualifyingOf(const ExamRules& rules, Verdict verdict) {
    const Qualifying qualifying = qualifyingOf(rules.ageGroup);
    if (verdict == Verdict::none || qualifying.speed == 0) {
        return "Yaş grubu seçilmediği için baraja göre değerlendirilmedi.";
    }
    return std::string(qualifying.group) + " grubunun barajı: en az " +
           std::to_string(qualifying.speed) + " net vuruş/dakika, en çok %" +
           std::to_string(kMostErrorSharePercent) + " hata.";
}

}  // namespace

SheetContent sheetContent(const FinishedExam& exam, std::string_view studentName) {
    SheetContent content;
    content.heading = "Sınav sonuç belgesi";
    const std::tm finished = localTime(exam.finishedAt);
    char date[32];
    std::strftime(date, sizeof date, "%d.%m.%Y %H:%M", &finished);
    const ExamScore& score = exam.score;
    // The small tolerance keeps a full-length exam from counting as early through floating-point
    // rounding. With 5 minutes allowed and 3.5 used, the row below gains "(metin 3 dakika 30
    // saniye içinde bitti)".
    const bool early = score.minutes + 1e-9 < exam.rules.minutes;
    std::string time = std::to_string(exam.rules.minutes) + " dakika";
    if (early) time += " (metin " + duration(score.minutes * 60) + " içinde bitti)";
    content.details = {
        {"Öğrenci", studentName.empty() ? std::string("-") : std::string(studentName)},
        {"Tarih", date},
        {"Metin", exam.passageTitle},
        {"Süre", time},
        {"Klavye", std::string(1, exam.layout) + " klavye, " +
                       (exam.physical ? "bilgisayar klavyesi" : "ekran klavyesi")},
    };
    content.figures = {
        {"Brüt vuruş", std::to_string(score.gross)},
        {"Hata", std::to_string(score.errors)},
        {"Net vuruş/dakika", decimal(score.net)},
        {"Net kelime/dakika", decimal(score.words)},
        {"Hata oranı", "%" + decimal(score.errorShare)},
        {"Hata başına ceza", penaltyName(exam.rules.penalty)},
    };
    content.verdict = verdictName(score.verdict) + ".";
    content.qualifying = qualifyingOf(exam.rules, score.verdict);
    // An empty side means the word has no counterpart there, so a bracketed note fills the cell.
    for (const WrongWord& word : score.wrongWords) {
        content.wrongWords.push_back({word.typed.empty() ? "(yazılmadı)" : word.typed,
                                      word.expected.empty() ? "(fazla kelime)" : word.expected});
    }
    content.footer = "fqtype, F ve Q klavye için on parmak yazma";
    return content;
}

std::string sheetFileName(int64_t finishedAt) {
    const std::tm finished = localTime(finishedAt);
    // A name with a four-digit year takes 32 characters, well inside the buffer; strftime leaves
    // the contents unspecified when the result does not fit.
    char name[64];
    std::strftime(name, sizeof name, "fqtype-sinav-%Y-%m-%d-%H%M.pdf", &finished);
    return name;
}

}  // namespace exam
