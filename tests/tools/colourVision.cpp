// Writes a screenshot as seen with protanopia, deuteranopia and tritanopia (IN.png -> IN-protanopia.png,
// ...), and with two pixel positions given (x1 y1 x2 y2, from the top left) prints the luminance
// contrast between them under each vision: for checking a hazard against the box beside it.

#include "tests/support/colourVision.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

using namespace colourVision;

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: colour_vision IN.png [x1 y1 x2 y2]\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "colour_vision: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string stem = std::string(argv[1]).substr(0, std::string(argv[1]).size() - 4);
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
        return glm::vec3(p[0], p[1], p[2]) / 255.f;
    };
    for (Vision v : visions) {
        if (v != Vision::typical) {
            std::vector<unsigned char> out(static_cast<size_t>(w) * h * 3);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const glm::vec3 seen = simulate(at(x, y), v);
                    for (int c = 0; c < 3; ++c)
                        out[(static_cast<size_t>(y) * w + x) * 3 + c] =
                            static_cast<unsigned char>(std::lround(seen[c] * 255.f));
                }
            const std::string name = stem + "-" + nameOf(v) + ".png";
            if (!stbi_write_png(name.c_str(), w, h, 3, out.data(), w * 3)) return 1;
            std::printf("%s\n", name.c_str());
        }
        if (argc == 6) {
            const glm::vec3 a = simulate(at(std::atoi(argv[2]), std::atoi(argv[3])), v);
            const glm::vec3 b = simulate(at(std::atoi(argv[4]), std::atoi(argv[5])), v);
            std::printf("%-13s contrast %.2f:1\n", nameOf(v), static_cast<double>(contrast(a, b)));
        }
    }
    stbi_image_free(pixels);
    return 0;
}
