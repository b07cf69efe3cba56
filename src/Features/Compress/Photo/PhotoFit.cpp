#include "Features/Compress/Photo/PhotoFit.h"

#include "Base/Text/ByteCountFormat.h"
#include "Features/Compress/Plan/TargetSize.h"

namespace Features::Compress {

namespace {

bool fitsUnder(const std::optional<QByteArray>& encoding, qint64 target)
{
    return encoding && encoding->size() <= target;
}

// The best answer on one side, or none when even the lowest quality is too big.
std::optional<PhotoFit::Fitted> fitOnSide(std::optional<int> maxPixel, bool lossy, double ceiling, qint64 target,
                                          const PhotoFit::Encode& encode)
{
    std::optional<QByteArray> atCeiling = encode(ceiling, maxPixel);
    if (fitsUnder(atCeiling, target))
        return PhotoFit::Fitted{std::move(*atCeiling), ceiling, maxPixel};
    if (!lossy)
        return std::nullopt;
    std::optional<QByteArray> best = encode(PhotoFit::lowestQuality, maxPixel);
    if (!fitsUnder(best, target))
        return std::nullopt;
    double low = PhotoFit::lowestQuality;
    double high = ceiling;
    for (int step = 0; step < PhotoFit::halvingSteps; ++step) {
        const double middle = (low + high) * 0.5;
        std::optional<QByteArray> encoding = encode(middle, maxPixel);
        if (fitsUnder(encoding, target)) {
            low = middle;
            best = std::move(encoding);
        } else {
            high = middle;
        }
    }
    return PhotoFit::Fitted{std::move(*best), low, maxPixel};
}

} // namespace

std::variant<PhotoFit::Fitted, CompressionError> PhotoFit::fit(int longSide, bool lossy, double ceiling, qint64 target,
                                                               const Encode& encode)
{
    if (longSide < 1)
        return CompressionError::unreadable();
    for (int side : TargetSize::longSides(longSide, TargetSize::photoFloor)) {
        const std::optional<int> maxPixel = side == longSide ? std::nullopt : std::optional<int>(side);
        if (std::optional<Fitted> fitted = fitOnSide(maxPixel, lossy, ceiling, target, encode))
            return std::move(*fitted);
    }
    return CompressionError::cannotFit(QStringLiteral("Cannot fit under ") + Base::ByteCountFormat::file(target)
                                       + QStringLiteral(", even at 640 pixels across"));
}

} // namespace Features::Compress
