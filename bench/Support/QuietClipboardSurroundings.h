#pragma once

#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Clipboard/PasteboardSnapshot.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Input/SecureInput.h"

// A clipboard monitor's surroundings that never change during a benchmark:
// nothing copied, nothing in front, no secure input.
class QuietPasteboard : public Platform::Pasteboard {
public:
    Platform::PasteboardReading read(const std::function<bool(const QStringList&)>&) const override { return {}; }
    QByteArray data(const QString&) const override { return {}; }
    std::optional<QString> text() const override { return std::nullopt; }
    qint64 changeCount() const override { return 0; }
    void writeText(const QString&, bool) override {}
    void writeImage(const QByteArray&) override {}
    bool writeFiles(const QStringList&) override { return false; }
    void clear() override {}
    void restore(const Platform::PasteboardSnapshot&) override {}
};

class NoFrontApplication : public Platform::FrontmostApplication {
public:
    std::optional<QString> identifier() const override { return std::nullopt; }
};

class NoSecureInput : public Platform::SecureInput {
public:
    bool isEnabled() const override { return false; }
};
