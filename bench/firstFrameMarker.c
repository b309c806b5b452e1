/* Preloaded into an SDL program (the game, the empty window, the peer game) by
 * bench/desktop_process.sh: the first time the window's frame is swapped to the screen, writes the
 * wall-clock time and the CPU time the process has used so far (both in nanoseconds, one line
 * each) to the file named by HOPLINE_FIRST_FRAME_FILE; with HOPLINE_EXIT_AFTER_FIRST_FRAME set it
 * then ends the process at once (for programs that have no "one frame" option). With
 * HOPLINE_FRAME_COUNT_FILE set, every swap also counts in that file (a 64-bit count, mapped
 * shared, so the script reads it at any moment): the programs run at different rates on a
 * software rasteriser, and CPU is compared per frame. Measuring from outside keeps the programs
 * free of benchmark hooks, and the swap is the moment a frame is actually drawn. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapWindow)(void* window);

static volatile uint64_t* frameCount(void) {
    static volatile uint64_t* count = NULL;
    static int tried = 0;
    if (tried) return count;
    tried = 1;
    const char* path = getenv("HOPLINE_FRAME_COUNT_FILE");
    if (!path) return NULL;
    const int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0 || ftruncate(fd, sizeof(uint64_t)) != 0) return NULL;
    void* view = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (view != MAP_FAILED) count = (volatile uint64_t*)view;
    return count;
}

void SDL_GL_SwapWindow(void* window) {
    static SwapWindow real = NULL;
    static int swapped = 0;
    if (!real) real = (SwapWindow)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    volatile uint64_t* count = frameCount();
    if (count) ++*count;
    if (swapped++) return;
    struct timespec now, cpu;
    clock_gettime(CLOCK_REALTIME, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const char* path = getenv("HOPLINE_FIRST_FRAME_FILE");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "%lld\n%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
                (long long)cpu.tv_sec * 1000000000LL + cpu.tv_nsec);
        fclose(out);
    }
    if (getenv("HOPLINE_EXIT_AFTER_FIRST_FRAME")) _exit(0);
}
