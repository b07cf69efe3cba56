#pragma once

#include <QStringList>
#include <QStringView>

#include <vector>

namespace Features::Storage {

// A set of absolute paths that tells, for each of them, whether it lies
// inside another path of the set: whole folder names, compared after the
// paths are cleaned. Keeps views of the paths it is given, which must
// outlive it. Adding a path only reads it for its slashes. A path can only be
// another's folder when its length is that of one of the folders the paths
// lie in, and a folder can only be a path of the set when its length is that
// of some path: so at the first question only paths of such lengths are
// hashed into a table, and only folders of such lengths are looked up there,
// which leaves most paths unhashed and keeps a rebuild of many cleanup
// candidates quick.
class PathNesting {
public:
    explicit PathNesting(qsizetype expected = 0);

    // The path becomes number size() - 1.
    void add(QStringView path);
    qsizetype size() const { return qsizetype(m_paths.size()); }

    bool liesInsideAnother(qsizetype number);

private:
    struct Slot {
        quint32 tag = 0;
        qint32 number = -1; // none
    };

    // Bit n set for each length n, in words of 64.
    class Lengths {
    public:
        // Room for any length a path can have here without growing.
        Lengths() : m_words(4096 / 64 + 1) {}

        void insert(qsizetype length)
        {
            const size_t word = size_t(length) / 64;
            if (word >= m_words.size())
                m_words.resize(word + 1);
            m_words[word] |= quint64(1) << (size_t(length) % 64);
        }
        bool contains(qsizetype length) const
        {
            const size_t word = size_t(length) / 64;
            return word < m_words.size() && (m_words[word] >> (size_t(length) % 64)) & 1;
        }
        const std::vector<quint64>& words() const { return m_words; }

    private:
        std::vector<quint64> m_words;
    };

    bool noteFolders(QStringView path);
    void hashPossibleFolders();
    void place(quint64 hash, qint32 number);

    std::vector<QStringView> m_paths;
    Lengths m_pathLengths;
    Lengths m_folderLengths;
    bool m_hashed = false;
    std::vector<Slot> m_slots;
    int m_shift = 64;
    // Cleaned paths; a QString's characters stay put when the list grows.
    QStringList m_cleanedCopies;
};

} // namespace Features::Storage
