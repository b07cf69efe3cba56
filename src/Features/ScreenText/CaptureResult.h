#pragma once

#include <QString>

namespace Features::ScreenText {

// What one capture came to: a file, a sentence for the person, or nothing
// because the person cancelled.
struct CaptureResult {
    enum class Kind { captured, failed, cancelled };

    Kind kind = Kind::cancelled;
    // The file for `captured`, the sentence for `failed`.
    QString text;

    static CaptureResult captured(QString path) { return {Kind::captured, std::move(path)}; }
    static CaptureResult failed(QString sentence) { return {Kind::failed, std::move(sentence)}; }
    static CaptureResult cancelled() { return {}; }

    bool operator==(const CaptureResult&) const = default;
};

} // namespace Features::ScreenText
