#pragma once

#include "Features/WhatsNew/ReleaseNotes.h"

#include <QObject>
#include <QSet>

namespace Features::WhatsNew {

// One showing of What's New: the releases chosen, highest build first, and
// the sections that are on. Only whether everything shows changes.
class WhatsNewModel : public QObject {
    Q_OBJECT
public:
    WhatsNewModel(QList<ReleaseNotes> releases, QSet<QString> enabled, QObject* parent = nullptr);

    const QList<ReleaseNotes>& releases() const { return m_releases; }
    void setShowsEverything(bool everything);

    // Every entry but placeholders, release by release.
    QList<ReleaseNoteEntry> allEntries() const;
    // Those about sections that are on, or about no section.
    QList<ReleaseNoteEntry> visibleEntries() const;
    QList<ReleaseNoteEntry> shownEntries() const { return m_showsEverything ? allEntries() : visibleEntries(); }
    QString versionLine() const;
    // The checkbox's label; empty when nothing is hidden, so no checkbox.
    QString hiddenLine() const;

    // The names of every panel section.
    static QSet<QString> knownTags();

signals:
    void changed();

private:
    QList<ReleaseNotes> m_releases;
    QSet<QString> m_enabled;
    bool m_showsEverything = false;
};

} // namespace Features::WhatsNew
