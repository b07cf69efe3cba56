#pragma once

namespace Core {

// What a three-state tick box shows: nothing, some of a group, or all of it.
enum class TickState { off, partial, on };

} // namespace Core
