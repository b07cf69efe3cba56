#pragma once

namespace Features::NotchHub {

// The pill's phases: closed, pointer resting on it, open, showing a badge.
enum class NotchHubPhase { idle, hover, expanded, hud };

} // namespace Features::NotchHub
