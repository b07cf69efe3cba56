#pragma once

#include "Features/Storage/Scan/OrphanedFile.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class QThreadPool;

namespace Features::Storage {

struct HomePlaces;

// Finds what removed applications left in the person's data, cache and
// configuration folders, named after an application id. Only applications
// that also left data in ~/.var/app (the "Saved state" place) count, so a
// folder of a tool that never was an installed application is not reported.
// Reads only; never moves anything.
class OrphanScanner {
public:
    using CancellationCheck = std::function<bool()>;
    using RegistrationCheck = std::function<bool(const QString&)>;

    struct Place {
        QString folder;
        QString label;
        QStringList suffixes; // "" lets the name be the id alone
    };

    static QList<Place> places(const HomePlaces& home);
    static const QString& savedStateLabel();
    static const QString& ownIdentifier();

    // Largest first. `installed` is compared without regard to letter case.
    // Cancelling gives an empty list, never a partial one. What is found is
    // measured with the help of `pool` when given.
    static QList<OrphanedFile> scan(const QList<Place>& places, const QSet<QString>& installed,
                                    const RegistrationCheck& isRegistered, const CancellationCheck& isCancelled,
                                    QThreadPool* pool = nullptr);

    static std::optional<QString> identifier(const QString& name, const QStringList& suffixes);
    static QString vendor(const QString& identifier);
    static bool isOrphan(const QString& identifier, const QSet<QString>& installed);
};

} // namespace Features::Storage
