#include "platform/sdl/TextInputMode.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// SDL's video on its dummy driver, which has no on-screen keyboard of its own.
struct DummyVideo {
    DummyVideo() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        started = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    ~DummyVideo() {
        if (started) SDL_Quit();
    }
    bool started = false;
};

// SDL posts the text of a key (SDL_SendKeyboardText) only while text events are enabled.
bool textEventsPosted() {
    return SDL_EventState(SDL_TEXTINPUT, SDL_QUERY) == SDL_ENABLE;
}

// Broke: on Android the platform stopped SDL's text input to keep the system's keyboard
// away, which also turned off the text events that carry a physical keyboard's letters.
TEST(TextInputMode, AndroidKeepsTextEventsWithTheSystemKeyboardStopped) {
    EXPECT_EQ(sdl::textInputModeFor(false), sdl::TextInputMode::SystemTextInput);
    EXPECT_EQ(sdl::textInputModeFor(true), sdl::TextInputMode::TextEventsOnly);

    DummyVideo video;
    ASSERT_TRUE(video.started) << SDL_GetError();
    sdl::applyTextInputMode(sdl::TextInputMode::TextEventsOnly);
    EXPECT_TRUE(textEventsPosted());
    SDL_StopTextInput();  // as SDL does when the system's keyboard loses its focus
    EXPECT_FALSE(textEventsPosted());
    sdl::applyTextInputMode(sdl::TextInputMode::TextEventsOnly);  // back in the foreground
    EXPECT_TRUE(textEventsPosted());

    SDL_StopTextInput();
    sdl::applyTextInputMode(sdl::TextInputMode::SystemTextInput);
    EXPECT_TRUE(textEventsPosted());
    EXPECT_TRUE(SDL_IsTextInputActive());
}

}  // namespace
