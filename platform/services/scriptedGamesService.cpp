/*
 * Queues the callback of each request and runs it when an answer is given. Progress and score
 * reports share one queue, so completeReport() follows the order of the calls across both kinds;
 * sign-ins have their own.
 */
#include "platform/services/scriptedGamesService.hpp"

namespace platform {

void ScriptedGamesService::authenticate(Completion done) {
    ++authenticateCalls_;
    pendingAuthentications_.push_back(std::move(done));
    // This answers the front of the queue: if an older sign-in is still waiting, that one gets the
    // answer and the new one stays queued.
    if (answerAtOnce_) completeAuthentication(*answerAtOnce_);
}

void ScriptedGamesService::reportProgress(std::string_view achievementId, double percent, Completion done) {
    progressReports_.push_back({std::string(achievementId), percent});
    pendingReports_.push_back(std::move(done));
    if (answerAtOnce_) completeReport(*answerAtOnce_);
}

void ScriptedGamesService::reportScore(std::int64_t score, std::string_view leaderboardId, Completion done) {
    scoreReports_.push_back({score, std::string(leaderboardId)});
    pendingReports_.push_back(std::move(done));
    if (answerAtOnce_) completeReport(*answerAtOnce_);
}

bool ScriptedGamesService::completeAuthentication(bool success) {
    if (pendingAuthentications_.empty()) return false;
    // Taken off the queue before it runs, so a callback that asks again queues a new request.
    Completion done = std::move(pendingAuthentications_.front());
    pendingAuthentications_.pop_front();
    // Set before the callback, which can then rely on isSignedIn(). A failure does not sign the
    // player out.
    if (success) signedIn_ = true;
    if (done) done(success);
    return true;
}

bool ScriptedGamesService::completeReport(bool success) {
    if (pendingReports_.empty()) return false;
    Completion done = std::move(pendingReports_.front());
    pendingReports_.pop_front();
    if (done) done(success);
    return true;
}

} // namespace platform
