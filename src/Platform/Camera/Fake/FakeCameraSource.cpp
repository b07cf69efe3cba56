#include "Platform/Camera/Fake/FakeCameraSource.h"

namespace Platform::Fake {

void FakeCameraSource::queue(std::function<void()> work)
{
    m_waiting.append(std::move(work));
    if (answersAtOnce)
        answerAll();
}

bool FakeCameraSource::answerNext()
{
    if (m_waiting.isEmpty())
        return false;
    m_waiting.takeFirst()();
    return true;
}

void FakeCameraSource::answerAll()
{
    while (answerNext()) {
    }
}

void FakeCameraSource::findDevices(std::function<void(QList<CameraDevice>)> answer)
{
    requests.append(QStringLiteral("find"));
    queue([this, answer = std::move(answer)] { answer(devices); });
}

void FakeCameraSource::start(const QString& id, std::function<void(bool running)> answer)
{
    requests.append(QStringLiteral("start ") + id);
    queue([this, id, answer = std::move(answer)] {
        const bool runs = startsRun && std::any_of(devices.cbegin(), devices.cend(),
                                                   [&id](const CameraDevice& device) { return device.id == id; });
        running = runs ? std::optional(id) : std::nullopt;
        answer(runs);
    });
}

void FakeCameraSource::stop(std::function<void()> answer)
{
    requests.append(QStringLiteral("stop"));
    queue([this, answer = std::move(answer)] {
        running.reset();
        answer();
    });
}

} // namespace Platform::Fake
