#pragma once

#include <QStringList>
#include <QStringView>

#include <vector>

namespace Features::Storage {

// A set of absolute paths that tells, for each of them, whether it lies
// inside another path of the set: whole folder names, compared after the
// paths are cleaned. Keeps views of the paths it is given, which must
// outlive it. Each path is read once, when it is added: its hash and the
// hashes of the folders it lies in come out of that one walk, which keeps a
// rebuild of many cleanup candidates quick.
class PathNesting {
public:
    explicit PathNesting(qsizetype expected = 0);

    // The path becomes number size() - 1.
    void add(QStringView path);
    qsizetype size() const { return qsizetype(m_paths.size()); }

    bool liesInsideAnother(qsizetype number) const;

private:
    struct Slot {
        quint32 tag = 0;
        qint32 number = -1; // none
    };

    bool walk(QStringView path, quint64& hash);
    void reserveSlots(qsizetype count);
    void place(quint64 hash, qint32 number);

    std::vector<QStringView> m_paths;
    std::vector<quint64> m_hashes;
    // The hashes of each path's folders, path after path; path n's start at
    // m_folderStarts[n] and end where path n + 1's start.
    std::vector<quint64> m_folderHashes;
    std::vector<qsizetype> m_folderStarts{0};
    std::vector<Slot> m_slots;
    int m_shift = 64;
    // Cleaned paths; a QString's characters stay put when the list grows.
    QStringList m_cleanedCopies;
};

} // namespace Features::Storage
