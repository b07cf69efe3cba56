#pragma once

#include <QString>

class QUrl;

namespace Features::Network {

class SpeedTest;

// What the Speed Test page shows for the engine's state.
struct SpeedTestPresentation {
    QString label;
    QString number;
    bool captionVisible = false;
    bool hasResult = false;
    QString download;
    QString upload;
    QString latency;
    QString jitter;
    QString buttonTitle;
    QString measuredAgainst;
    QString traffic; // where a test sends its traffic

    static SpeedTestPresentation of(const SpeedTest& engine);

    // Megabits per second: "%.2f" below 10, "%.1f" from 10, decided on the unrounded value.
    static QString megabits(double bytesPerSecond);
    static QString milliseconds(double seconds);
    // "Cloudflare" for its public service, else the server's host name.
    static QString serverName(const QUrl& origin);
};

} // namespace Features::Network
