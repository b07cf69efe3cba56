#pragma once

#include <QObject>
#include <QUrl>

namespace Platform {

// Takes what the program hands QDesktopServices to open (files, folders, web
// and mail addresses) and opens it through `DesktopOpen`, so that the opener's
// output goes to the log rather than through our own streams. main() installs
// it once; tests leave QDesktopServices to the offscreen platform.
class DesktopAddressHandler : public QObject {
    Q_OBJECT
public:
    static void install();

public slots:
    void open(const QUrl& address);
};

} // namespace Platform
