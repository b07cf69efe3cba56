#pragma once

#include <QString>

// Builds a plocate database of one folder, as the system's updatedb would,
// into `database`. Empty when it was made; otherwise why not (no updatedb,
// or it failed), for the test to skip with.
QString buildLocateDatabase(const QString& folder, const QString& database);
