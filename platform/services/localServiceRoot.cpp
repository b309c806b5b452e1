#include "platform/services/localServiceRoot.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/canvas.hpp"

namespace platform {
namespace {

// Calls its holder's function each frame until the holder detaches it.
class LocalServicePump : public Component {
  public:
    explicit LocalServicePump(const std::function<void()>* call) : call_(call) {}
    void detach() { call_ = nullptr; }
    void update() override {
        if (call_ && *call_) (*call_)();
    }

  private:
    const std::function<void()>* call_;
};

} // namespace

LocalServiceRoot::LocalServiceRoot(std::string name, std::function<void()> everyFrame)
    : name_(std::move(name)), everyFrame_(std::move(everyFrame)) {}

LocalServiceRoot::~LocalServiceRoot() {
    if (auto* pump = static_cast<LocalServicePump*>(pump_.get())) pump->detach();
    if (GameObject* root = root_.get()) {
        // Hidden now, gone at the end of the frame (destruction is deferred); renamed so a lookup
        // by name in the meantime finds a service's new object rather than this one.
        root->setName(name_ + " (closed)");
        root->setActive(false);
        if (Engine* engine = Engine::currentOrNull()) engine->destroy(*root);
    }
}

bool LocalServiceRoot::ensure() {
    if (root_) return true;
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        if (!warnedNoEngine_) Log::warning(name_ + ": no engine is running");
        warnedNoEngine_ = true;
        return false;
    }
    GameObject& root = engine->createGameObject(name_);
    engine->dontDestroyOnLoad(root);
    pump_ = Ref<Component>(&root.addComponent<LocalServicePump>(&everyFrame_));
    GameObject& canvas = engine->createGameObject("Canvas", &root.transform());
    canvas.addComponent<Canvas>().sortOrder = canvasSortOrder;
    root_ = Ref<GameObject>(root);
    canvas_ = Ref<GameObject>(canvas);
    return true;
}

GameObject* LocalServiceRoot::canvas() {
    return ensure() ? canvas_.get() : nullptr;
}

} // namespace platform
