/*
 * Builds the game definition and hands it to the front end chosen at compile time; the web branch
 * is tested first and leaves the command line unused.
 */
#include "game/autoplay/gameDefinition.hpp"
#include "platform/app/gameRunner.hpp"

#ifdef HOPLINE_HAS_DESKTOP
#include "platform/app/desktop/desktopFrontEnd.hpp"
#endif
#ifdef __EMSCRIPTEN__
#include "platform/app/web/webFrontEnd.hpp"
#endif

int main(int argc, char* argv[]) {
    const platform::GameDefinition game = game::makeGameDefinition();
#ifdef __EMSCRIPTEN__
    (void)argc;
    (void)argv;
    return platform::runWeb(game);
#elif defined(HOPLINE_HAS_DESKTOP)
    return platform::runGame(argc, argv, game, platform::runDesktop);
#else
    return platform::runGame(argc, argv, game);
#endif
}
