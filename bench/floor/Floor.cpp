// fqfloor: the least that an SDL2 + SDL2_ttf program does in the benchmarks, as the
// reference that fqtype is measured against: one window, one line of text in DejaVu Sans,
// a repaint on each typed key, and a loop that sleeps until the next event.
//
//   fqfloor [--renderer software|opengl] [--size WxH]
//
// Built with emscripten it is the floor page: the same program in a canvas, its loop
// driven by the page's animation frames, its font preloaded beside it.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

struct Floor {
    SDL_Renderer* painter = nullptr;
    TTF_Font* font = nullptr;
    int height = 720;
    std::string line = "Klavye: ";

    void paint() {
        SDL_SetRenderDrawColor(painter, 16, 20, 31, 255);
        SDL_RenderClear(painter);
        if (SDL_Surface* text =
                TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
            if (SDL_Texture* texture = SDL_CreateTextureFromSurface(painter, text)) {
                const SDL_Rect target{40, height / 2 - text->h / 2, text->w, text->h};
                SDL_RenderCopy(painter, texture, nullptr, &target);
                SDL_DestroyTexture(texture);
            }
            SDL_FreeSurface(text);
        }
        SDL_RenderPresent(painter);
    }

    // Answers false when the program should end.
    bool handle(const SDL_Event& event) {
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_TEXTINPUT) {
            if (line.size() > 60) line = "Klavye: ";
            line += event.text.text;
            paint();
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            paint();
        }
        return true;
    }
};

#ifdef __EMSCRIPTEN__
// One animation frame: the events that came since the last one.
void animationFrame(void* floor) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) static_cast<Floor*>(floor)->handle(event);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::string renderer = "software";
    int width = 1280, height = 720;
#ifdef __EMSCRIPTEN__
    renderer = "opengles2";
    const char* fontPath = "/fonts/DejaVuSans.ttf";
#else
    const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
#endif
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--renderer") == 0) renderer = argv[i + 1];
        if (std::strcmp(argv[i], "--size") == 0) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    }
    // The same choices as fqtype: no hidden OpenGL probe for the software renderer.
    if (renderer == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "fqfloor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("fqfloor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, 0);
    static Floor floor;
    floor.height = height;
    floor.painter = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    floor.font = TTF_OpenFont(fontPath, 32);
    if (floor.painter == nullptr || floor.font == nullptr) {
        std::fprintf(stderr, "fqfloor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_StartTextInput();
    floor.paint();
#ifdef __EMSCRIPTEN__
    // Never returns: the page's animation frames take over.
    emscripten_set_main_loop_arg(&animationFrame, &floor, 0, 1);
#else
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && floor.handle(event)) {
    }
    TTF_CloseFont(floor.font);
    SDL_DestroyRenderer(floor.painter);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
#endif
    return 0;
}
