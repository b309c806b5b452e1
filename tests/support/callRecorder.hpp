#pragma once
// A component that writes every engine call it gets into a shared list, so a test can compare
// the order of calls across components and frames.

#include "platform/core/core.hpp"

#include <string>
#include <vector>

namespace coreTest {

inline std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

class CallRecorder : public platform::Component {
  public:
    explicit CallRecorder(std::string label) : label_(std::move(label)) {}
    // Fixed steps depend on the frame times; only the tests about them want to see them.
    bool recordFixedUpdate = false;
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void fixedUpdate() override {
        if (recordFixedUpdate) note("fixedUpdate");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

  private:
    void note(const char* call) { calls().push_back(label_ + "." + call); }
    std::string label_;
};

// The calls recorded since the last take, and a fresh list.
inline std::vector<std::string> takeCalls() {
    std::vector<std::string> out;
    out.swap(calls());
    return out;
}

constexpr float frame = 1.f / 60.f;

} // namespace coreTest
