#include "UI/Panel/Sliders/ControlCentreSlider.h"
#include "UI/Panel/Buttons/ModuleButtonStyle.h"
#include "UI/Panel/Buttons/ModuleTile.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/Buttons/PanelMenuRow.h"
#include "UI/Panel/PanelSectionTitle.h"
#include "UI/Panel/Sliders/SliderModule.h"
#include "Support/ShownPicture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

UI::SliderModule* sliderModule(const QString& title, const QString& symbol, const std::optional<QString>& detail,
                               double value)
{
    auto* module = new UI::SliderModule(title, symbol, detail);
    module->slider()->setValue(value);
    return module;
}

QWidget* sectionCard()
{
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(new UI::PanelSectionTitle(QStringLiteral("Output")));
    auto* line = new QLabel(QStringLiteral("Speakers · 48 kHz"));
    line->setTextFormat(Qt::PlainText);
    stack->addWidget(line);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new UI::PanelButton(QStringLiteral("Sound Settings…")));
    auto* disabled = new UI::PanelButton(QStringLiteral("Reset"));
    disabled->setEnabled(false);
    buttons->addWidget(disabled);
    buttons->addStretch(1);
    stack->addLayout(buttons);
    return new UI::PanelCard(content);
}

} // namespace

// The panel's building blocks in their states at the panel's width: unlit,
// lit and tinted tiles (one pressed), slider modules at 0, halfway and full,
// a section card with its title and buttons, and the footer rows, one hovered.
TEST(PanelParts, GalleryRendersOffscreenForScreenshots)
{
    QWidget gallery;
    gallery.setAutoFillBackground(true);
    gallery.setFixedWidth(340);
    auto* stack = new QVBoxLayout(&gallery);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(8);

    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    grid->addWidget(new UI::ModuleTile({QStringLiteral("Wi-Fi"), QStringLiteral("wifi"), QStringLiteral("Home network"),
                                        true, std::nullopt}),
                    0, 0);
    grid->addWidget(new UI::ModuleTile({QStringLiteral("CPU"), QStringLiteral("cpu"), QStringLiteral("97% · 64 °C"),
                                        true, QColor(0xe5, 0x48, 0x2f)}),
                    0, 1);
    grid->addWidget(new UI::ModuleTile({QStringLiteral("Timer"), QStringLiteral("clock.arrow.circlepath"),
                                        QStringLiteral("Off"), false, std::nullopt}),
                    1, 0);
    auto* pressed = new UI::ModuleTile({QStringLiteral("Battery"), QStringLiteral("bolt.fill"),
                                        QStringLiteral("82% · Charging"), true, QColor(0x2e, 0xa0, 0x4f)});
    pressed->showPressed(true);
    grid->addWidget(pressed, 1, 1);
    stack->addLayout(grid);

    stack->addWidget(sliderModule(QStringLiteral("Sound"), QStringLiteral("speaker.wave.2.fill"),
                                  QStringLiteral("Built-in Speakers"), 0.55));
    stack->addWidget(sliderModule(QStringLiteral("Sound"), QStringLiteral("speaker.slash.fill"), std::nullopt, 0));
    stack->addWidget(sliderModule(QStringLiteral("Display"), QStringLiteral("sun.max.fill"), std::nullopt, 1));
    stack->addWidget(sectionCard());

    auto* hovered = new UI::PanelMenuRow(QStringLiteral("Open Speed Test"), QStringLiteral("⌘M"), nullptr);
    stack->addWidget(hovered);
    stack->addWidget(new UI::PanelMenuRow(QStringLiteral("Settings…"), std::nullopt, nullptr));
    stack->addWidget(new UI::PanelMenuRow(QStringLiteral("Quit"), QStringLiteral("⌘Q"), nullptr));

    gallery.adjustSize();
    gallery.show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(hovered, &enter);
    QCoreApplication::processEvents();
    const QImage image = shownPicture(gallery, QSize(), QStringLiteral("panel-parts.png"));
    EXPECT_EQ(image.width(), 340 * image.devicePixelRatio());
    EXPECT_GT(image.height(), 400);
}
