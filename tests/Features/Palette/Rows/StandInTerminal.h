#pragma once

#include "Shell/Services/Terminal.h"

#include <QStringList>

namespace Features::Palette {

// A terminal that records what it is asked to run and open, and offers the
// choices it is given.
struct StandInTerminal final : Shell::Terminal {
    QString shownName = QStringLiteral("Terminal");
    QStringList ran;
    QStringList openedIn;
    QStringList offered{QStringLiteral("Terminal"), QStringLiteral("Default terminal")};
    int current = 0;

    QString name() const override { return shownName; }
    Base::Result<void> run(const QString& command) override
    {
        ran.append(command);
        return {};
    }
    bool openIn(const QString& folder) override
    {
        openedIn.append(folder);
        return true;
    }
    QStringList choices() const override { return offered; }
    int chosen() const override { return current; }
    void choose(int choice) override { current = choice; }
};

} // namespace Features::Palette
