#include "content/StoredKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// The keys are those of the files that earlier versions wrote: a key spelt anew would
// lose every user's settings and words.
TEST(StoredKeys, AreTheKeysOfTheFilesWrittenBefore) {
    const std::pair<std::string, std::string> cases[] = {
        {storedKeys::keyboardSelect, "KeyboardSelect"},
        {storedKeys::keyboardSecondSelect, "KeyboardSecondSelect"},
        {storedKeys::keyboardSelectOTG, "KeyboardSelectOTG"},
        {storedKeys::physicalKeyboardOn, "OTG"},
        {storedKeys::windowSize, "WindowSize"},
        {storedKeys::windowFullScreen, "WindowFullScreen"},
        {storedKeys::ownWords, "kelimeleriSenBelirlekeep"},
        {storedKeys::wordList("orta"), "ortakeep"},
    };
    for (const auto& [key, written] : cases) EXPECT_EQ(key, written);
}

}  // namespace
