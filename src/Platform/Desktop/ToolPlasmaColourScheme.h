#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Platform/Desktop/PlasmaColourScheme.h"

#include <QByteArray>

namespace Platform::Linux {

// Plasma's own tool applies a scheme (plasma-apply-colorscheme, on a queue
// of its own, five seconds at most); the one in use is read from the
// person's kdeglobals. Only while $XDG_CURRENT_DESKTOP names KDE.
class ToolPlasmaColourScheme : public PlasmaColourScheme {
public:
    // `globalsFile` empty: kdeglobals in the person's configuration folder.
    ToolPlasmaColourScheme(QString tool, bool plasmaSession, QString globalsFile = {});

    std::optional<QString> current() override;
    void apply(const QString& scheme, Done done) override;

    // kdeglobals' [General] ColorScheme; Plasma's default, "BreezeLight",
    // when the file names none.
    static QString schemeIn(const QByteArray& globals);

private:
    QString m_tool;
    bool m_plasmaSession;
    QString m_globalsFile;
    Base::QueuedWork m_work{QStringLiteral("com.tessary.app.colourScheme")};
};

} // namespace Platform::Linux
