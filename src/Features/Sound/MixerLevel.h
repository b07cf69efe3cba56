#pragma once

namespace Features::Sound {

// An app's level: 1 is its own loudness, 0 silence, 2 twice the amplitude.
class MixerLevel {
public:
    enum class Condition { unity, lowered, boosted, muted };

    // Held within 0...ceiling (not a number is 0), and within 0.03 of 1 is 1.
    static float set(float requested, float ceiling);
    static Condition condition(float level);
    // Within 0.001 of 1: needs no change and is not stored.
    static bool isUnity(float level);
};

} // namespace Features::Sound
