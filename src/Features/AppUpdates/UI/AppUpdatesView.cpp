#include "Features/AppUpdates/UI/AppUpdatesView.h"

#include "Features/AppUpdates/AppUpdateService.h"
#include "Features/AppUpdates/AppUpdatesPageModel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::AppUpdates {

namespace {

using Tone = UI::TextStyle::Tone;

// The row's faint rounded plate.
class AppUpdatesRow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.04);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect(), 8, 8);
    }
};

void clearAppUpdatesLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearAppUpdatesLayout(inner);
        }
        delete item;
    }
}

QIcon appUpdatesIcon(const UpdatableApp& app)
{
    const QIcon themed = UI::Symbols::fromTheme(app.desktopID);
    return themed.isNull() ? UI::Symbols::icon(QStringLiteral("app")) : themed;
}

} // namespace

AppUpdatesView::AppUpdatesView(AppUpdateService& service, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_actions(std::move(actions))
{
    setMinimumSize(460, 320);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The page's toolbar belongs to the Apps tab; the check sits atop this one.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 8, 16, 0);
    bar->addStretch();
    m_check = new UI::RefreshToolbarButton(AppUpdatesPageModel::buttonTitle(std::nullopt), [&service] { service.check(); }, this);
    bar->addWidget(m_check);
    outer->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(14);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    connect(&m_service, &AppUpdateService::changed, this, &AppUpdatesView::rebuild);
    rebuild();
}

AppUpdatesView::~AppUpdatesView() = default;

void AppUpdatesView::setShowsOthers(bool shown)
{
    m_showsOthers = shown;
    rebuild();
}

void AppUpdatesView::rebuild()
{
    const auto& lastChecked = m_service.lastChecked();
    const bool checking = m_service.isChecking();
    setWindowTitle(AppUpdatesPageModel::subtitle(checking, m_service.progress().done, m_service.progress().total, lastChecked,
        m_service.updates().size()));
    m_check->button()->setText(AppUpdatesPageModel::buttonTitle(lastChecked));
    m_check->button()->setToolTip(AppUpdatesPageModel::buttonTitle(lastChecked));
    m_check->setLoading(checking);
    clearAppUpdatesLayout(m_column);

    if (!lastChecked && !checking) {
        QLabel* introduction = UI::TextStyle::label(AppUpdatesPageModel::introduction(), 12, this, Tone::secondary);
        introduction->setWordWrap(true);
        m_column->addWidget(introduction);
    }
    if (lastChecked && m_service.updates().isEmpty() && !checking) {
        auto* clear = new QWidget(this);
        auto* row = new QHBoxLayout(clear);
        row->setContentsMargins(0, 0, 0, 0);
        auto* symbol = new QLabel(clear);
        symbol->setPixmap(UI::Symbols::tinted(QStringLiteral("checkmark.circle"), UI::TextStyle::colour(this, Tone::primary), 13));
        row->addWidget(symbol);
        row->addWidget(UI::TextStyle::label(AppUpdatesPageModel::allClear(), 13, clear));
        row->addStretch();
        m_column->addWidget(clear);
    }
    for (const AppUpdatesPageModel::Group& group : AppUpdatesPageModel::groups(m_service.updates())) {
        auto* block = new QVBoxLayout;
        block->setSpacing(6);
        QLabel* title = UI::TextStyle::label(group.title, 13, this, Tone::primary, QFont::DemiBold);
        block->addWidget(title);
        for (const AppUpdate& update : group.updates) {
            auto* row = new AppUpdatesRow(this);
            row->setObjectName(update.app.path);
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(8, 8, 8, 8);
            layout->setSpacing(10);
            auto* icon = new QLabel(row);
            icon->setPixmap(appUpdatesIcon(update.app).pixmap(28, 28));
            layout->addWidget(icon);
            auto* text = new QVBoxLayout;
            text->setSpacing(1);
            text->addWidget(UI::TextStyle::label(update.app.name, 12, row, Tone::primary, QFont::Medium));
            QLabel* version = UI::TextStyle::label(AppUpdatesPageModel::versionLine(update.app, update.available), 10, row, Tone::secondary);
            QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            mono.setPixelSize(10);
            version->setFont(mono);
            text->addWidget(version);
            layout->addLayout(text);
            layout->addStretch();
            if (const auto* homebrew = std::get_if<AppUpdate::Homebrew>(&update.source)) {
                auto* upgrade = new QPushButton(QStringLiteral("Upgrade"), row);
                upgrade->setToolTip(QStringLiteral("brew upgrade ") + homebrew->token + QStringLiteral(", shown on the Homebrew page"));
                connect(upgrade, &QPushButton::clicked, this, [this, token = homebrew->token] { m_actions.upgradeCask(token); });
                layout->addWidget(upgrade);
            } else if (const auto* centre = std::get_if<AppUpdate::SoftwareCentre>(&update.source)) {
                auto* open = new QPushButton(QStringLiteral("Software Centre"), row);
                open->setToolTip(UpdatableApp::managerName(centre->manager) + QStringLiteral(": ") + centre->package);
                connect(open, &QPushButton::clicked, this,
                    [this, id = centre->appID] { m_actions.openAddress(QStringLiteral("appstream://") + id); });
                layout->addWidget(open);
            } else if (const auto* feed = std::get_if<AppUpdate::DeveloperFeed>(&update.source)) {
                if (feed->releaseNotes) {
                    auto* notes = new QToolButton(row);
                    notes->setText(QStringLiteral("Notes"));
                    notes->setAutoRaise(true);
                    connect(notes, &QToolButton::clicked, this,
                        [this, url = *feed->releaseNotes] { m_actions.openAddress(url.toString(QUrl::FullyEncoded)); });
                    layout->addWidget(notes);
                }
                if (feed->download) {
                    const QString address = feed->download->toString(QUrl::FullyEncoded);
                    auto* open = new QPushButton(QStringLiteral("Open"), row);
                    open->setToolTip(address);
                    connect(open, &QPushButton::clicked, this, [this, address] { m_actions.openAddress(address); });
                    layout->addWidget(open);
                }
            }
            block->addWidget(row);
        }
        m_column->addLayout(block);
    }
    if (lastChecked) {
        auto* toggle = new QToolButton(this);
        toggle->setText(AppUpdatesPageModel::othersSummary(m_service.upToDate().size(), m_service.unchecked().size()));
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setArrowType(m_showsOthers ? Qt::DownArrow : Qt::RightArrow);
        toggle->setAutoRaise(true);
        UI::TextStyle::setPixelSize(toggle, 11);
        UI::TextStyle::setTone(toggle, Tone::secondary);
        connect(toggle, &QToolButton::clicked, this, [this] { setShowsOthers(!m_showsOthers); });
        m_column->addWidget(toggle);
        if (m_showsOthers) {
            auto* lines = new QVBoxLayout;
            lines->setContentsMargins(0, 4, 0, 0);
            lines->setSpacing(4);
            for (const UncheckedApp& entry : m_service.unchecked()) {
                auto* line = new QHBoxLayout;
                line->addWidget(UI::TextStyle::label(entry.app.name, 11, this));
                line->addStretch();
                line->addWidget(UI::TextStyle::label(entry.reason, 10, this, Tone::secondary));
                lines->addLayout(line);
            }
            m_column->addLayout(lines);
        }
    }
    m_column->addStretch();
}

} // namespace Features::AppUpdates
