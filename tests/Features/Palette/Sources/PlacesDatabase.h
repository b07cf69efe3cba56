#pragma once

#include <QString>

#include <optional>

struct sqlite3;

// A small places database in Firefox's layout, for the bookmark readers'
// tests and benchmark. With a write-ahead log, everything written stays in
// the log until the database is dropped.
class PlacesDatabase {
public:
    static constexpr int menu = 2;
    static constexpr int toolbar = 3;
    static constexpr int unfiled = 4;
    static constexpr int mobile = 5;

    explicit PlacesDatabase(const QString& path, bool writeAheadLog = false);
    ~PlacesDatabase();
    PlacesDatabase(const PlacesDatabase&) = delete;
    PlacesDatabase& operator=(const PlacesDatabase&) = delete;

    int folder(const QString& title, int parent);
    void bookmark(const std::optional<QString>& title, const QString& url, int parent);
    // Writes many bookmarks in one transaction.
    void bookmarks(int count, int parent);
    void execute(const char* statement);
    sqlite3* connection() const { return m_connection; }

private:
    int insertEntry(int type, std::optional<int> place, int parent, const std::optional<QString>& title);

    sqlite3* m_connection = nullptr;
    int m_nextPosition = 0;
};
