#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A ZIP archive laid out by a test, written by libarchive.
class AlfredArchiveBuilder {
public:
    AlfredArchiveBuilder& file(const QString& name, const QByteArray& contents);
    AlfredArchiveBuilder& folder(const QString& name);
    AlfredArchiveBuilder& symlink(const QString& name, const QString& target);
    // {"alfredsnippet": {"name": …, "keyword": …, "snippet": …}} as name.json.
    AlfredArchiveBuilder& snippet(const QString& name, const QString& keyword, const QString& text);

    QByteArray bytes() const;
    // Writes the archive to `path`, which it gives back.
    QString writeTo(const QString& path) const;

    static QByteArray record(const QString& name, const QString& keyword, const QString& text);

private:
    enum class Kind { file, folder, symlink };
    struct Member {
        Kind kind;
        QString name;
        QByteArray contents;
    };
    QList<Member> m_members;
};
