/* Preloaded into an SDL program (the game, the empty window, the peer game) by
 * bench/desktop_process.sh: the first time the window's frame is swapped to the screen, writes the
 * wall-clock time and the CPU time the process has used so far (both in nanoseconds, one line
 * each) to the file named by HOPLINE_FIRST_FRAME_FILE; with HOPLINE_EXIT_AFTER_FIRST_FRAME set it
 * then ends the process at once (for programs that have no "one frame" option). Measuring from
 * outside keeps the programs free of benchmark hooks, and the swap is the moment a first frame
 * is actually drawn. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapWindow)(void *window);

void SDL_GL_SwapWindow(void *window) {
    static SwapWindow real = NULL;
    static int swapped = 0;
    if (!real) real = (SwapWindow)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (swapped++) return;
    struct timespec now, cpu;
    clock_gettime(CLOCK_REALTIME, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const char *path = getenv("HOPLINE_FIRST_FRAME_FILE");
    FILE *out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "%lld\n%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
                (long long)cpu.tv_sec * 1000000000LL + cpu.tv_nsec);
        fclose(out);
    }
    if (getenv("HOPLINE_EXIT_AFTER_FIRST_FRAME")) _exit(0);
}
