#include "PlacesDatabase.h"

#include <QByteArray>

#include <sqlite3.h>

#include <stdexcept>

PlacesDatabase::PlacesDatabase(const QString& path, bool writeAheadLog)
{
    if (sqlite3_open(path.toUtf8().constData(), &m_connection) != SQLITE_OK)
        throw std::runtime_error("cannot create the places database");
    if (writeAheadLog) {
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA wal_autocheckpoint=0");
    }
    execute("CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR)");
    execute("CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, "
            "parent INTEGER, position INTEGER, title LONGVARCHAR)");
    execute("INSERT INTO moz_bookmarks (id, type, parent, position, title) VALUES "
            "(1, 2, 0, 0, 'root'), (2, 2, 1, 0, 'menu'), (3, 2, 1, 1, 'toolbar'), (4, 2, 1, 2, 'unfiled'), "
            "(5, 2, 1, 3, 'mobile')");
}

PlacesDatabase::~PlacesDatabase()
{
    sqlite3_close(m_connection);
}

void PlacesDatabase::execute(const char* statement)
{
    if (sqlite3_exec(m_connection, statement, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_connection));
}

int PlacesDatabase::insertEntry(int type, std::optional<int> place, int parent, const std::optional<QString>& title)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(m_connection, "INSERT INTO moz_bookmarks (type, fk, parent, position, title) VALUES (?, ?, ?, ?, ?)",
                       -1, &statement, nullptr);
    sqlite3_bind_int(statement, 1, type);
    if (place)
        sqlite3_bind_int(statement, 2, *place);
    sqlite3_bind_int(statement, 3, parent);
    sqlite3_bind_int(statement, 4, m_nextPosition++);
    const QByteArray text = title ? title->toUtf8() : QByteArray();
    if (title)
        sqlite3_bind_text(statement, 5, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_connection));
    sqlite3_finalize(statement);
    return int(sqlite3_last_insert_rowid(m_connection));
}

int PlacesDatabase::folder(const QString& title, int parent)
{
    return insertEntry(2, std::nullopt, parent, title);
}

void PlacesDatabase::bookmark(const std::optional<QString>& title, const QString& url, int parent)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(m_connection, "INSERT INTO moz_places (url) VALUES (?)", -1, &statement, nullptr);
    const QByteArray address = url.toUtf8();
    sqlite3_bind_text(statement, 1, address.constData(), int(address.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_connection));
    sqlite3_finalize(statement);
    insertEntry(1, int(sqlite3_last_insert_rowid(m_connection)), parent, title);
}

void PlacesDatabase::bookmarks(int count, int parent)
{
    execute("BEGIN");
    for (int index = 0; index < count; ++index)
        bookmark(QStringLiteral("Bookmark %1").arg(index), QStringLiteral("https://site%1.example/page").arg(index), parent);
    execute("COMMIT");
}
