/*
 * Checks the server's rules that need no database: judging a claimed run against its replay's
 * verdict, reading test replays, accepting player names, encoding and comparing secrets, limiting
 * request rates, refusing unsafe bind options and awarding achievements. Each test calls the
 * functions directly with values built on the spot, and time is passed in as a number, so nothing
 * waits on a real clock. The two helpers at the top build a claim and a verdict that agree with
 * each other, and the judging test then spoils one side at a time.
 */
#include "platform/app/settings.hpp"
#include "server/achievements.hpp"
#include "server/options.hpp"
#include "server/rateLimiter.hpp"
#include "server/secrets.hpp"
#include "server/store.hpp"
#include "server/testReplay.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace server;

namespace {

// Milliseconds, as are the other times in a claim: 28.5 seconds after the ticket becomes
// 1'028'500.
const std::int64_t issued = 1'000'000;

ClaimedRun claimed(std::int64_t score, double secondsAfterTicket) {
    return {.id = "r1",
            .player = "p1",
            .ticketSeed = 77,
            .ticketIssuedAt = issued,
            .receivedAt = issued + static_cast<std::int64_t>(secondsAfterTicket * 1000),
            .claimedScore = score};
}

// Seed 77 matches the ticket seed in `claimed` and "b1" is the build the test's rules know, so an
// unchanged pair is refused for neither.
Verdict consistent(std::int64_t score, double gameSeconds) {
    return {.kind = VerdictKind::consistent,
            .seed = 77,
            .buildId = "b1",
            .score = score,
            .gameSeconds = gameSeconds};
}

} // namespace

TEST(Judge, EachRuleRefusesItsForgery) {
    // A run may last up to 2 seconds longer in game time than the time since its ticket. For a 30
    // second game, 28.5 + 2 = 30.5 is enough and 27.9 + 2 = 29.9 is not.
    const Rules rules{.knownBuilds = {"b1"}, .slowMotionToleranceSeconds = 2};
    struct Case {
        const char* what;
        ClaimedRun run;
        Verdict verdict;
        const char* reason; // empty: accepted
    };
    // All start as the honest verdict and are then changed, so the expected reason can be traced
    // to the change.
    Verdict otherSeed = consistent(50, 30), otherBuild = consistent(50, 30), noBuild = consistent(50, 30),
            diverged = consistent(50, 30), bad = consistent(50, 30);
    otherSeed.seed = 78;
    otherBuild.buildId = "b0";
    noBuild.buildId = "";
    diverged.kind = VerdictKind::diverged;
    bad.kind = VerdictKind::badFile;
    // This verdict also lacks a build, yet "bad_replay" is expected: an unreadable file has to be
    // reported ahead of an unknown build.
    bad.buildId = "";
    const Case cases[] = {
        {"an honest run", claimed(50, 31), consistent(50, 30), ""},
        {"within the slow-motion tolerance", claimed(50, 28.5), consistent(50, 30), ""},
        {"an edited score", claimed(51, 31), consistent(50, 30), "score_mismatch"},
        {"slow motion", claimed(50, 27.9), consistent(50, 30), "too_fast"},
        {"another seed", claimed(50, 31), otherSeed, "seed_not_from_ticket"},
        {"an unknown build", claimed(50, 31), otherBuild, "unknown_build"},
        {"no build", claimed(50, 31), noBuild, "unknown_build"},
        {"edited inputs", claimed(50, 31), diverged, "replay_diverged"},
        {"not a replay", claimed(50, 31), bad, "bad_replay"},
    };
    for (const Case& c : cases) {
        const Judgement j = judge(c.run, c.verdict, rules);
        EXPECT_EQ(j.accepted, std::string(c.reason).empty()) << c.what;
        EXPECT_EQ(j.reason, c.reason) << c.what;
    }
}

TEST(TestReplay, EditedInputsOrScoreDivergeAndGarbageIsABadFile) {
    TestVerifier v;
    auto verify = [&](const std::string& s) {
        return v.verify(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
    };
    // The inputs add up to the score, 1 + 2 + 3 + 9 = 15, and the single 9 accounts for the one
    // coin.
    const Verdict honest = verify(writeTestReplay({.seed = 9, .inputs = "1239"}));
    EXPECT_EQ(honest.kind, VerdictKind::consistent);
    EXPECT_EQ(honest.score, 15);
    EXPECT_EQ(honest.coins, 1);
    EXPECT_EQ(honest.seed, 9u);
    // A written score of 16 contradicts the 15 that the inputs give.
    EXPECT_EQ(verify(writeTestReplay({.seed = 9, .inputs = "1239", .score = 16})).kind,
              VerdictKind::diverged);
    // The last string is given its length because it begins with a NUL and would otherwise be
    // empty, repeating the first case.
    for (const std::string& garbage :
         {std::string(), std::string("hopline-test-replay 2\n"),
          std::string("hopline-test-replay 1\nseed x\n"), std::string("\0\1\2", 3)})
        EXPECT_EQ(verify(garbage).kind, VerdictKind::badFile);
}

TEST(Names, LettersAndDigitsOfAnyScriptPassAndNothingThatHidesOrFakesText) {
    struct Case {
        std::string name;
        bool valid;
        const char* why;
    };
    // Length is counted in characters, not bytes: three CJK characters take 9 bytes and pass, and
    // the limit lies at sixteen. Some literals are split after a hex escape because a following
    // letter such as "e" or "c" would be read as part of the escape. The NUL case carries its
    // length; without it the name would be "Ho" and fail for being too short instead.
    const std::vector<Case> cases = {
        {"Hop", true, "ASCII"},
        {"Zoë Hop", true, "accented Latin"},
        {"Ünter Straße 12", true, "German"},
        {"a-b_c.d", true, "the separators"},
        {"abcdefghijklmnop", true, "sixteen"},
        {"Прыгун Ёж", true, "Cyrillic"},
        {"Łódź Çağrı", true, "Latin Extended"},
        {"跳跳球", true, "CJK, three characters"},
        {"ぴょんぴょん", true, "kana"},
        {"김민준", true, "Hangul"},
        {"नमस्ते", true, "Devanagari with its vowel signs"},
        {"Ελένη", true, "Greek"},
        {"Jose\xcc\x81", true, "a combining accent, kept as typed"},
        {"٣٤٥abc", true, "Arabic-Indic digits"},
        {"ab", false, "too short"},
        {"abcdefghijklmnopq", false, "seventeen"},
        {"абвгдеёжзийклмнопр", false, "eighteen Cyrillic letters (36 bytes)"},
        {" Hop", false, "a space first"},
        {"Hop ", false, "a space last"},
        {"Ho  p", false, "two spaces"},
        {"...", false, "no letter or digit"},
        {"Hop;", false, "punctuation"},
        {"<b>x</b>", false, "markup"},
        {"Hop\n", false, "a line break"},
        {"Hop\tx", false, "a tab"},
        {std::string("Ho\0p", 4), false, "a NUL"},
        {"Hop\xc2\x85", false, "a C1 control"},
        {"Hop\xc3", false, "cut short"},
        {"Ho\xc0\xafp", false, "an overlong '/'"},
        {"Ho\xed\xa0\x80p", false, "a surrogate"},
        {"Ho\xf4\x90\x80\x80p", false, "past U+10FFFF"},
        {"Ho\xffp", false, "not UTF-8 at all"},
        {"\xe2\x80\xae"
         "evil",
         false, "a right-to-left override"},
        {"ab\xe2\x81\xa6"
         "cd",
         false, "a bidi isolate"},
        {"ab\xe2\x80\x8b"
         "cd",
         false, "a zero-width space"},
        {"ab\xef\xbb\xbf"
         "cd",
         false, "a byte order mark"},
        {"a\xc3\x97"
         "b",
         false, "a multiplication sign"},
        {"Hop\xe3\x85\xa4\xe3\x85\xa4", false, "Hangul fillers, letters that draw as blanks"},
        {"Hop\xee\x80\x80", false, "private use"},
        {"Hop\xf1\x80\x80\x80", false, "unassigned (plane 4)"},
        {"Hop\xf0\x9f\x98\x80", false, "an emoji"},
        {"\xcc\x81"
         "abc",
         false, "a mark on nothing"},
        {"a\xcc\x81\xcc\x82\xcc\x83\xcc\x84\xcc\x85"
         "bc",
         false, "five marks heaped on one letter"},
        {"Hop\xe3\x80\x80x", false, "an ideographic space"},
    };
    // The reason is printed first because several of these names are invisible or not valid text.
    for (const Case& c : cases)
        EXPECT_EQ(validName(c.name), c.valid) << c.why << ": " << c.name;
}

TEST(Secrets, Base64RoundTripsAndRefusesWhatIsNotBase64) {
    // Lengths of zero to three bytes cover every padding: one byte needs two "=", two bytes need
    // one, three need none.
    for (const std::string& s :
         {std::string(), std::string("a"), std::string("ab"), std::string("abc"), std::string("\0\xff", 2)}) {
        const std::vector<std::uint8_t> raw(s.begin(), s.end());
        EXPECT_EQ(base64Decode(base64Encode(raw)), raw) << s;
    }
    // In turn: two incomplete groups, too much padding, padding before a letter, characters
    // outside the alphabet, and a trailing line break.
    for (const char* bad : {"A", "AAA", "A===", "AA=A", "%%%%", "AAAA\n"})
        EXPECT_FALSE(base64Decode(bad)) << bad;
    EXPECT_TRUE(sameSecret("abc", "abc"));
    EXPECT_FALSE(sameSecret("abc", "abd"));
    EXPECT_FALSE(sameSecret("abc", "abcd"));
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(RateLimiter, ABurstThenTheRate) {
    // Two requests a second with a burst of four, for times in milliseconds.
    RateLimiter limiter(2, 4);
    int allowed = 0;
    for (int i = 0; i < 10; ++i)
        allowed += limiter.allow("a", 0);
    EXPECT_EQ(allowed, 4);
    EXPECT_TRUE(limiter.allow("b", 0)) << "keys are apart";
    double wait = 0;
    // After 100 ms only 0.2 of a request has come back, so the call is refused and reports a wait.
    EXPECT_FALSE(limiter.allow("a", 100, &wait));
    EXPECT_GT(wait, 0.0);
    // By 500 ms a whole request is back, 0.5 s at 2 a second. The refused calls must not have used
    // it up.
    EXPECT_TRUE(limiter.allow("a", 500));
}

TEST(Options, APublicAddressNeedsAProxyOrACertificate) {
    Options o;
    // Set before the first call and left alone, so that only the address and its protection vary
    // below.
    o.verifier = "test";
    for (const char* local : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) {
        o.bind = local;
        EXPECT_EQ(refusal(o), "") << local;
    }
    o.bind = "0.0.0.0";
    EXPECT_NE(refusal(o), "");
    o.behindProxy = true;
    EXPECT_EQ(refusal(o), "");
    // The options object is shared by all the steps, so the proxy has to be switched off again or
    // it would hide what the certificate does.
    o.behindProxy = false;
    o.cert = "c.pem";
    EXPECT_NE(refusal(o), "") << "a certificate needs its key";
    o.key = "k.pem";
    EXPECT_EQ(refusal(o), "");
}

TEST(Achievements, AreTheGamesOwnSettings) {
    const auto& known = platform::Settings::known();
    // An achievement whose setting is not among the known ones would have no id to look up.
    for (const std::string& setting : achievementSettings())
        EXPECT_TRUE(std::any_of(known.begin(), known.end(), [&](const auto& s) { return s.key == setting; }))
            << setting;
    // A rank's achievement comes with the rank's threshold, not a point before.
    auto earned = [](std::int64_t score) {
        // One game and no coins, so the results hold rank achievements and the first game over
        // only.
        const auto ids = earnedAchievements(score, 1, 0);
        return std::set<std::string>(ids.begin(), ids.end());
    };
    const std::string gold = platform::Settings::active().get("achievement_gold_rank");
    EXPECT_FALSE(earned(174).contains(gold));
    EXPECT_TRUE(earned(175).contains(gold));
    // Ranks add up: a score above every threshold earns the lower ranks too, 11 + 1 = 12.
    EXPECT_EQ(earned(9'999'999).size(), 12u) << "all eleven ranks and the first game over";
}
