#pragma once
// Everything of the engine core in one include.

#include "platform/core/application.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/engineModule.hpp"
#include "platform/core/event.hpp"
#include "platform/core/gameObject.hpp"
#include "platform/core/log.hpp"
#include "platform/core/mathUtil.hpp"
#include "platform/core/numberFormat.hpp"
#include "platform/core/random.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tracked.hpp"
#include "platform/core/transform.hpp"
