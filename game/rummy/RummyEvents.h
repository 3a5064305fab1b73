#pragma once

#include "game/frame/events/EventSignature.h"
#include "game/rummy/rules/GameModel.h"

// The payloads of the table's events that name a seat.
QUILLO_EVENT_SIGNATURE(OnGameOver, quillo::rummy::PlayerNo);
QUILLO_EVENT_SIGNATURE(OnPlayerTimeOut, quillo::rummy::PlayerNo);
