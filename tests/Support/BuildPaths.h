#pragma once

#include <QString>

// Paths fixed when the build was configured. They are compiled into
// BuildPaths.cpp alone, so that a clone in another folder changes no other
// unit and ccache can serve the rest.

// The repository's root folder, for tests that read the sources.
QString sourceRoot();

// The fuzz/ folder: one folder per fuzz target, with seeds/ and crashes/.
QString fuzzRoot();

// Path of a file under tests/fixtures.
QString fixturePath(const QString& relative);

// The built application, for tests that start it as a separate process.
QString applicationBinary();

// The stand-in NVIDIA management library built beside the tests.
QString fakeNvmlLibrary();

// The camera module built beside the application.
QString cameraModule();

// The photo types helper built beside the application.
QString photoTypesHelper();
