#pragma once

#include <QString>

#include <utility>

namespace Features::Compress {

// The one failure of every compressor, shown to the person as one sentence.
class CompressionError {
public:
    enum class Case { cannotWrite, exportFailed, cannotFit, unreadable, animated, writeFailed, noPreset, cancelled };

    static CompressionError cannotWrite(QString formatName) { return {Case::cannotWrite, std::move(formatName)}; }
    static CompressionError exportFailed(QString text) { return {Case::exportFailed, std::move(text)}; }
    static CompressionError cannotFit(QString text) { return {Case::cannotFit, std::move(text)}; }
    static CompressionError unreadable() { return {Case::unreadable, {}}; }
    static CompressionError animated() { return {Case::animated, {}}; }
    static CompressionError writeFailed() { return {Case::writeFailed, {}}; }
    static CompressionError noPreset() { return {Case::noPreset, {}}; }
    static CompressionError cancelled() { return {Case::cancelled, {}}; }

    Case kind() const { return m_case; }
    QString description() const;

    bool operator==(const CompressionError&) const = default;

private:
    CompressionError(Case kind, QString text) : m_case(kind), m_text(std::move(text)) {}

    Case m_case;
    QString m_text;
};

} // namespace Features::Compress
