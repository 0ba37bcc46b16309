#pragma once

// Every action kind in one include.
#include "eng/action/action.h"
#include "eng/action/action_ease.h"
#include "eng/action/action_instant.h"
#include "eng/action/action_interval.h"
#include "eng/action/action_manager.h"
#include "eng/action/animate.h"
#include "eng/action/percent_target.h"
