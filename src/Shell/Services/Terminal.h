#pragma once

#include "Base/Result.h"

#include <QString>
#include <QStringList>

namespace Shell {

// The terminal the person chose, in which the palette's typed ">" commands,
// its folders and the servers' connections open; the servers feature runs it.
class Terminal {
public:
    virtual ~Terminal() = default;

    // The chosen terminal as rows name it: "Terminal", "Default terminal".
    virtual QString name() const = 0;
    // The shell line runs in a new window of the chosen terminal, handed over
    // as one argument; a failure says only what could not be done, never the line.
    virtual Base::Result<void> run(const QString& command) = 0;
    // A new window of the chosen terminal in that folder, running nothing;
    // false when none started.
    virtual bool openIn(const QString& folder) = 0;

    // The terminals one may choose, in order, as the settings name them
    // (" (not installed)" where this system lacks one), read afresh; which
    // of them is chosen; and choosing another, which is stored.
    virtual QStringList choices() const = 0;
    virtual int chosen() const = 0;
    virtual void choose(int choice) = 0;
};

} // namespace Shell
