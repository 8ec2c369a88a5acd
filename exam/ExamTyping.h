#pragma once

// The typing of one exam as it goes: the passage's characters, what the student has typed
// so far with Backspace taken into account, and which typed characters are wrong. A
// character is judged against the character at the same place of the passage word with
// the same number, so that a word typed wrong does not make every later one wrong as well;
// the score itself aligns whole words when the test ends (scoreExam).

#include <cstddef>
#include <string>
#include <vector>

namespace exam {

class ExamTyping {
  public:
    // passage: words separated by single spaces.
    explicit ExamTyping(const std::string& passage = {});

    // One character typed (a letter, a digit, a mark or the space).
    void type(const std::string& unit);
    // Backspace: takes the last character back; nothing when none is typed.
    void erase();

    const std::vector<std::string>& passageUnits() const { return passage_; }
    size_t typedCount() const { return typed_.size(); }
    const std::string& typedAt(size_t i) const { return typed_[i].unit; }
    bool wrongAt(size_t i) const { return typed_[i].wrong; }
    std::string typedText() const;
    // The passage character the next one typed is judged against (passageUnits().size()
    // past the end).
    size_t expectedIndex() const;
    // Whether the passage's last word has been typed to its length.
    bool finished() const;

  private:
    // A place in the passage: word number, character within it.
    struct Place {
        size_t word = 0;
        size_t character = 0;
    };
    struct Typed {
        std::string unit;
        bool wrong = false;
        Place before;
    };
    size_t wordLength(size_t word) const;

    std::vector<std::string> passage_;
    std::vector<size_t> wordStarts_;
    std::vector<Typed> typed_;
    Place next_;
};

}  // namespace exam
