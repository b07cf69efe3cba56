#pragma once

#include "Shell/Controls/Control.h"
#include "Shell/Controls/ControlGroup.h"

#include <QList>
#include <QStringList>

namespace Features::NotchHub {

// The switches the open pill offers, as the person picks them: at most four,
// from the catalogue's palette switches, never the hub's own.
class NotchHubPicks {
public:
    static constexpr int mostPicks = 4;
    static inline const QString ownSwitch = QStringLiteral("notchHub");

    // What may be picked, in catalogue order (built without the login switch).
    static QList<Shell::Control> available(const QList<Shell::ControlGroup>& groups);
    // The stored list a change keeps: its first four.
    static QStringList saved(const QStringList& ids);
    // What the "Add…" menu lists: the available ones not yet picked.
    static QList<Shell::Control> offered(const QList<Shell::Control>& available, const QStringList& picked);
    static bool canAdd(const QStringList& picked) { return picked.size() < mostPicks; }
    // Every occurrence of `id` taken out.
    static QStringList without(const QStringList& picked, const QString& id);
    // A picked row's title: the switch's, or the raw id once it is gone.
    static QString title(const QString& id, const QList<Shell::Control>& available);
    // The pill's switches for stored ids, in their order: the first switch
    // of each id; ids the catalogue no longer has are dropped.
    static QList<Shell::Control> chosen(const QStringList& ids, const QList<Shell::ControlGroup>& groups);
};

} // namespace Features::NotchHub
