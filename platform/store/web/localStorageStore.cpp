/*
 * Keeps saved values in memory and mirrors changes to the browser's localStorage through small
 * JavaScript functions. Opening the store runs load(), which gets one block of records from
 * JavaScript, fills the map and logs what was set aside. After that a setter changes the map first
 * and then calls put(), which writes the item at once or, inside writeAtomically(), queues it for
 * a single commit. The first refusal by the browser clears persistent_, and from then on put()
 * does nothing, so the map alone carries the session.
 */
#include "platform/store/web/localStorageStore.hpp"

#include "platform/core/log.hpp"

#include <charconv>
#include <cstdlib>
#include <emscripten.h>

namespace platform {
namespace {

// Reads every item of ours after applying a journal left by a page closed mid-group. Items that
// are not values of ours are moved aside. Returns a malloc'd list of records, each three
// NUL-ended fields: "v" key value (a value), "k" key newName (kept aside), "e" message "" (the
// browser refused the store). JS strings cannot hold what C++ strings can, but every value this
// game writes is UTF-8 text.
// clang-format off
EM_JS(char*, hoplineStoreLoad, (), {
    var P = "hopline/", J = "hopline~journal", K = "hopline-kept/";
    var out = [];
    var record = function(a, b, c) {
        out.push(a, b, c);
    };
    var ls;
    try {
        // Even reading window.localStorage can throw when storage is blocked, so it sits inside
        // the try; the trial write also catches a store that can be read but not written.
        ls = window.localStorage;
        ls.setItem("hopline~probe", "1");
        ls.removeItem("hopline~probe");
    } catch (e) {
        record("e", String((e && e.name) || e) + ": " + String((e && e.message) || ""), "");
        ls = null;
    }
    if (ls) {
        var valid = function(v) {
            if (typeof v !== "string") return false;
            if (v.startsWith("s:")) return true;
            // The pattern limits the length and the range check does the rest: "i:2147483648" has
            // ten digits but is one too large, so it is rejected. load() relies on this and parses
            // without checking for errors.
            if (!/^i:-?[0-9]{1,10}$/.test(v)) return false;
            var n = Number(v.slice(2));
            return n >= -2147483648 && n <= 2147483647;
        };
        var keepAside = function(key) {
            var n = 1;
            // Takes the first free number, so an item kept earlier is not overwritten: a bad
            // "hopline/score" goes to "hopline-kept/1/hopline/score", or to number 2 if that name
            // is taken.
            while (ls.getItem(K + n + "/" + key) !== null)
                n++;
            var aside = K + n + "/" + key;
            // Copy before removing: if the browser refuses the copy, the exception leaves the
            // original in place.
            ls.setItem(aside, ls.getItem(key));
            ls.removeItem(key);
            record("k", key, aside);
        };
        try {
            var journal = ls.getItem(J);
            if (journal !== null) {
                var group = null;
                // A journal that does not parse leaves group null, which fails the check below and
                // gets it set aside instead of being taken for a browser refusal.
                try {
                    group = JSON.parse(journal);
                } catch (e) {
                }
                var ok = Array.isArray(group) && group.every(function(w) {
                    return Array.isArray(w) && w.length === 2 && typeof w[0] === "string" && (w[1] === null || valid(w[1]));
                });
                if (ok) {
                    // Entries hold final values, not differences, so replaying a group that was
                    // already partly applied ends in the same state.
                    group.forEach(function(w) {
                        if (w[1] === null)
                            ls.removeItem(P + w[0]);
                        else
                            ls.setItem(P + w[0], w[1]);
                    });
                    ls.removeItem(J);
                } else {
                    keepAside(J);
                }
            }
            // Keys are gathered before any is handled, because keepAside() adds and removes items
            // and would shift the indexes under the loop.
            var keys = [];
            for (var i = 0; i < ls.length; i++) {
                var k = ls.key(i);
                if (k !== null && k.startsWith(P)) keys.push(k);
            }
            keys.forEach(function(k) {
                var v = ls.getItem(k);
                if (valid(v))
                    record("v", k.slice(P.length), v);
                else
                    keepAside(k);
            });
        } catch (e) {
            record("e", String((e && e.name) || e) + ": " + String((e && e.message) || ""), "");
        }
    }
    var nul = String.fromCharCode(0);
    var text = out.join(nul) + nul;
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
// clang-format on

// Writes or removes one item, or adds it to the open group. 1 when kept, 0 when refused (the
// reason in Module.hoplineStoreError).
// clang-format off
EM_JS(int, hoplineStorePut,
      (const char* key, int keyLength, const char* kind, const char* value, int valueLength, int remove,
       int inGroup),
      {
          var k = UTF8ToString(key, keyLength);
          var v = remove ? null : UTF8ToString(kind) + UTF8ToString(value, valueLength);
          if (inGroup) {
              // Nothing reaches the browser yet, so a write inside a group cannot be refused here;
              // a refusal shows up at commit.
              Module.hoplineStoreGroup.push([ k, v ]);
              return 1;
          }
          try {
              if (v === null)
                  window.localStorage.removeItem("hopline/" + k);
              else
                  window.localStorage.setItem("hopline/" + k, v);
              return 1;
          } catch (e) {
              Module.hoplineStoreError = String((e && e.name) || e);
              return 0;
          }
      });

// clang-format off
EM_JS(void, hoplineStoreBeginGroup, (), { Module.hoplineStoreGroup = []; });

// Journal first, then the items, then the journal goes: a page closed in between replays it.
// clang-format off
EM_JS(int, hoplineStoreCommitGroup, (), {
    var group = Module.hoplineStoreGroup || [];
    Module.hoplineStoreGroup = null;
    if (group.length === 0) return 1;
    try {
        var ls = window.localStorage;
        // If the browser refuses the journal itself, no item has been touched yet.
        ls.setItem("hopline~journal", JSON.stringify(group));
        group.forEach(function(w) {
            if (w[1] === null)
                ls.removeItem("hopline/" + w[0]);
            else
                ls.setItem("hopline/" + w[0], w[1]);
        });
        ls.removeItem("hopline~journal");
        return 1;
    } catch (e) {
        Module.hoplineStoreError = String((e && e.name) || e);
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(char*, hoplineStoreError, (), {
    var text = String(Module.hoplineStoreError || "unknown");
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
// clang-format on

// The page shows the player that progress will not be kept (see web/shell/index.html).
// clang-format off
EM_JS(void, hoplineStoreTellPage, (), {
    if (typeof Module.hoplineStoreRefused === "function") Module.hoplineStoreRefused();
});
// clang-format on

std::string takeMalloced(char* text) {
    // Frees what the JavaScript side got from _malloc, so a pointer must be passed here just once.
    std::string copy(text ? text : "");
    std::free(text);
    return copy;
}

} // namespace

LocalStorageStore::LocalStorageStore() {
    load();
}

void LocalStorageStore::load() {
    char* records = hoplineStoreLoad();
    const char* at = records;
    std::string refusal;
    // An empty tag ends the list: JavaScript ends the last field with a NUL and stringToUTF8 adds
    // another. An empty key does not stop the loop, since only the tag is tested.
    while (*at) {
        const std::string_view tag(at);
        at += tag.size() + 1;
        const std::string_view first(at);
        at += first.size() + 1;
        const std::string_view second(at);
        at += second.size() + 1;
        if (tag == "v") {
            // Skips the two-character prefix, so "i:42" gives "42"; valid() let through only items
            // that start with "s:" or "i:".
            const std::string_view payload = second.substr(2);
            if (second[0] == 's') {
                values_.setString(first, payload);
            } else {
                std::int32_t value = 0;
                std::from_chars(payload.data(), payload.data() + payload.size(), value);
                values_.setInt(first, value);
            }
        } else if (tag == "k") {
            Log::error("store: \"" + std::string(first) +
                       "\" in the browser's storage is not a saved value of "
                       "this game; kept it aside as \"" +
                       std::string(second) + "\"");
        } else if (tag == "e") {
            // Copied into a string because the views point into records, which is freed before
            // refused() runs.
            refusal = first;
        }
    }
    std::free(records);
    if (!refusal.empty()) refused(refusal);
}

void LocalStorageStore::refused(const std::string& why) {
    if (!persistent_) return;
    persistent_ = false;
    Log::error("store: the browser refuses to keep saved state (" + why +
               "); progress is kept for this session only");
    hoplineStoreTellPage();
}

void LocalStorageStore::put(std::string_view key, const char* kind, std::string_view value, bool remove) {
    if (!persistent_) return;
    if (!hoplineStorePut(key.data(), static_cast<int>(key.size()), kind, value.data(),
                         static_cast<int>(value.size()), remove ? 1 : 0, inGroup_ ? 1 : 0))
        refused(takeMalloced(hoplineStoreError()));
}

void LocalStorageStore::setInt(std::string_view key, std::int32_t value) {
    values_.setInt(key, value);
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    put(key, "i:", std::string_view(digits, static_cast<size_t>(end - digits)), false);
}

void LocalStorageStore::setString(std::string_view key, std::string_view value) {
    values_.setString(key, value);
    put(key, "s:", value, false);
}

void LocalStorageStore::deleteKey(std::string_view key) {
    values_.erase(key);
    put(key, "", {}, true);
}

bool LocalStorageStore::writeAtomically(const std::function<void()>& writes) {
    if (inGroup_) { // a group inside a group is part of the outer one
        writes();
        return persistent_;
    }
    inGroup_ = true;
    hoplineStoreBeginGroup();
    writes();
    inGroup_ = false;
    // After an earlier refusal put() queued nothing, so there is no commit to try and the call
    // just reports false.
    if (persistent_ && !hoplineStoreCommitGroup()) refused(takeMalloced(hoplineStoreError()));
    return persistent_;
}

} // namespace platform
