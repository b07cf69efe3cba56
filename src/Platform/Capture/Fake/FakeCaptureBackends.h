#pragma once

#include "Platform/Capture/AreaPicker.h"
#include "Platform/Capture/CaptureBackends.h"
#include "Platform/Capture/CodeScanner.h"
#include "Platform/Capture/ScreenGrabber.h"
#include "Platform/Capture/ScreenRecorder.h"
#include "Platform/Capture/TextRecogniser.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <functional>

namespace Platform::Fake {

// A screen of the given displays filled with one picture; grabs cut it.
class FakeScreenGrabber : public ScreenGrabber {
public:
    QList<QRect> screens() override { return screenList; }
    Base::Result<QImage> grabArea(const QRect& area) override
    {
        grabbedAreas.append(area);
        if (!failure.isEmpty())
            return Base::failure(failure);
        return picture.copy(area);
    }
    Base::Result<QImage> grabWindow(quint64 window) override
    {
        grabbedWindows.append(window);
        if (!failure.isEmpty())
            return Base::failure(failure);
        return picture.copy(windowFrame);
    }

    QList<QRect> screenList{QRect(0, 0, 200, 100)};
    QImage picture;
    QRect windowFrame;
    QString failure;
    QList<QRect> grabbedAreas;
    QList<quint64> grabbedWindows;
};

class FakeAreaPicker : public AreaPicker {
public:
    Base::Result<std::optional<PickedArea>> pick(Start start, const QString& hint = QString()) override
    {
        starts.append(start);
        hints.append(hint);
        if (!failure.isEmpty())
            return Base::failure(failure);
        return answer;
    }

    std::optional<PickedArea> answer;
    QString failure;
    QList<Start> starts;
    QStringList hints;
};

// Writes `bytes` to the file unless told not to, and answers `status`.
class FakeScreenRecorder : public ScreenRecorder {
public:
    Base::Result<int> record(const QRect& area, const QString& path) override
    {
        areas.append(area);
        if (!failure.isEmpty())
            return Base::failure(failure);
        if (writes) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
        return status;
    }

    bool writes = true;
    QByteArray bytes = "movie";
    int status = 0;
    QString failure;
    QList<QRect> areas;
};

// Answers each call with the next scripted answer; the last one repeats.
class FakeTextRecogniser : public TextRecogniser {
public:
    Base::Result<QList<TextObservation>> recognise(const QImage& image, bool onCPU) override
    {
        calls.append(onCPU);
        images.append(image.size());
        const qsizetype index = std::min(calls.size() - 1, answers.size() - 1);
        if (index < 0)
            return QList<TextObservation>{};
        return answers[index];
    }

    QList<Base::Result<QList<TextObservation>>> answers;
    QList<bool> calls;
    QList<QSize> images;
};

class FakeCodeScanner : public CodeScanner {
public:
    Base::Result<QList<CodeObservation>> scan(const QImage&) override
    {
        ++calls;
        return answer;
    }

    Base::Result<QList<CodeObservation>> answer = QList<CodeObservation>{};
    int calls = 0;
};

class FakeCaptureBackends : public CaptureBackends {
public:
    FakeScreenGrabber& screenGrabber() override { return m_grabber; }
    FakeAreaPicker& areaPicker() override { return m_picker; }
    FakeScreenRecorder& screenRecorder() override { return m_recorder; }
    FakeTextRecogniser& textRecogniser() override { return m_text; }
    FakeCodeScanner& codeScanner() override { return m_codes; }

private:
    FakeScreenGrabber m_grabber;
    FakeAreaPicker m_picker;
    FakeScreenRecorder m_recorder;
    FakeTextRecogniser m_text;
    FakeCodeScanner m_codes;
};

} // namespace Platform::Fake
