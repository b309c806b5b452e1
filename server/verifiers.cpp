/*
 * Turns a verifier's name into a new instance. The game's verifier exists only under its build
 * macro, so both functions must offer the same names under it.
 */
#include "server/testReplay.hpp"

namespace server {

#ifdef HOPLINE_SERVER_GAME_VERIFIER
std::unique_ptr<Verifier> makeGameVerifier(); // gameVerifier.cpp
#endif

std::unique_ptr<Verifier> makeVerifier(const std::string& name) {
#ifdef HOPLINE_SERVER_GAME_VERIFIER
    if (name == "game") return makeGameVerifier();
#endif
    if (name == "test") return std::make_unique<TestVerifier>();
    return nullptr;
}

std::vector<std::string> verifierNames() {
#ifdef HOPLINE_SERVER_GAME_VERIFIER
    return {"game", "test"};
#else
    return {"test"};
#endif
}

} // namespace server
