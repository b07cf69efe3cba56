#pragma once

#include "Features/Uninstaller/AppLeftover.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Uninstaller {

// What one app occupies: its items with their sizes and their totals by kind.
struct AppFootprint {
    struct Part {
        AppLeftover::Kind kind = AppLeftover::Kind::application;
        qint64 bytes = 0;
        int places = 0;

        QString id() const { return AppLeftover::rawValue(kind); }
        bool operator==(const Part&) const = default;
    };

    QString desktopID;
    std::optional<QString> version;
    QList<AppLeftover> leftovers; // scan order, each measured
    QList<Part> parts; // the app first, then larger first, ties by raw value
    std::optional<qint64> bundleBytes; // absent when the app itself was not measured
    qint64 outsideBytes = 0;
    double measuredIn = 0; // seconds

    // Items without a size count nowhere.
    static AppFootprint aggregate(
        const QString& desktopID, const std::optional<QString>& version, const QList<AppLeftover>& leftovers, double measuredIn);

    QList<AppLeftover> cacheLeftovers() const;
    qint64 cacheBytes() const;

    bool operator==(const AppFootprint&) const = default;
};

} // namespace Features::Uninstaller
