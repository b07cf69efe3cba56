#pragma once

#include <QString>

class QProcess;

// Why a private server that was started gave no sign of life, for the
// failure of its test: that it exited (with its status) or crashed before it
// gave `awaited`, or that it was still silent at the end of the suite's wait;
// with the last lines it wrote to `printedFile` either way.
QString serverFailure(const QString& program, QProcess& server, const QString& awaited, const QString& printedFile);
