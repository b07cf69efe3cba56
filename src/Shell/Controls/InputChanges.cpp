#include "Shell/Controls/InputChanges.h"

#include "Shell/Contributions.h"
#include "Shell/Controls/ControlSwitches.h"

#include <algorithm>

namespace Shell {

namespace {

QList<const Contributions::InputChange*> inputChangesInOrder(const Contributions& contributions)
{
    QList<const Contributions::InputChange*> changes;
    for (const Contributions::InputChange& change : contributions.inputChanges())
        changes.append(&change);
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto* a, const auto* b) { return a->position < b->position; });
    return changes;
}

} // namespace

InputChanges::InputChanges(const Contributions& contributions)
    : m_contributions(contributions)
{
}

bool InputChanges::anyOn() const
{
    const QList<const Contributions::InputChange*> changes = inputChangesInOrder(m_contributions);
    return std::any_of(changes.cbegin(), changes.cend(),
                       [](const Contributions::InputChange* change) { return change->isOn && change->isOn(); });
}

void InputChanges::turnOffAll() const
{
    for (const Contributions::InputChange* change : inputChangesInOrder(m_contributions)) {
        if (change->turnOff)
            change->turnOff();
    }
}

Control InputChanges::control() const
{
    Control control = ControlSwitches::plain(
        {QStringLiteral("mouse.all"), QStringLiteral("Any input changes"),
         QStringLiteral("Switch this off to turn every change above off and remove Tessary's event taps. Quitting "
                        "Tessary does the same."),
         QStringLiteral("power"), false});
    control.isOn = [changes = *this] { return changes.anyOn(); };
    control.setOn = [changes = *this](bool on) {
        if (!on)
            changes.turnOffAll();
    };
    return control;
}

} // namespace Shell
