#include "game/world/obstacleMarker.hpp"
