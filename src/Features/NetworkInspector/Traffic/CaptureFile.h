#pragma once

#include "Base/Result.h"
#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

#include <QByteArray>
#include <QList>

namespace Features::NetworkInspector {

// The capture file: a JSON array of exchange records, written pretty with
// sorted keys and dates as ISO 8601 in whole seconds, read all or nothing.
class CaptureFile {
public:
    // Fails only when a duration or a timing is not a finite number.
    static Base::Result<QByteArray> encode(const QList<CapturedExchange>& exchanges);
    // Every record, or one sentence naming the record and the path of members
    // to what could not be read.
    static Base::Result<QList<CapturedExchange>> decode(QByteArrayView bytes);

    struct Opened {
        QList<CapturedExchange> exchanges; // the last ones kept
        qsizetype count = 0;               // how many the file holds
    };
    // Every record is read, all or nothing, but only the last `keep` (at
    // least one) are kept.
    static Base::Result<Opened> decodeLast(QByteArrayView bytes, qsizetype keep);
};

} // namespace Features::NetworkInspector
