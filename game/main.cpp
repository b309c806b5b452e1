#include "game/autoplay/gameDefinition.hpp"
#include "platform/app/gameRunner.hpp"

#ifdef HOPLINE_HAS_DESKTOP
#include "platform/app/desktop/desktopFrontEnd.hpp"
#endif

int main(int argc, char* argv[]) {
    const platform::GameDefinition game = game::makeGameDefinition();
#ifdef HOPLINE_HAS_DESKTOP
    return platform::runGame(argc, argv, game, platform::runDesktop);
#else
    return platform::runGame(argc, argv, game);
#endif
}
