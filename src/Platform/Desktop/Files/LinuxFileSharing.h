#pragma once

#include "Platform/Desktop/Files/FileSharing.h"

namespace Platform::Linux {

// What Linux desktops share files through in common: e-mail, by xdg-email
// with the files attached, found in an absolute folder of PATH.
class LinuxFileSharing : public FileSharing {
public:
    LinuxFileSharing();
    // Another program in xdg-email's place, as tests give one.
    explicit LinuxFileSharing(QString emailProgram);

    QList<ShareService> services() const override;
    std::optional<QString> unavailableReason() const override;
    Base::Result<void> share(const QString& service, const QStringList& paths) override;

    // The arguments xdg-email gets: each file after --attach.
    static QStringList emailArguments(const QStringList& paths);

private:
    QString m_emailProgram;
};

} // namespace Platform::Linux
