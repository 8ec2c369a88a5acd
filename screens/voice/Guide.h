#pragma once

// The spoken guide: what the student is to type next, a wrong key, the results and each
// control the keyboard focus comes to, said aloud while the "Sesli rehber" setting is on
// and always given to screen readers (engine::Runtime::announce).

#include <string>

namespace engine {
class Object;
}

namespace voice {

bool speechOn();
void say(const std::string& text);
// The character to type next, with its finger where the finger table knows it.
void sayNext(const std::string& character);
// A judged key and what follows it: the next character, or nothing at the level's end.
void sayJudged(const std::string& expected, const std::string& given, const std::string& next);
void sayResults(int right, int total, int percent);
// The caption of a control the focus came to.
void sayControl(const engine::Object& control);

}  // namespace voice
