#pragma once

namespace Features::Sound {

// An app's level on the sound server's own scale, as the desktop's mixers
// show it: 1 is its 100 %, 0 silence, above 1 a boost.
class MixerLevel {
public:
    // The highest boost, the desktops' own over-amplification: 150 % on the
    // server's scale is already over three times the amplitude.
    static constexpr float boostCeiling = 1.5f;

    enum class Condition { unity, lowered, boosted, muted };

    // Held within 0...ceiling (not a number is 0), and within 0.03 of 1 is 1.
    static float set(float requested, float ceiling);
    static Condition condition(float level);
};

} // namespace Features::Sound
