#pragma once

namespace Platform {

// The desktop's own confirmation before the session ends.
enum class SessionDialog { restart, shutDown, logOut };

} // namespace Platform
