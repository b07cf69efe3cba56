#pragma once

#include "Platform/System/ApplicationLocationFacts.h"

#include <QHash>
#include <QSet>

namespace Platform::Fake {

// Facts a test writes down; a path under no listed volume has no volume facts.
class FakeApplicationLocationFacts : public ApplicationLocationFacts {
public:
    QString executablePath() override { return executable; }
    QString homeFolder() override { return home; }
    QString downloadsFolder() override { return downloads; }
    std::optional<Volume> volume(const QString& path) override
    {
        std::optional<Volume> found;
        for (auto entry = volumes.cbegin(); entry != volumes.cend(); ++entry) {
            const bool holds = path == entry.key() || path.startsWith(entry.key() + QLatin1Char('/'));
            if (holds && (!found || entry.key().size() > found->mountPoint.size()))
                found = Volume{entry.value(), entry.key()};
        }
        return found;
    }
    bool fileExists(const QString& path) override { return files.contains(path); }

    QString executable;
    QString home = QStringLiteral("/home/ada");
    QString downloads = QStringLiteral("/home/ada/Downloads");
    // Mount point to whether it is read-only.
    QHash<QString, bool> volumes;
    QSet<QString> files;
};

} // namespace Platform::Fake
