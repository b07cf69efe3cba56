#include "AlfredArchiveBuilder.h"

#include <archive.h>
#include <archive_entry.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

la_ssize_t appendToAlfredBytes(archive*, void* bytes, const void* buffer, size_t length)
{
    static_cast<QByteArray*>(bytes)->append(static_cast<const char*>(buffer), qsizetype(length));
    return la_ssize_t(length);
}

} // namespace

AlfredArchiveBuilder& AlfredArchiveBuilder::file(const QString& name, const QByteArray& contents)
{
    m_members.append({Kind::file, name, contents});
    return *this;
}

AlfredArchiveBuilder& AlfredArchiveBuilder::folder(const QString& name)
{
    m_members.append({Kind::folder, name, {}});
    return *this;
}

AlfredArchiveBuilder& AlfredArchiveBuilder::symlink(const QString& name, const QString& target)
{
    m_members.append({Kind::symlink, name, target.toUtf8()});
    return *this;
}

AlfredArchiveBuilder& AlfredArchiveBuilder::snippet(const QString& name, const QString& keyword, const QString& text)
{
    return file(name + QStringLiteral(".json"), record(name, keyword, text));
}

QByteArray AlfredArchiveBuilder::record(const QString& name, const QString& keyword, const QString& text)
{
    const QJsonObject fields{{QStringLiteral("name"), name},
                             {QStringLiteral("keyword"), keyword},
                             {QStringLiteral("snippet"), text},
                             {QStringLiteral("uid"), QStringLiteral("B5A1C1E6-0000-4000-8000-000000000000")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("alfredsnippet"), fields}}).toJson();
}

QByteArray AlfredArchiveBuilder::bytes() const
{
    QByteArray written;
    const std::unique_ptr<archive, int (*)(archive*)> writer(archive_write_new(), archive_write_free);
    archive_write_set_format_zip(writer.get());
    // No padding of the last block: the archive ends where the ZIP does.
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    archive_write_open(writer.get(), &written, nullptr, appendToAlfredBytes, nullptr);
    for (const Member& member : m_members) {
        const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname_utf8(entry.get(), member.name.toUtf8().constData());
        switch (member.kind) {
        case Kind::file:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0644);
            archive_entry_set_size(entry.get(), member.contents.size());
            break;
        case Kind::folder:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            archive_entry_set_perm(entry.get(), 0755);
            break;
        case Kind::symlink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_perm(entry.get(), 0777);
            archive_entry_set_symlink(entry.get(), member.contents.constData());
            break;
        }
        archive_write_header(writer.get(), entry.get());
        if (member.kind == Kind::file)
            archive_write_data(writer.get(), member.contents.constData(), size_t(member.contents.size()));
    }
    archive_write_close(writer.get());
    return written;
}

QString AlfredArchiveBuilder::writeTo(const QString& path) const
{
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes());
    return path;
}
