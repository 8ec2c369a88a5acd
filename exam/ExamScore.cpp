#include "exam/ExamScore.h"

#include <algorithm>
#include <cstdint>

#include "exam/AgeGroups.h"
#include "exam/ExamWords.h"

namespace exam {
namespace {

// The word alignment's table: cost[i][j] is the fewest errors in typing the first i
// typed words for the first j passage words, a word typed differently, left out or
// added costing one.
class Alignment {
  public:
    Alignment(const std::vector<std::string>& typed, const std::vector<std::string>& passage)
        : typed_(typed), passage_(passage), columns_(passage.size() + 1) {
        cost_.resize((typed.size() + 1) * columns_);
        for (size_t j = 0; j < columns_; ++j) at(0, j) = static_cast<int32_t>(j);
        for (size_t i = 1; i <= typed.size(); ++i) {
            at(i, 0) = static_cast<int32_t>(i);
            for (size_t j = 1; j < columns_; ++j) {
                const int32_t pair = at(i - 1, j - 1) + (typed[i - 1] == passage[j - 1] ? 0 : 1);
                at(i, j) = std::min({pair, at(i - 1, j) + 1, at(i, j - 1) + 1});
            }
        }
    }

    int32_t cost(size_t i, size_t j) const { return cost_[i * columns_ + j]; }

    // The wrong words on the way to (i, j), in passage order.
    std::vector<WrongWord> wrongWords(size_t i, size_t j) const {
        std::vector<WrongWord> wrong;
        // Of equal ways, a word left out is taken before a word typed wrong, so that two
        // words typed as one read as the first typed wrong and the second left out.
        while (i > 0 || j > 0) {
            const int32_t here = cost(i, j);
            if (i > 0 && j > 0 && typed_[i - 1] == passage_[j - 1] && here == cost(i - 1, j - 1)) {
                --i;
                --j;
            } else if (j > 0 && here == cost(i, j - 1) + 1) {
                wrong.push_back({"", passage_[j - 1]});
                --j;
            } else if (i > 0 && j > 0 && here == cost(i - 1, j - 1) + 1) {
                wrong.push_back({typed_[i - 1], passage_[j - 1]});
                --i;
                --j;
            } else {
                wrong.push_back({typed_[i - 1], ""});
                --i;
            }
        }
        std::reverse(wrong.begin(), wrong.end());
        return wrong;
    }

  private:
    int32_t& at(size_t i, size_t j) { return cost_[i * columns_ + j]; }

    const std::vector<std::string>& typed_;
    const std::vector<std::string>& passage_;
    size_t columns_;
    std::vector<int32_t> cost_;
};

// The errors of the typed words against the passage's, and which words they are. When
// the test ended on time, the passage words not reached are no errors, and the word in
// progress (the last one, which may be empty after a space) is one only if what it has
// so far already differs from the start of the word it stands for.
struct Errors {
    int count = 0;
    std::vector<WrongWord> words;
};

Errors countErrors(std::vector<std::string> typed, const std::vector<std::string>& passage,
                   bool finished) {
    if (typed.empty()) return {};
    if (finished) {
        const Alignment alignment(typed, passage);
        return {alignment.cost(typed.size(), passage.size()),
                alignment.wrongWords(typed.size(), passage.size())};
    }
    const std::string last = typed.back();
    typed.pop_back();
    const Alignment alignment(typed, passage);
    const size_t done = typed.size();
    // The best end: after passage word j, with the word in progress standing for word j+1
    // (as its start, or typed wrong), added after it, or nothing when it is empty.
    int32_t best = INT32_MAX;
    size_t bestJ = 0;
    enum class Last { nothing, startOf, wrongFor, added } bestLast = Last::nothing;
    for (size_t j = 0; j <= passage.size(); ++j) {
        const int32_t before = alignment.cost(done, j);
        auto consider = [&](int32_t cost, Last how) {
            // The furthest end of equal cost: the student has typed up to there.
            if (cost < best || (cost == best && j > bestJ)) {
                best = cost;
                bestJ = j;
                bestLast = how;
            }
        };
        if (last.empty()) consider(before, Last::nothing);
        if (j < passage.size()) {
            const bool start = passage[j].compare(0, last.size(), last) == 0;
            consider(before + (start ? 0 : 1), start ? Last::startOf : Last::wrongFor);
        }
        consider(before + 1, Last::added);
    }
    Errors errors{best, alignment.wrongWords(done, bestJ)};
    if (bestLast == Last::wrongFor) errors.words.push_back({last, passage[bestJ]});
    if (bestLast == Last::added) errors.words.push_back({last, ""});
    return errors;
}

}  // namespace

int qualifyingSpeed(AgeGroup group) {
    return ageGroupOf(group).qualifyingSpeed;
}

ExamScore scoreExam(std::string_view passage, std::string_view typed, const ExamRules& rules,
                    double secondsTaken, bool finished) {
    ExamScore score;
    score.gross = strokesOf(typed);
    const std::vector<std::string> typedWords = splitWords(typed);
    std::vector<std::string> passageWords = splitWords(passage);
    // An alignment of m typed words that ends after passage word j costs at least j - m
    // and the one that ends after word m at most m, so no word past 2m can be of use: the
    // rest of a long run of passages is left out of the table.
    if (!finished && passageWords.size() > 2 * typedWords.size() + 1)
        passageWords.resize(2 * typedWords.size() + 1);
    Errors errors = countErrors(typedWords, passageWords, finished);
    score.errors = errors.count;
    score.wrongWords = std::move(errors.words);
    score.minutes = finished && secondsTaken > 0 ? secondsTaken / 60.0 : rules.minutes;
    if (score.minutes > 0) {
        const double net = score.gross - static_cast<double>(rules.penalty) * score.errors;
        score.net = std::max(0.0, net / score.minutes);
    }
    score.words = score.net / 5;
    score.errorShare = score.gross > 0 ? score.errors * 100.0 / score.gross : 0;
    if (const int speed = qualifyingSpeed(rules.ageGroup); speed > 0) {
        score.verdict = score.net < speed                    ? Verdict::tooSlow
                        : score.errorShare > kMostErrorShare ? Verdict::tooManyErrors
                                                             : Verdict::qualified;
    }
    return score;
}

}  // namespace exam
