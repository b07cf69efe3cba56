// Rendering a 5120×2880 capture with 20 marks (2 pixelate, 2 text, 4
// highlight, arrows, boxes, pen strokes and redactions) beside ImageMagick's
// convert drawing the same boxes, lines and text and pixelating the same
// regions by scaling them down and up again. convert reads an uncompressed
// picture and writes nothing, so both sides do the drawing alone. Text needs
// a display's fonts: run under Xvfb (make bench does).
#include "Features/ScreenText/Annotation.h"
#include "Features/ScreenText/AnnotationRenderer.h"
#include "Support/PairedRuns.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using Features::ScreenText::Annotation;

QImage annotationBenchCapture()
{
    QImage image(5120, 2880, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, 5120, 2880);
    sky.setColorAt(0, QColor(240, 244, 250));
    sky.setColorAt(1, QColor(180, 196, 226));
    QPainter painter(&image);
    painter.fillRect(image.rect(), sky);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(32);
    painter.setFont(font);
    for (int line = 0; line < 60; ++line)
        painter.drawText(QPoint(120, 120 + line * 44),
                         QStringLiteral("Row %1 of the quarterly report: totals, accounts and notes").arg(line + 1));
    return image;
}

QString annotationBenchColour(Annotation::Colour colour)
{
    return Annotation::colourValue(colour).name();
}

// The marks, and the same drawing as convert arguments.
std::pair<QList<Annotation>, QStringList> annotationBenchMarks(qreal lineWidth)
{
    QList<Annotation> marks;
    QStringList arguments;
    const auto add = [&](Annotation::Kind kind, Annotation::Colour colour) {
        marks.append(Annotation{QUuid::createUuid(), std::move(kind), colour, lineWidth});
    };
    const QString width = QString::number(lineWidth);
    for (int index = 0; index < 4; ++index) {
        const QRect box(300 + index * 1100, 300, 900, 500);
        add(Annotation::Rectangle{box}, Annotation::Colour::red);
        arguments << "-fill" << "none" << "-stroke" << annotationBenchColour(Annotation::Colour::red) << "-strokewidth"
                  << width << "-draw"
                  << QStringLiteral("rectangle %1,%2 %3,%4").arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom());
        const QRect highlight(200 + index * 1200, 1000, 1000, 120);
        add(Annotation::Highlight{highlight}, Annotation::Colour::red);
        arguments << "-stroke" << "none" << "-fill" << "rgba(255,214,26,0.6)" << "-draw"
                  << QStringLiteral("rectangle %1,%2 %3,%4")
                         .arg(highlight.left()).arg(highlight.top()).arg(highlight.right()).arg(highlight.bottom());
    }
    for (int index = 0; index < 4; ++index) {
        const QPoint from(400 + index * 1100, 2600), to(800 + index * 1100, 1900);
        add(Annotation::Arrow{from, to}, Annotation::Colour::blue);
        arguments << "-fill" << "none" << "-stroke" << annotationBenchColour(Annotation::Colour::blue) << "-strokewidth"
                  << width << "-draw"
                  << QStringLiteral("line %1,%2 %3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
    }
    for (int index = 0; index < 2; ++index) {
        QList<QPointF> points;
        QStringList polyline;
        for (int step = 0; step < 60; ++step) {
            const QPointF point(300 + index * 2400 + step * 30, 1500 + (step % 2) * 80);
            points.append(point);
            polyline.append(QStringLiteral("%1,%2").arg(point.x()).arg(point.y()));
        }
        add(Annotation::Pen{points}, Annotation::Colour::green);
        arguments << "-stroke" << annotationBenchColour(Annotation::Colour::green) << "-draw"
                  << "polyline " + polyline.join(' ');
        const QRect redact(3000 + index * 900, 1300, 700, 100);
        add(Annotation::Redact{redact}, Annotation::Colour::red);
        arguments << "-stroke" << "none" << "-fill" << "black" << "-draw"
                  << QStringLiteral("rectangle %1,%2 %3,%4").arg(redact.left()).arg(redact.top()).arg(redact.right()).arg(redact.bottom());
    }
    for (int index = 0; index < 2; ++index) {
        const QPoint at(400 + index * 2400, 1800);
        add(Annotation::Text{at, QStringLiteral("Check this figure")}, Annotation::Colour::orange);
        arguments << "-stroke" << "none" << "-fill" << annotationBenchColour(Annotation::Colour::orange) << "-font"
                  << "DejaVu-Sans-Bold" << "-pointsize" << QString::number(4 * lineWidth) << "-annotate"
                  << QStringLiteral("+%1+%2").arg(at.x()).arg(at.y() + int(4 * lineWidth)) << "Check this figure";
    }
    for (int index = 0; index < 2; ++index) {
        const QRect region(600 + index * 2600, 2000, 1400, 500);
        add(Annotation::Pixelate{region}, Annotation::Colour::red);
        const qreal block = Features::ScreenText::AnnotationRenderer::blockSize(region);
        const QString percent = QString::number(100.0 / block, 'f', 4) + "%";
        arguments << "(" << "+clone" << "-crop"
                  << QStringLiteral("%1x%2+%3+%4").arg(region.width()).arg(region.height()).arg(region.x()).arg(region.y())
                  << "+repage" << "-scale" << percent << "-scale"
                  << QStringLiteral("%1x%2!").arg(region.width()).arg(region.height()) << ")" << "-geometry"
                  << QStringLiteral("+%1+%2").arg(region.x()).arg(region.y()) << "-composite";
    }
    return {marks, arguments};
}

QString annotationBenchConvert()
{
    // The one ImageMagick installs, not a stand-in earlier on PATH.
    if (QFileInfo(QStringLiteral("/usr/bin/convert")).isExecutable())
        return QStringLiteral("/usr/bin/convert");
    return QStandardPaths::findExecutable(QStringLiteral("convert"));
}

void RenderTwentyMarks(benchmark::State& state)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("text needs a display's fonts: run under Xvfb");
        for (auto _ : state) {
        }
        return;
    }
    const QImage capture = annotationBenchCapture();
    const qreal lineWidth = std::max(qreal(5120) / 400, qreal(3));
    const auto [marks, drawing] = annotationBenchMarks(lineWidth);
    QTemporaryDir folder;
    const QString input = folder.filePath("capture.ppm");
    capture.save(input, "PPM");
    const QString convert = annotationBenchConvert();
    const QStringList arguments = QStringList{input} + drawing + QStringList{"null:"};
    std::optional<QImage> rendered;
    for (auto _ : state)
        rendered = Features::ScreenText::AnnotationRenderer::render(capture, marks);
    if (!rendered || convert.isEmpty()) {
        Bench::addLine("MEASURE Annotation render 5120x2880, 20 marks | no convert | MISSED");
        return;
    }
    const auto ours = [&] {
        return Bench::timeInProcess([&] { rendered = Features::ScreenText::AnnotationRenderer::render(capture, marks); });
    };
    const auto anchor = [&] { return Bench::timeProgram(convert, arguments); };
    ours();
    anchor();
    Bench::reportPairs("Annotation render 5120x2880, 20 marks (2 pixelate, 2 text, 4 highlight)", "convert drawing the same",
                       Bench::runPairs(ours, anchor), {0.5, std::nullopt, "wall <= 0.5x convert"},
                       Bench::cacheState(false));
}
BENCHMARK(RenderTwentyMarks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
