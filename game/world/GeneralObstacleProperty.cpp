#include "game/world/GeneralObstacleProperty.hpp"
