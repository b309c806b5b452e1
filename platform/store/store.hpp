#pragma once
// The saved state: a flat key-value store of signed 32-bit integers and strings. Game code reads
// and writes its keys directly; every write takes effect at once for later reads, and the
// platform's implementation decides how it reaches the device (SqliteStore: durable on return).
//
// A key holds one value: an integer or a string. Reading it as the other kind gives the absent
// value (0 or ""), as the game relies on absent keys reading that way.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Store {
  public:
    virtual ~Store() = default;

    virtual std::int32_t getInt(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual bool hasKey(std::string_view key) const = 0;

    // Runs `writes` so that a crash leaves either all of them or none on the device (the first-run
    // set-up must not stop halfway: a marker saying "set up" over half the values would strand a
    // player without skins or sound). Reads inside see the new values at once, as always.
    // False when the group did not reach the device: either `writes` never ran (nothing changed,
    // not even in memory) or it ran and is kept for this session, to go down whole later or never.
    virtual bool writeAtomically(const std::function<void()>& writes) {
        writes();
        return true;
    }

    // Makes every write so far survive a power cut, not only the process being killed. The front
    // end calls it at quiet moments (a scene load, losing focus, quitting), so no frame of play
    // waits for the disk.
    virtual void flush() {}

    // True while writes are kept for this session only (the device refused them); the store tries
    // again on its own. The front end tells the player.
    virtual bool sessionOnly() const { return false; }

    // The store the game uses. The front end installs one before the first scene; until then (and
    // in code that runs without a front end) a process-wide memory store stands in, so a read or a
    // write never finds nothing to talk to.
    static Store& active();
    // Does not take ownership; pass nullptr to go back to the stand-in.
    static void setActive(Store* store);
};

} // namespace platform
