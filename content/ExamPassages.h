#pragma once

// The passages of the timed exams: running Turkish text written for this app, graded from
// short plain sentences to long paragraphs with capitals, digits, full stops and commas.
// Every character is one the on-screen keyboard has, so each passage can be typed on
// every device. A test taken longer than a passage goes on with the next one, and after the
// last one with the first.

#include <span>
#include <string_view>

namespace content {

struct ExamPassage {
    std::string_view title;  // shown in the exam menu and on the result sheet
    std::string_view text;   // UTF-8; words separated by single spaces, no line breaks
};

// In order from the easiest to the hardest; an exam names its passage by index.
std::span<const ExamPassage> examPassages();

}  // namespace content
