#pragma once
// What a benchmark's run scene needs besides its engine host: a returning player's saved state
// (first-run values written, tutorial done) in a memory store, the default settings and quiet
// scripted services, all installed for the game while it lives, with the log echoing errors
// only. Declare it before the host, so the host is gone before these are uninstalled.

#include "game/saves/savedState.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/services/scriptedAdverts.hpp"
#include "platform/services/scriptedGamesService.hpp"
#include "platform/services/scriptedRemoteSettings.hpp"
#include "platform/services/services.hpp"
#include "platform/store/memoryStore.hpp"

namespace benchsupport {

struct BenchGameState {
    platform::MemoryStore store;
    platform::Settings settings;
    platform::ScriptedAdverts adverts;
    platform::ScriptedGamesService gamesService;
    platform::ScriptedRemoteSettings remoteSettings;

    BenchGameState() {
        platform::Log::setEchoLevel(platform::LogLevel::error);
        platform::Store::setActive(&store);
        platform::Settings::setActive(settings);
        platform::Services::setAdverts(&adverts);
        platform::Services::setGamesService(&gamesService);
        platform::Services::setRemoteSettings(&remoteSettings);
        game::writeFirstRunValues(store);
        store.setString(game::keys::tutorialMode, game::savedFalse);
    }
    ~BenchGameState() {
        platform::Services::setAdverts(nullptr);
        platform::Services::setGamesService(nullptr);
        platform::Services::setRemoteSettings(nullptr);
        platform::Store::setActive(nullptr);
    }
    BenchGameState(const BenchGameState&) = delete;
    BenchGameState& operator=(const BenchGameState&) = delete;
};

} // namespace benchsupport
