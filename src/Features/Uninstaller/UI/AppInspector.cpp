#include "Features/Uninstaller/UI/AppInspector.h"

#include "Base/Text/ByteFormatting.h"
#include "UI/Kit/DiskInspector.h"
#include "Features/Uninstaller/AppsListModel.h"
#include "Features/Uninstaller/UI/AppIcons.h"
#include "UI/Kit/ColourDot.h"
#include "UI/Kit/DiskFigure.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Uninstaller {

namespace {

using UI::TextStyle;

QString inspectorSize(qint64 bytes)
{
    return Base::ByteFormatting::size(static_cast<quint64>(std::max<qint64>(0, bytes)));
}

QWidget* inspectorPartRow(const AppFootprint::Part& part, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(7);
    layout->addWidget(new UI::ColourDot(AppInspector::colour(part.kind), 8, row));
    layout->addWidget(TextStyle::label(AppLeftover::label(part.kind), 12, row));
    layout->addStretch();
    layout->addSpacing(6);
    layout->addWidget(TextStyle::label(inspectorSize(part.bytes), 12, row, TextStyle::Tone::secondary));
    row->setToolTip(AppLeftover::explanation(part.kind));
    return row;
}

} // namespace

QColor AppInspector::bundleColour()
{
    QColor gray(Qt::gray);
    gray.setAlphaF(0.55);
    return gray;
}

QColor AppInspector::colour(AppLeftover::Kind kind)
{
    switch (kind) {
    case AppLeftover::Kind::application:
    case AppLeftover::Kind::menuEntry:
    case AppLeftover::Kind::icon: return bundleColour();
    case AppLeftover::Kind::support: return QColor(0xaf, 0x52, 0xde);
    case AppLeftover::Kind::cache: return QColor(0x34, 0xc7, 0x59);
    case AppLeftover::Kind::preferences: return QColor(0xff, 0x95, 0x00);
    case AppLeftover::Kind::container: return QColor(0xff, 0x2d, 0x55);
    case AppLeftover::Kind::savedState: return QColor(0x30, 0xb0, 0xc7);
    case AppLeftover::Kind::logs: return QColor(0xa2, 0x84, 0x5e);
    case AppLeftover::Kind::cookies: return QColor(0xff, 0xcc, 0x00);
    case AppLeftover::Kind::launchAgent: return QColor(0x58, 0x56, 0xd6);
    case AppLeftover::Kind::scripts: return QColor(0x00, 0xc7, 0xbe);
    }
    return bundleColour();
}

AppInspector::AppInspector(const State& state, const Actions& actions, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new UI::DiskInspector(this);
    outer->addWidget(card);
    if (!state.app) {
        card->addWidget(TextStyle::label(QStringLiteral("Choose an app to see what it keeps where."), 12, card,
            TextStyle::Tone::secondary));
        card->column()->addStretch();
        return;
    }
    const InstalledApp& app = *state.app;
    auto* header = new QWidget(card);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(10);
    auto* icon = new QLabel(header);
    icon->setPixmap(AppIcons::icon(app).pixmap(48, 48));
    headerRow->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* name = TextStyle::wrappingLabel(app.name, 15, header, TextStyle::Tone::primary);
    TextStyle::setPixelSize(name, 15, QFont::DemiBold);
    names->addWidget(name);
    if (state.footprint && state.footprint->version)
        names->addWidget(TextStyle::label(QStringLiteral("Version ") + *state.footprint->version, 11, header, TextStyle::Tone::secondary));
    headerRow->addLayout(names, 1);
    card->addWidget(header);

    if (state.footprint) {
        const AppFootprint& footprint = *state.footprint;
        card->addWidget(UI::DiskFigure::ofBytes(AppsListModel::total(footprint), 30, card));
        card->addWidget(TextStyle::wrappingLabel(AppsListModel::outsideSentence(footprint), 12, card,
                                                 TextStyle::Tone::secondary));
        auto* parts = new QWidget(card);
        auto* partsColumn = new QVBoxLayout(parts);
        partsColumn->setContentsMargins(0, 2, 0, 0);
        partsColumn->setSpacing(7);
        for (const AppFootprint::Part& part : footprint.parts)
            partsColumn->addWidget(inspectorPartRow(part, parts));
        card->addWidget(parts);
    } else {
        auto* measuring = new QWidget(card);
        auto* row = new QHBoxLayout(measuring);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto* spinner = new QProgressBar(measuring);
        spinner->setRange(0, 0);
        spinner->setFixedSize(16, 16);
        spinner->setTextVisible(false);
        row->addWidget(spinner);
        row->addWidget(TextStyle::label(QStringLiteral("Measuring"), 12, measuring, TextStyle::Tone::secondary));
        row->addStretch();
        card->addWidget(measuring);
    }
    card->column()->addStretch();
    if (state.isRunning) {
        QLabel* warning = TextStyle::wrappingLabel(
            QStringLiteral("Open now. Its files can go, the app itself only once it is quit."), 11, card,
            TextStyle::Tone::secondary);
        warning->setStyleSheet(QStringLiteral("color: orange"));
        card->addWidget(warning);
    }
    if (state.stagedNote)
        card->addWidget(TextStyle::wrappingLabel(*state.stagedNote, 11, card, TextStyle::Tone::secondary));

    auto* reveal = new QPushButton(UI::Symbols::icon(QStringLiteral("folder")), QStringLiteral("Reveal in the file manager"), card);
    connect(reveal, &QPushButton::clicked, this, actions.reveal);
    m_caches = new QPushButton(UI::Symbols::icon(QStringLiteral("wind")), AppsListModel::cachesEntryTitle(state.footprint), card);
    m_caches->setEnabled(state.footprint && state.footprint->cacheBytes() > 0);
    m_caches->setToolTip(QStringLiteral("Adds only this app's caches to Cleanup, for review with everything else there"));
    connect(m_caches, &QPushButton::clicked, this, actions.addCaches);
    auto* uninstall = new QPushButton(UI::Symbols::icon(QStringLiteral("trash")), QStringLiteral("Uninstall\u2026"), card);
    connect(uninstall, &QPushButton::clicked, this, actions.uninstall);
    for (QPushButton* button : {reveal, m_caches, uninstall})
        card->addWidget(button);
}

} // namespace Features::Uninstaller
