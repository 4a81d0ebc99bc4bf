// The anchor for the window measurements (bench/idle_window.sh): a bare SDL2
// window, made like the game's (same renderer flags), that draws one Chinese
// label. Nothing of the engine is used, so its figures are what SDL, Mesa and
// the X server cost by themselves.
//
//   bare_window every-frame W H FONT INDEX SECONDS  redraws at 60 Hz
//   bare_window on-change   W H FONT INDEX SECONDS  redraws on events and once a second
//   bare_window redraws     W H FONT INDEX COUNT    back-to-back full redraws, then
//                                                   prints their mean wall and CPU ms
//   bare_window first       W H FONT INDEX 0        draws and shows one frame, prints
//                                                   when (CLOCK_MONOTONIC ns), then ends
//                                                   (the anchor of the game's start-up)
#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);  // every thread: Mesa renders on its own
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void redraw(SDL_Renderer* renderer, TTF_Font* font, Uint32 seconds, int w, int h) {
    const std::string label =
        "时间 " + std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
    SDL_SetRenderDrawColor(renderer, 242, 238, 230, 255);
    SDL_RenderClear(renderer);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{60, 60, 60, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const SDL_Rect at{(w - surface->w) / 2, h / 3, surface->w, surface->h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr,
                     "usage: bare_window every-frame|on-change|redraws|first W H FONT INDEX N\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int w = std::atoi(argv[2]);
    const int h = std::atoi(argv[3]);
    const int n = std::atoi(argv[6]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                          h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    TTF_Font* font = TTF_OpenFontIndex(argv[4], 38, std::atoi(argv[5]));
    if (window == nullptr || renderer == nullptr || font == nullptr)
        return 1;
    if (mode == "first") {
        redraw(renderer, font, 0, w, h);
        timespec shown{};
        clock_gettime(CLOCK_MONOTONIC, &shown);
        std::printf("shown_ns %lld\n", static_cast<long long>(shown.tv_sec) * 1000000000LL +
                                           static_cast<long long>(shown.tv_nsec));
        return 0;
    }
    if (mode == "redraws") {
        for (int i = 0; i < 10; ++i)  // warm up: the first frames set Mesa up
            redraw(renderer, font, 0, w, h);
        const double cpu = cpuMs();
        const Uint64 start = SDL_GetPerformanceCounter();
        for (int i = 0; i < n; ++i)
            redraw(renderer, font, static_cast<Uint32>(i), w, h);
        const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1e3 /
                            static_cast<double>(SDL_GetPerformanceFrequency());
        std::printf("redraw_wall_ms %.3f\nredraw_cpu_ms %.3f\n", wall / n, (cpuMs() - cpu) / n);
        return 0;
    }
    const bool everyFrame = mode == "every-frame";
    const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(n) * 1000;
    Uint32 shown = ~0u;
    for (Uint32 now = SDL_GetTicks(); now < end; now = SDL_GetTicks()) {
        SDL_Event event;
        bool changed = everyFrame || now / 1000 != shown;
        const int wait = everyFrame ? 16 : static_cast<int>(1000 - now % 1000);
        if (SDL_WaitEventTimeout(&event, wait) != 0) {
            do {
                if (event.type == SDL_QUIT)
                    return 0;
                changed = true;
            } while (SDL_PollEvent(&event) != 0);
        }
        if (changed || SDL_GetTicks() / 1000 != shown) {
            shown = SDL_GetTicks() / 1000;
            redraw(renderer, font, shown, w, h);
        }
    }
    return 0;
}
