#pragma once

#include <QByteArray>
#include <QString>

// Writes GSettings schemas into `folder` and compiles them there; false when
// glib-compile-schemas (libglib2.0-bin) is missing or refuses them.
bool compileSchemas(const QString& folder, const QByteArray& schemaList);
