#pragma once

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

#include <QString>
#include <QStringView>

namespace Features::NetworkInspector {

// A captured request as a curl command a shell runs unchanged: every part
// from the capture (URL, method, headers, body) is single-quoted, so nothing
// in it is ever read by the shell. Pure.
class CurlExporter {
public:
    static QString command(const CapturedExchange& exchange);
    // Whether a request header carries credentials (the reply is not looked at).
    static bool containsCredentials(const CapturedExchange& exchange);
    // Lower-case names left out of the command, and those that carry credentials.
    static bool isSkipped(QStringView name);
    static bool isSensitive(QStringView name);
    // The text in single quotes, each single quote written '\''.
    static QString quoted(QStringView text);
};

} // namespace Features::NetworkInspector
