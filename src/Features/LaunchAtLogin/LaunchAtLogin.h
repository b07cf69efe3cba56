#pragma once

#include "Base/Result.h"
#include "Shell/Services/StartAtLogin.h"

#include <QString>

namespace Features::LaunchAtLogin {

// Starting the application when the person logs in, through an autostart
// entry ("tessary.desktop") in the desktop's autostart folder.
class LaunchAtLogin : public Shell::StartAtLogin {
public:
    // `needsApproval` does not occur here: an autostart entry needs no approval.
    enum class State { on, off, needsApproval };

    LaunchAtLogin(QString autostartFolder, QString executable);

    // The person's autostart folder and the running executable.
    // $XDG_CONFIG_HOME/autostart (~/.config/autostart); under TESSARY_HOME
    // when that is set.
    static QString defaultFolder();

    QString entryPath() const;
    // On while our entry exists and the desktop has not switched it off.
    State state() const;
    bool isEnabled() const override { return state() == State::on; }
    // Fails when the entry could not be written or removed.
    Base::Result<void> setEnabled(bool enabled) override;

    static QByteArray entry(const QString& executable);
    // The executable as the value of an Exec key: quoted as one argument and
    // escaped, so that any path starts exactly that file.
    static QString execValue(const QString& executable);

private:
    QString m_folder;
    QString m_executable;
};

} // namespace Features::LaunchAtLogin
