// Scene builders are registered here as the scenes are written.
namespace game {
void registerNothingYet() {}
} // namespace game
