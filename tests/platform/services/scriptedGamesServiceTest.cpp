// Scripted games service: answers wait for the script, oldest first, and sign-in success sticks.

#include "platform/services/scriptedGamesService.hpp"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// Checks a games service whose answers are held back until the test releases them. Sign-in
// requests and reports wait in their own queues, and each complete call answers the oldest
// request, giving false once none is left. After answerAtOnce() a report is answered inside the
// call that makes it.
TEST(ScriptedGamesService, SignInWaitsForTheScript) {
    ScriptedGamesService service;
    std::vector<bool> answers;
    service.authenticate([&](bool ok) { answers.push_back(ok); });
    service.authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    EXPECT_EQ(service.pendingAuthentications(), 2);

    EXPECT_TRUE(service.completeAuthentication(false));
    EXPECT_FALSE(service.isSignedIn());
    EXPECT_TRUE(service.completeAuthentication(true));
    EXPECT_TRUE(service.isSignedIn());
    EXPECT_FALSE(service.completeAuthentication(true));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(service.authenticateCalls(), 2);
}

TEST(ScriptedGamesService, ACallbackThatAsksAgainQueuesANewRequest) {
    ScriptedGamesService service;
    int attempts = 0;
    // A named std::function lets the lambda pass itself on by reference, so it has to outlive the
    // requests that use it.
    std::function<void(bool)> retry = [&](bool ok) {
        ++attempts;
        if (!ok) service.authenticate(retry);
    };
    service.authenticate(retry);
    service.completeAuthentication(false);
    EXPECT_EQ(attempts, 1);
    // The request being answered has left the queue and the one made inside its callback has
    // joined it, which makes one and not two.
    EXPECT_EQ(service.pendingAuthentications(), 1);
    service.completeAuthentication(true);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(service.pendingAuthentications(), 0);
}

TEST(ScriptedGamesService, ReportsAreRecordedAndAnsweredInOrder) {
    ScriptedGamesService service;
    std::vector<int> answered;
    service.reportProgress("ach_rank_novice", 100, [&](bool) { answered.push_back(1); });
    // Five thousand million does not fit in 32 bits, so the score has to stay 64 bits wide all the
    // way to the record.
    service.reportScore(5000000000LL, "board", [&](bool) { answered.push_back(2); });
    service.reportScore(0, "board", {}); // an empty callback is allowed
    // Runs until the queue is empty. The report with the empty callback must also be taken off, or
    // this would not end.
    while (service.completeReport(true)) {
    }
    EXPECT_EQ(answered, (std::vector<int>{1, 2}));
    EXPECT_EQ(service.progressReports(),
              (std::vector<ScriptedGamesService::ProgressReport>{{"ach_rank_novice", 100.0}}));
    EXPECT_EQ(service.scoreReports(),
              (std::vector<ScriptedGamesService::ScoreReport>{{5000000000LL, "board"}, {0, "board"}}));

    service.answerAtOnce(true);
    bool heard = false;
    service.reportScore(1, "board", [&](bool ok) { heard = ok; });
    EXPECT_TRUE(heard);
}

} // namespace
