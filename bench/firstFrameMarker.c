/* Preloaded into the hopline binary by bench/desktop_process.sh: the first time the window's
 * frame is swapped to the screen, writes the wall-clock time (nanoseconds since the epoch) to the
 * file named by HOPLINE_FIRST_FRAME_FILE. Measuring from outside the game keeps the front end free
 * of benchmark hooks, and the swap is the moment a first frame is actually drawn. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*SwapWindow)(void *window);

void SDL_GL_SwapWindow(void *window) {
    static SwapWindow real = NULL;
    static int swapped = 0;
    if (!real) real = (SwapWindow)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (swapped++) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char *path = getenv("HOPLINE_FIRST_FRAME_FILE");
    FILE *out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(out);
}
