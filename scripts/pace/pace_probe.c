/* Frame-pace probe, loaded with LD_PRELOAD into a program that uses SDL2.
 * It notes, for every picture the program presents, the wall time and
 * whether the game's crosshair is in it, in the file named by
 * PACE_PROBE_LOG. The crosshair is looked for at screen pixel
 * (PACE_PROBE_X, PACE_PROBE_Y), default (160, 100): its four arms are
 * drawn in one colour that differs from the sky beside them. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* log_file;
static int cross_x = 160, cross_y = 100;
static int has_cross;

static void open_log(void) {
    if (log_file) return;
    const char* name = getenv("PACE_PROBE_LOG");
    log_file = fopen(name ? name : "pace_probe.log", "w");
    if (getenv("PACE_PROBE_X")) cross_x = atoi(getenv("PACE_PROBE_X"));
    if (getenv("PACE_PROBE_Y")) cross_y = atoi(getenv("PACE_PROBE_Y"));
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static int (*real)(SDL_Texture*, const SDL_Rect*, const void*, int);
    if (!real) real = (int (*)(SDL_Texture*, const SDL_Rect*, const void*, int))dlsym(
                   RTLD_NEXT, "SDL_UpdateTexture");
    open_log();
    if (!rect && pitch == 320 * 4 && cross_x >= 7 && cross_x < 313 && cross_y >= 5 &&
        cross_y < 195) {
        const Uint32* p = (const Uint32*)pixels;
#define AT(x, y) p[(y) * 320 + (x)]
        Uint32 arm = AT(cross_x - 4, cross_y);
        has_cross = arm == AT(cross_x + 4, cross_y) && arm == AT(cross_x, cross_y - 4) &&
                    arm == AT(cross_x, cross_y + 4) && arm != AT(cross_x - 7, cross_y) &&
                    arm != AT(cross_x + 7, cross_y);
#undef AT
    }
    return real(texture, rect, pixels, pitch);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    struct timespec before, ts;
    clock_gettime(CLOCK_MONOTONIC, &before);
    real(renderer);
    open_log();
    clock_gettime(CLOCK_MONOTONIC, &ts);
    if (log_file) {
        static int named;
        if (!named) {
            SDL_RendererInfo info;
            if (SDL_GetRendererInfo(renderer, &info) == 0)
                fprintf(log_file, "# renderer %s\n", info.name);
            named = 1;
        }
        /* wall time, crosshair shown, milliseconds the present took */
        fprintf(log_file, "%.6f %d %.2f\n", ts.tv_sec + ts.tv_nsec / 1e9, has_cross,
                (ts.tv_sec - before.tv_sec) * 1e3 + (ts.tv_nsec - before.tv_nsec) / 1e6);
        fflush(log_file);
    }
}
