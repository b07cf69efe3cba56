#pragma once

#include <QObject>
#include <QUrl>

namespace Platform {

// Takes what the program hands QDesktopServices to open (files, folders, web
// and mail addresses) and opens it through `DesktopOpen`, so that the opener's
// output goes to the log rather than through our own streams. main() installs
// it once, owned by the application; tests leave QDesktopServices to the
// offscreen platform. It lets go of its schemes as it goes, as Qt asks of a
// handler destroyed while registered.
class DesktopAddressHandler : public QObject {
    Q_OBJECT
public:
    static DesktopAddressHandler* install();
    ~DesktopAddressHandler() override;

public slots:
    void open(const QUrl& address);
};

} // namespace Platform
