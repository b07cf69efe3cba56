#pragma once

#include "Shell/Controls/ControlGroup.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace Shell {

// The list a Controls view shows: built once, and again after each switch
// changed through it, since one switch can move others ("Any input
// changes") and requirements are read at build. GUI thread only.
class ControlCatalogueModel : public QObject {
    Q_OBJECT
public:
    using Build = std::function<QList<ControlGroup>()>;

    explicit ControlCatalogueModel(Build build, QObject* parent = nullptr);

    const QList<ControlGroup>& groups() const { return m_groups; }
    // Sets the switch with this id, then builds the list again; an id the
    // list no longer has changes nothing.
    void set(const QString& id, bool on);
    void rebuild();

    // "3 of 70 switched on. …": the sentence under the cards.
    static QString summary(const QList<ControlGroup>& groups);

signals:
    void rebuilt();

private:
    Build m_build;
    QList<ControlGroup> m_groups;
};

} // namespace Shell
