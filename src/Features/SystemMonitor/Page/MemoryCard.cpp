#include "Features/SystemMonitor/Page/MemoryCard.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/SystemMonitor/Page/SystemCardText.h"

namespace Features::SystemMonitor {

namespace {

void setPressureBadge(SystemCardFace& face, Platform::MemoryUsage::Pressure pressure)
{
    switch (pressure) {
    case Platform::MemoryUsage::Pressure::normal:
        face.badge = QStringLiteral("Normal");
        face.badgeTint = MonitorTint::green;
        return;
    case Platform::MemoryUsage::Pressure::caution:
        face.badge = QStringLiteral("Caution");
        face.badgeTint = MonitorTint::yellow;
        return;
    case Platform::MemoryUsage::Pressure::critical:
        face.badge = QStringLiteral("Critical");
        face.badgeTint = MonitorTint::red;
        return;
    }
}

} // namespace

QString MemoryCard::swapLine(const std::optional<Platform::SwapUsage>& swap)
{
    if (!swap)
        return QStringLiteral("Swap ") + SystemCardText::dash();
    if (swap->used > 0 && swap->total > 0)
        return Base::ByteFormatting::memorySize(swap->used) + QStringLiteral(" swap");
    return QStringLiteral("No swap in use");
}

SystemCardFace MemoryCard::face(const Readings& readings)
{
    SystemCardFace face;
    face.title = QStringLiteral("Memory");
    face.symbol = QStringLiteral("memorychip");
    face.graph = SystemCardFace::Graph::sparkline;
    face.sparkline = readings.memoryHistory;
    face.graphTint = MonitorTint::purple;
    const auto& memory = readings.memory;
    if (!memory) {
        face.figure = SystemCardFace::Figure{SystemCardText::dash(), QString()};
        face.captions.emplaceBack(QStringLiteral("Not measured yet"));
        return face;
    }
    setPressureBadge(face, memory->pressure);
    const QString used = Base::ByteFormatting::memorySize(memory->used);
    const auto [value, unit] = SystemCardText::splitAtLastSpace(used);
    face.figure = SystemCardFace::Figure{value, unit};
    face.captions.emplaceBack(used + QStringLiteral(" of ") + Base::ByteFormatting::memorySize(memory->total));
    face.captions.emplaceBack(swapLine(memory->swap));
    return face;
}

} // namespace Features::SystemMonitor
