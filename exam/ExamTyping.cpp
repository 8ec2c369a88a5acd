/*
 * Keeps the typed text as a stack in which each unit remembers the place it was judged at, while
 * next_ is the place of the coming one. Typing judges a unit at next_, moves it on and pushes;
 * erasing pops and puts next_ back, so nothing is judged again.
 */
#include "exam/ExamTyping.h"

#include "engine/Utf8.h"

namespace exam {

ExamTyping::ExamTyping(const std::string& passage) : passage_(engine::utf8::units(passage)) {
    if (passage_.empty()) return;
    wordStarts_.push_back(0);
    for (size_t i = 0; i < passage_.size(); ++i) {
        if (passage_[i] == " ") wordStarts_.push_back(i + 1);
    }
}

size_t ExamTyping::wordLength(size_t word) const {
    if (word >= wordStarts_.size()) return 0;
    // The next word's start less one leaves out the space: in "ab cd" word 0 ends at 3 - 1 = 2.
    const size_t end = word + 1 < wordStarts_.size() ? wordStarts_[word + 1] - 1 : passage_.size();
    return end - wordStarts_[word];
}

void ExamTyping::type(const std::string& unit) {
    Typed typed{unit, false, next_};
    const size_t length = wordLength(next_.word);
    if (unit == " ") {
        // A space is right where the word has been typed to its length and another follows.
        typed.wrong = next_.character != length || next_.word + 1 >= wordStarts_.size();
        // Even an early space moves on a whole word, so the words after a shortened one keep their
        // own numbers.
        next_ = {next_.word + 1, 0};
    } else {
        // The length test must come first: past the last word the length is 0, which stops the
        // lookups after it from running out of range.
        typed.wrong = next_.character >= length ||
                      passage_[wordStarts_[next_.word] + next_.character] != unit;
        ++next_.character;
    }
    typed_.push_back(std::move(typed));
}

void ExamTyping::erase() {
    if (typed_.empty()) return;
    next_ = typed_.back().before;
    typed_.pop_back();
}

std::string ExamTyping::typedText() const {
    std::string text;
    for (const Typed& typed : typed_) text += typed.unit;
    return text;
}

size_t ExamTyping::expectedIndex() const {
    if (next_.word >= wordStarts_.size()) return passage_.size();
    const size_t length = wordLength(next_.word);
    const size_t within = next_.character < length ? next_.character : length;
    return wordStarts_[next_.word] + within;
}

bool ExamTyping::finished() const {
    return !wordStarts_.empty() && next_.word + 1 == wordStarts_.size() &&
           next_.character >= wordLength(next_.word);
}

}  // namespace exam
