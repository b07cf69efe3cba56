#pragma once

// A generated tree kept between bench runs under /tmp, named by what it
// holds: writing a million files takes minutes, the measure seconds. A tree
// counts as whole only with its marker, written last and holding the
// recipe's key, and only while the caller's own check of a sample of it
// passes; any other tree of that name (a build cut short, an older recipe,
// one tampered with) is removed and built again. A tree older than
// `mostAgeDays` is built again too, since a scan judges files by their age.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <functional>

namespace Bench {

class KeptTree {
public:
    using Build = std::function<void(const QString& root)>;
    using Check = std::function<bool(const QString& root)>;

    KeptTree(const QString& name, const QByteArray& key, const Build& build, const Check& isWhole, int mostAgeDays = 7)
        : m_path(QDir::tempPath() + QStringLiteral("/tessary-bench-") + name)
    {
        if (isKept(key, mostAgeDays) && isWhole(m_path)) {
            m_reused = true;
            return;
        }
        QFile::remove(markerPath());
        QDir(m_path).removeRecursively();
        QDir().mkpath(m_path);
        build(m_path);
        QFile marker(markerPath());
        if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
            marker.write(key);
    }

    QString path() const { return m_path; }
    bool wasReused() const { return m_reused; }

private:
    QString markerPath() const { return m_path + QStringLiteral(".complete"); }

    bool isKept(const QByteArray& key, int mostAgeDays) const
    {
        QFile marker(markerPath());
        if (!marker.open(QIODevice::ReadOnly) || marker.readAll() != key)
            return false;
        const QDateTime built = QFileInfo(marker).lastModified();
        return built.isValid() && built.daysTo(QDateTime::currentDateTime()) < mostAgeDays;
    }

    QString m_path;
    bool m_reused = false;
};

} // namespace Bench
