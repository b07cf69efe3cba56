#pragma once

#include "Features/Uninstaller/AppLeftover.h"
#include "Features/Uninstaller/InstalledApp.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace Features::Uninstaller {

// The review's ticks and the words of its footer and confirmation. Every
// item but a container or one found by the id's last part alone starts
// ticked, the app included; ticks survive a new list for the same app and
// start afresh for another.
class UninstallReviewModel {
public:
    void selectionChanged();
    void applyDefaults(const std::optional<InstalledApp>& selected, const QList<AppLeftover>& leftovers);

    bool isChosen(const QString& id) const { return m_chosen.contains(id); }
    void setChosen(const QString& id, bool chosen);
    void chooseAll(const QList<AppLeftover>& leftovers);
    void chooseNone() { m_chosen.clear(); }
    const QSet<QString>& chosen() const { return m_chosen; }
    QList<AppLeftover> chosenItems(const QList<AppLeftover>& leftovers) const;

    // The app itself, and what goes with it, cannot be ticked by hand while
    // it is open or packaged.
    static bool isCheckable(const AppLeftover& item, const InstalledApp& app, bool appIsRunning);
    // The known sizes added up; "—" when they come to nothing.
    static QString sizeText(const QList<AppLeftover>& items);
    QString moveButtonTitle(const QList<AppLeftover>& leftovers) const;
    // Below the total when only part is ticked; empty otherwise.
    QString selectedText(const QList<AppLeftover>& leftovers) const;
    QString confirmationTitle() const;
    // The chosen items that are no longer listed after the move.
    static QList<AppLeftover> trashed(const QList<AppLeftover>& chosen, const QList<AppLeftover>& leftAfter);

private:
    QSet<QString> m_chosen;
    std::optional<QString> m_defaultsAppliedFor;
};

} // namespace Features::Uninstaller
