#pragma once

#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Features/Clipboard/LinkCleaner.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace ClipboardTesting {

// A monitor and a history over fakes, as the feature wires them.
struct ClipboardRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Clipboard::ClipboardSettings settings{defaults};
    Platform::Fake::FakePasteboard pasteboard;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakeSecureInput secureInput;
    QString imageFolder = folder.filePath(QStringLiteral("clipboard-images"));
    Features::Clipboard::ClipboardStore history{folder.path(), Features::Clipboard::ClipboardImageStore(imageFolder)};
    Features::Clipboard::ClipboardMonitor monitor{pasteboard, frontmost, secureInput, settings, Features::Clipboard::ClipboardImageStore(imageFolder),
                             Features::Clipboard::ClipboardMonitor::SecretRules{
                                 [](const QStringList& types) {
                                     return types.contains(QStringLiteral("x-kde-passwordManagerHint"))
                                         || types.contains(QStringLiteral("org.nspasteboard.ConcealedType"));
                                 },
                                 [](const QString& text) { return text.startsWith(QStringLiteral("ghp_")); }},
                             &Features::Clipboard::LinkCleaner::clean};
    QDateTime clock = QDateTime(QDate(2026, 6, 1), QTime(9, 0), QTimeZone::utc());
    Features::Clipboard::ClipboardHistoryService service{history, monitor, settings, [this] { return clock; }};

    ClipboardRig() { service.finishLoading(); }

    // A copy handed over by the monitor, a second after the last one.
    void copy(const QString& text, const QString& app = QStringLiteral("org.example.A"))
    {
        clock = clock.addSecs(1);
        service.record(Features::Clipboard::ClipboardCapture{Core::Payload::text(text), app, app});
    }

    // One tick and its read, to the end.
    void tick()
    {
        monitor.poll();
        ASSERT_TRUE(eventually([this] { return !monitor.isReading(); }));
    }
    QStringList texts() const
    {
        QStringList texts;
        for (const Features::Clipboard::ClipboardEntry& entry : service.entries())
            texts.append(entry.payload.textValue() ? *entry.payload.textValue() : entry.preview());
        return texts;
    }
    int imageFiles() const { return int(QDir(imageFolder).entryList(QDir::Files).size()); }
};

} // namespace ClipboardTesting
