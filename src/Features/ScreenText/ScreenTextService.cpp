#include "Features/ScreenText/ScreenTextService.h"

#include "Base/Log/Log.h"
#include "Base/Text/Graphemes.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/ScreenText/ScreenCapture.h"
#include "Features/ScreenText/ScreenTextReader.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Permissions/PermissionProbe.h"

namespace Features::ScreenText {

const QString ScreenTextService::notPermittedSentence = ScreenCapture::noSessionSentence;
const QString ScreenTextService::noTextSentence = QStringLiteral("No text found in that area.");

QString ScreenTextService::copiedSentence(qsizetype characters)
{
    return characters == 1 ? QStringLiteral("Copied 1 character") : QStringLiteral("Copied %1 characters").arg(characters);
}

struct ScreenTextService::Outcome {
    enum class Kind { failed, recognised, cancelled } kind = Kind::cancelled;
    std::optional<QString> text;
};

ScreenTextService::ScreenTextService(ScreenCapture& capture, Platform::PermissionProbe& permissions,
                                     Platform::Pasteboard& pasteboard)
    : m_capture(capture)
    , m_permissions(permissions)
    , m_pasteboard(pasteboard)
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.screentext")))
{
}

ScreenTextService::~ScreenTextService() = default;

void ScreenTextService::copyTextFromScreen()
{
    m_isPermitted = m_permissions.canRecordScreen();
    if (!m_isPermitted) {
        m_lastError = notPermittedSentence;
        emit changed();
        return;
    }
    if (m_isWorking) {
        emit changed();
        return;
    }
    m_isWorking = true;
    m_lastError.reset();
    m_lastResult.reset();
    emit changed();
    m_work->run(
        [&capture = m_capture]() -> Outcome {
            const Base::Result<std::optional<QImage>> image = capture.captureRegion(CaptureMode::area, std::nullopt);
            if (!image)
                return {Outcome::Kind::failed, image.error()};
            if (!*image)
                return {};
            const Base::Result<std::optional<QString>> text = capture.reader().recogniseText(**image);
            if (!text)
                return {Outcome::Kind::failed, QStringLiteral("Text recognition failed. ") + text.error()};
            return {Outcome::Kind::recognised, *text};
        },
        [this](const Outcome& outcome) { finish(outcome); });
}

void ScreenTextService::finish(const Outcome& outcome)
{
    m_isWorking = false;
    std::optional<QString> copied;
    switch (outcome.kind) {
    case Outcome::Kind::failed:
        m_lastError = outcome.text;
        break;
    case Outcome::Kind::recognised:
        if (outcome.text) {
            m_pasteboard.writeText(*outcome.text);
            m_lastResult = outcome.text;
            const qsizetype characters = Base::Graphemes::count(*outcome.text);
            Base::Log::screenText().notice("Copied {} characters from the screen", Base::pub(characters));
            copied = copiedSentence(characters);
        } else {
            m_lastError = noTextSentence;
        }
        break;
    case Outcome::Kind::cancelled:
        break;
    }
    emit changed();
    if (copied)
        emit said(*copied, false);
    else if (m_lastError)
        emit said(*m_lastError, true);
}

} // namespace Features::ScreenText
