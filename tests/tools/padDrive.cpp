// The desktop game driven by a scripted pad: SDL's virtual joystick, plugged in before the game
// starts, presses the buttons named in the first argument (d-pad "up" "down" "left" "right",
// "a", "b", "start"; "wait" presses nothing) one every 0.4 s from 2.5 s on; the other arguments
// are the game's own (e.g. --screenshot shot.png --seconds 6). For screenshots of the focus walk
// and for checking a pad end to end through the window's real event path.

#include "game/autoplay/gameDefinition.hpp"
#include "platform/app/desktop/desktopFrontEnd.hpp"
#include "platform/app/gameRunner.hpp"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

int buttonNamed(const std::string& name) {
    if (name == "up") return SDL_CONTROLLER_BUTTON_DPAD_UP;
    if (name == "down") return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    if (name == "left") return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    if (name == "right") return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    if (name == "a") return SDL_CONTROLLER_BUTTON_A;
    if (name == "b") return SDL_CONTROLLER_BUTTON_B;
    if (name == "start") return SDL_CONTROLLER_BUTTON_START;
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pad_drive BUTTON[,BUTTON...] [hopline options]\n");
        return 2;
    }
    std::vector<int> script;
    std::stringstream names(argv[1]);
    for (std::string name; std::getline(names, name, ',');)
        script.push_back(buttonNamed(name));

    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "pad_drive: %s\n", SDL_GetError());
        return 1;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "scripted pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!pad) {
        std::fprintf(stderr, "pad_drive: no virtual pad: %s\n", SDL_GetError());
        return 1;
    }
    std::thread presser([&] {
        using namespace std::chrono_literals;
        std::this_thread::sleep_for(2500ms);
        for (int button : script) {
            if (button >= 0) SDL_JoystickSetVirtualButton(pad, button, 1);
            std::this_thread::sleep_for(150ms);
            if (button >= 0) SDL_JoystickSetVirtualButton(pad, button, 0);
            std::this_thread::sleep_for(250ms);
        }
    });
    argv[1] = argv[0];
    const platform::GameDefinition game = game::makeGameDefinition();
    const int status = platform::runGame(argc - 1, argv + 1, game, platform::runDesktop);
    presser.join();
    return status;
}
