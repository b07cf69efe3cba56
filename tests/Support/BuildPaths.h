#pragma once

#include <QString>

// Paths fixed when the build was configured. They are compiled into
// BuildPaths.cpp alone, so that a clone in another folder changes no other
// unit and ccache can serve the rest.

// Path of a file under tests/fixtures.
QString fixturePath(const QString& relative);

// The built application, for tests that start it as a separate process.
QString applicationBinary();
