#pragma once

namespace Core {

// How safe an item that frees space is to remove: it rebuilds itself, it is
// fetched again when needed, or it holds data of the person's that would be
// lost. The cleanup pages and the uninstaller sort and label items by it.
enum class ReclaimableSafety { regenerates, redownloads, losesState };

} // namespace Core
