#pragma once

#include "Features/Homebrew/HomebrewAction.h"
#include "Features/Homebrew/HomebrewPackage.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringDecoder>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Features::Homebrew {

class HomebrewBridge;
class HomebrewCommand;

// The installed packages and the one brew command the person runs at a
// time, with its transcript. The list is read on "com.tessary.app.homebrew";
// after every command that ran it is read again. GUI thread.
class HomebrewService : public QObject {
    Q_OBJECT
public:
    explicit HomebrewService(HomebrewBridge& bridge);
    ~HomebrewService() override;

    const QList<HomebrewPackage>& packages() const { return m_packages; }
    QList<HomebrewPackage> outdated() const;
    bool isLoading() const { return m_isLoading; }
    const std::optional<HomebrewAction>& running() const { return m_running; }
    const QString& transcript() const { return m_transcript; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    bool isInstalled() const;

    // Reads the list again, or once more after the read under way.
    void reload();
    // Starts the command unless it is refused, one runs or brew is missing.
    void perform(const HomebrewAction& action);
    // Sends the running command's group the terminate signal.
    void stop();

    // For tests: waits until no read is under way.
    void waitForRead();

signals:
    void packagesChanged();
    void commandChanged(); // running, transcript or lastError

private:
    void append(const QString& text);
    void finish(int status, bool signalled);

    HomebrewBridge& m_bridge;
    QList<HomebrewPackage> m_packages;
    bool m_isLoading = false;
    bool m_reloadPending = false;
    std::optional<HomebrewAction> m_running;
    QString m_transcript;
    std::optional<QString> m_lastError;
    std::unique_ptr<HomebrewCommand> m_task;
    // One across the chunks, so a character split between reads stays whole.
    QStringDecoder m_decoder;
    std::unique_ptr<Base::QueuedWork> m_reads;
};

} // namespace Features::Homebrew
