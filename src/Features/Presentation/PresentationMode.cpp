#include "Features/Presentation/PresentationMode.h"

#include "Base/Log/Log.h"

namespace Features::Presentation {

PresentationMode::PresentationMode(Core::Defaults& defaults, Surroundings surroundings, QObject* parent)
    : QObject(parent), m_settings(defaults), m_surroundings(std::move(surroundings))
{
}

void PresentationMode::start()
{
    if (m_on)
        return;
    m_undo.clear();
    if (m_settings.hidesDesktop()) {
        m_surroundings.coverDesktop();
        m_undo.append(m_surroundings.uncoverDesktop);
    }
    // A keep-awake the person started survives the presentation.
    if (m_settings.keepsAwake() && !m_surroundings.isKeptAwake()) {
        if (const Base::Result<void> awake = m_surroundings.keepAwake(); !awake) {
            undoAll();
            Base::Log::app().error("Presentation mode not started: {}", Base::pub(awake.error()));
            if (m_surroundings.showFailure)
                m_surroundings.showFailure(notKeptAwake);
            return;
        }
        m_undo.append(m_surroundings.stopKeepingAwake);
    }
    // A history that was stopped or already paused is left as it was.
    if (m_settings.pausesClipboard() && m_surroundings.isRecordingClipboard()) {
        m_surroundings.pauseClipboard(true);
        m_undo.append([pause = m_surroundings.pauseClipboard] { pause(false); });
    }
    if (const QString name = m_settings.startShortcutName(); !name.trimmed().isEmpty())
        m_surroundings.runShortcut(name);
    m_on = true;
    Base::Log::app().notice("Presentation mode on");
    m_surroundings.showOverlay(QStringLiteral("Presenting"), QStringLiteral("videoprojector"));
    emit changed();
}

void PresentationMode::stop()
{
    if (!m_on)
        return;
    undoAll();
    if (const QString name = m_settings.endShortcutName(); !name.trimmed().isEmpty())
        m_surroundings.runShortcut(name);
    m_on = false;
    Base::Log::app().notice("Presentation mode off");
    m_surroundings.showOverlay(QStringLiteral("Presentation over"), QStringLiteral("rectangle.on.rectangle.slash"));
    emit changed();
}

void PresentationMode::undoAll()
{
    for (auto step = m_undo.crbegin(); step != m_undo.crend(); ++step)
        (*step)();
    m_undo.clear();
}

void PresentationMode::toggle()
{
    if (m_on)
        stop();
    else
        start();
}

} // namespace Features::Presentation
