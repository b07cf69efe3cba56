#include "Platform/Desktop/Accessibility/AtspiAccessibleSelection.h"

#include "Platform/Desktop/Accessibility/AtspiNode.h"

#include <algorithm>
#include <utility>

namespace Platform::Linux {

namespace {

using Reading = AccessibleSelectionReading;

const QString atspiTextInterface = QStringLiteral("org.a11y.atspi.Text");

Reading selectionOf(const AtspiNode& element, int longest)
{
    const Reading nothing{Reading::Kind::nothingSelected, {}};
    if (element.role() == uint(AtspiNode::rolePasswordText))
        return {Reading::Kind::passwordField, {}};
    const auto count = element.call(atspiTextInterface, QStringLiteral("GetNSelections"));
    if (!count || count->toInt() < 1)
        return nothing;
    const auto range = element.answers(atspiTextInterface, QStringLiteral("GetSelection"), {0});
    if (!range || range->size() < 2)
        return nothing;
    const int start = std::max(0, range->at(0).toInt());
    const int end = range->at(1).toInt();
    if (end <= start)
        return nothing;
    const int stop = end - start > longest ? start + longest : end;
    const auto text = element.call(atspiTextInterface, QStringLiteral("GetText"), {start, stop});
    if (!text || text->typeId() != QMetaType::QString || text->toString().isEmpty())
        return nothing;
    return {Reading::Kind::text, text->toString().left(longest)};
}

} // namespace

AtspiAccessibleSelection::AtspiAccessibleSelection(std::chrono::milliseconds messagingTimeout)
    : AtspiAccessibleSelection(QString(), messagingTimeout)
{
}

AtspiAccessibleSelection::AtspiAccessibleSelection(QString busAddress, std::chrono::milliseconds messagingTimeout)
    : m_timeout(messagingTimeout), m_bus(QStringLiteral("tessary-accessible-selection"), std::move(busAddress), messagingTimeout)
{
}

AccessibleSelectionReading AtspiAccessibleSelection::read(qint64 processId, int longest)
{
    const std::optional<QDBusConnection> bus = m_bus.connection();
    if (!bus)
        return {};
    const std::optional<AtspiNode> application = AtspiNode::application(*bus, processId, int(m_timeout.count()));
    if (!application)
        return {};
    const std::optional<AtspiNode> focused = application->focused();
    if (!focused)
        return {Reading::Kind::nothingSelected, {}};
    return selectionOf(*focused, longest);
}

} // namespace Platform::Linux
