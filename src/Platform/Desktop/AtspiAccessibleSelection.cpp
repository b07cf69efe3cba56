#include "Platform/Desktop/AtspiAccessibleSelection.h"

#include "Platform/Desktop/AtspiNode.h"

#include <QDBusArgument>
#include <QMetaType>

#include <algorithm>
#include <utility>

namespace Platform::Linux {

namespace {

using Reading = AccessibleSelectionReading;

const QString atspiTextInterface = QStringLiteral("org.a11y.atspi.Text");

// The walk for the focused element when the application has no Collection:
// its windows and what they hold, this far.
constexpr int deepestFocus = 12;
constexpr int mostNodesForFocus = 400;

// Collection's match rule for "in the focused state": (states, their match
// type, attributes, their match type, roles, their match type, interfaces,
// their match type, invert). Match type 1 is "all of these".
QVariant focusedRule()
{
    QDBusArgument rule;
    rule.beginStructure();
    rule << QList<int>{int(1u << AtspiNode::stateFocused), 0} << 1;
    rule.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
    rule.endMap();
    rule << 1 << QList<int>{} << 1 << QStringList{} << 1 << false;
    rule.endStructure();
    return QVariant::fromValue(rule);
}

std::optional<AtspiNode> focusedByCollection(const AtspiNode& application)
{
    constexpr uint canonicalOrder = 1;
    const auto found = application.call(QStringLiteral("org.a11y.atspi.Collection"), QStringLiteral("GetMatches"),
                                        {focusedRule(), canonicalOrder, 1, true});
    if (!found || !found->canConvert<QDBusArgument>())
        return std::nullopt;
    const auto references = AtspiNode::references(found->value<QDBusArgument>());
    if (!references || references->isEmpty())
        return std::nullopt;
    return application.at(references->first());
}

std::optional<AtspiNode> focusedByWalk(const AtspiNode& application)
{
    return application.findInWindows(deepestFocus, mostNodesForFocus, [](const AtspiNode& node) {
        return node.hasState(AtspiNode::stateFocused).value_or(false);
    });
}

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
    std::optional<AtspiNode> focused = focusedByCollection(*application);
    if (!focused)
        focused = focusedByWalk(*application);
    if (!focused)
        return {Reading::Kind::nothingSelected, {}};
    return selectionOf(*focused, longest);
}

} // namespace Platform::Linux
