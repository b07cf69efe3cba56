#include "Features/NotchHub/NotchHubPicks.h"

namespace Features::NotchHub {

QList<Shell::Control> NotchHubPicks::available(const QList<Shell::ControlGroup>& groups)
{
    QList<Shell::Control> result;
    for (const Shell::ControlGroup& group : groups)
        for (const Shell::Control& control : group.controls)
            if (control.inPalette && !control.controlsViewOnly && control.id != ownSwitch)
                result.append(control);
    return result;
}

QStringList NotchHubPicks::saved(const QStringList& ids)
{
    return ids.mid(0, mostPicks);
}

QList<Shell::Control> NotchHubPicks::offered(const QList<Shell::Control>& available, const QStringList& picked)
{
    QList<Shell::Control> result;
    for (const Shell::Control& control : available)
        if (!picked.contains(control.id))
            result.append(control);
    return result;
}

QStringList NotchHubPicks::without(const QStringList& picked, const QString& id)
{
    QStringList result = picked;
    result.removeAll(id);
    return result;
}

QString NotchHubPicks::title(const QString& id, const QList<Shell::Control>& available)
{
    for (const Shell::Control& control : available)
        if (control.id == id)
            return control.title;
    return id;
}

QList<Shell::Control> NotchHubPicks::chosen(const QStringList& ids, const QList<Shell::ControlGroup>& groups)
{
    QList<Shell::Control> result;
    for (const QString& id : ids) {
        const auto found = [&]() -> const Shell::Control* {
            for (const Shell::ControlGroup& group : groups)
                for (const Shell::Control& control : group.controls)
                    if (control.id == id)
                        return &control;
            return nullptr;
        }();
        if (found)
            result.append(*found);
    }
    return result;
}

} // namespace Features::NotchHub
