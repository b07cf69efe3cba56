#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>
#include <variant>

namespace Features::Compress {

// The arithmetic of fitting a copy under a number of bytes: the targets
// offered, the long sides a photo fit walks down and a video's bit rates.
class TargetSize {
public:
    static constexpr int photoFloor = 640;
    static constexpr qint64 lowestVideoBitRate = 250'000;
    static constexpr int audioBitRate = 96'000;

    struct VideoPlan {
        qint64 videoBitRate = 0;
        std::optional<int> audioBitRate;
        int width = 2;
        int height = 2;
        bool operator==(const VideoPlan&) const = default;
    };
    enum class Refusal { unknownDuration, tooLong };

    static const QList<qint64>& photoPresets();
    static const QList<qint64>& videoPresets();

    // Largest first, each × 0.8 of the last, the floor always last.
    static QList<int> longSides(int from, int floor);
    // Negative sizes count by their magnitude; the frame is never enlarged.
    static std::variant<VideoPlan, Refusal> videoPlan(qint64 targetBytes, double duration, double width, double height,
                                                      bool hasAudio);
    // Twice the nearest integer to half of `side` × `scale`, at least 2.
    static int evenSide(double side, double scale);
};

} // namespace Features::Compress
