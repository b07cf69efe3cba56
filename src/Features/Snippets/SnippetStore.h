#pragma once

#include "Base/Files/StoreFile.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Features::Snippets {

struct Snippet;

// The snippets file, "snippets.json", read and written whole on the calling
// thread (it is small). Only a missing file reads as no snippets: a file
// that cannot be read or decoded is moved aside as
// "snippets.json.corrupt-<seconds>" (never over another file) and the list
// starts empty; if it cannot be moved, nothing is saved this run, so the
// person's snippets are never overwritten.
class SnippetStore {
public:
    // The folder is created owner-only when missing.
    explicit SnippetStore(QString directory);
    // In the application's support folder.
    static std::unique_ptr<SnippetStore> atDefaultLocation();

    const QString& filePath() const { return m_file.path(); }

    QList<Snippet> load();
    // Written atomically, owner-only from the start; a failure is logged.
    void save(const QList<Snippet>& snippets);

    bool isSavingRefused() const { return m_file.isWritingRefused(); }
    // The clock for the name of a file moved aside.
    void setNow(std::function<QDateTime()> now) { m_file.setNow(std::move(now)); }

    // Thousands of snippets fit many times over.
    static constexpr qsizetype largestFile = 64 * 1024 * 1024;

private:
    Base::StoreFile m_file;
};

} // namespace Features::Snippets
