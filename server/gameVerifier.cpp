// The game's own replay check as the server's verifier. Built only when the game library provides
// game/replay/replayVerify.hpp (see server/CMakeLists.txt).
#include "game/replay/replayVerify.hpp"
#include "server/verifier.hpp"

namespace server {
namespace {

// Keeps the game's own types out of the server: callers see only Verifier and Verdict, and the
// mapping between the two sits in verify().
class GameVerifier : public Verifier {
  public:
    Verdict verify(std::span<const std::uint8_t> replay) override {
        const game::ReplayVerdict v = game::verifyReplay(replay);
        Verdict out;
        switch (v.kind) {
        case game::ReplayVerdictKind::Consistent:
            out.kind = VerdictKind::consistent;
            break;
        case game::ReplayVerdictKind::Diverged:
            out.kind = VerdictKind::diverged;
            break;
        // Any other kind, even one added to the game later, counts as a bad file, so a run becomes
        // consistent only through its explicit case.
        default:
            out.kind = VerdictKind::badFile;
            break;
        }
        // These are copied whatever the verdict, so a reader of score or coins has to look at kind
        // first.
        out.reason = v.reason;
        out.seed = v.seed;
        out.buildId = v.buildId;
        out.score = v.score;
        out.coins = v.coins;
        out.frames = v.frames;
        out.gameSeconds = v.gameSeconds;
        out.outcome = v.outcome;
        return out;
    }
    std::string buildId() const override { return std::string(game::currentBuildId()); }
};

} // namespace

std::unique_ptr<Verifier> makeGameVerifier() {
    return std::make_unique<GameVerifier>();
}

} // namespace server
