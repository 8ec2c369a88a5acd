#include "exam/ExamUpload.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace exam {
namespace {

// A wrong word is cut to this many bytes, at a character's start, so that a long run
// typed without spaces still fits what the server takes.
constexpr size_t kLongestWord = 200;

std::string cut(const std::string& word) {
    if (word.size() <= kLongestWord) return word;
    size_t end = kLongestWord;
    while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;
    return word.substr(0, end);
}

}  // namespace

std::string verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::qualified:
            return "Baraj geçildi";
        case Verdict::tooSlow:
            return "Baraj hızına ulaşılamadı";
        case Verdict::tooManyErrors:
            return "Hata oranı barajın üstünde";
        case Verdict::none:
            break;
    }
    return "Değerlendirilmedi";
}

std::string uploadBody(const std::string& id, const FinishedExam& finished) {
    const ExamScore& score = finished.score;
    nlohmann::json wrong = nlohmann::json::array();
    for (const WrongWord& word : score.wrongWords)
        wrong.push_back({{"typed", cut(word.typed)}, {"expected", cut(word.expected)}});
    const nlohmann::json body = {
        {"id", id},
        {"kind", "exam"},
        {"finishedAt", finished.finishedAt},
        {"passageTitle", finished.passageTitle.empty() ? "Sınav" : finished.passageTitle},
        {"minutes", finished.rules.minutes},
        {"penalty", finished.rules.penalty},
        {"gross", score.gross},
        {"errors", score.errors},
        {"net", score.net},
        {"words", std::lround(score.words)},
        // Kept in percent here; the server takes a share of 0..1.
        {"errorShare", std::clamp(score.errorShare / 100.0, 0.0, 1.0)},
        {"verdict", verdictName(score.verdict)},
        {"wrongWords", wrong}};
    // Characters that are not UTF-8 are replaced, so that a body can always be written.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace exam
