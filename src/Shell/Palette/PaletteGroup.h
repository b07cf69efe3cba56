#pragma once

namespace Shell::PaletteGroup {

// The families whose rows several features bring, as the palette titles them.
inline constexpr char tools[] = "Tools";
inline constexpr char ownWindows[] = "Tessary windows";
inline constexpr char ownProduct[] = "Tessary";

} // namespace Shell::PaletteGroup
