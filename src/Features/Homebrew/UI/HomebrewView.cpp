#include "Features/Homebrew/UI/HomebrewView.h"

#include "Core/Appearance/Tint.h"
#include "Features/Homebrew/HomebrewPageModel.h"
#include "Features/Homebrew/HomebrewService.h"
#include "UI/Kit/CapsuleBadge.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace Features::Homebrew {

namespace {

using Tone = UI::TextStyle::Tone;

const QString homebrewSiteHost = QStringLiteral("brew.sh");

QColor homebrewOrange()
{
    return Core::Tints::colour(Core::Tint::orange);
}

void setHomebrewColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QFont homebrewMonospaced(int size)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(size);
    return font;
}

QWidget* homebrewSpinner(QWidget* parent)
{
    auto* spinner = new QProgressBar(parent);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(16, 16);
    return spinner;
}

void clearHomebrewLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QPushButton* homebrewSmallButton(const QString& title, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    UI::TextStyle::setPixelSize(button, 11);
    return button;
}

} // namespace

HomebrewView::HomebrewView(HomebrewService& service, std::function<void(const QString&)> openAddress, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_openAddress(std::move(openAddress))
    , m_stack(new QStackedLayout(this))
    , m_missing(new QWidget(this))
    , m_page(new QWidget(this))
    , m_searchField(new QLineEdit(this))
    , m_picker(new QWidget(this))
    , m_refresh(new UI::RefreshToolbarButton(QStringLiteral("Refresh"), [&service] { service.reload(); }, this))
    , m_upgradeAll(new QToolButton(this))
{
    // Not installed: where it looked, and the package manager's site.
    auto* missing = new QVBoxLayout(m_missing);
    missing->setSpacing(8);
    missing->setAlignment(Qt::AlignCenter);
    auto* symbol = new QLabel(m_missing);
    symbol->setPixmap(UI::Symbols::tinted(QStringLiteral("shippingbox"), UI::TextStyle::colour(this, Tone::secondary), 28));
    symbol->setAlignment(Qt::AlignCenter);
    missing->addWidget(symbol);
    for (QLabel* label : {UI::TextStyle::label(QStringLiteral("Homebrew is not installed"), 14, m_missing, Tone::primary, QFont::Medium),
             UI::TextStyle::label(QStringLiteral("Tessary looked in /home/linuxbrew/.linuxbrew and ~/.linuxbrew."), 11, m_missing,
                 Tone::secondary)}) {
        label->setAlignment(Qt::AlignCenter);
        missing->addWidget(label);
    }
    auto* link = new QPushButton(homebrewSiteHost, m_missing);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    UI::TextStyle::setPixelSize(link, 11);
    connect(link, &QPushButton::clicked, this, [this] { m_openAddress(QStringLiteral("https://") + homebrewSiteHost + u'/'); });
    missing->addWidget(link, 0, Qt::AlignCenter);
    m_missing->setMinimumSize(380, 240);

    // Installed: the list, then the output while there is any.
    auto* page = new QVBoxLayout(m_page);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_page->setMinimumSize(600, 380);
    m_loading = new QWidget(m_page);
    auto* loading = new QHBoxLayout(m_loading);
    loading->setSpacing(8);
    loading->addStretch();
    loading->addWidget(homebrewSpinner(m_loading));
    loading->addWidget(UI::TextStyle::label(QStringLiteral("Reading what Homebrew has installed"), 12, m_loading, Tone::secondary));
    loading->addStretch();
    page->addWidget(m_loading, 1);
    auto* scroll = new QScrollArea(m_page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_listArea = scroll;
    auto* list = new QWidget(scroll);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(12, 6, 12, 6);
    m_rows->setSpacing(0);
    scroll->setWidget(list);
    page->addWidget(scroll, 1);

    m_output = new QWidget(m_page);
    auto* outputColumn = new QVBoxLayout(m_output);
    outputColumn->setContentsMargins(0, 0, 0, 0);
    outputColumn->setSpacing(0);
    auto* divider = new QFrame(m_output);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    outputColumn->addWidget(divider);
    auto* panel = new QWidget(m_output);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(10, 10, 10, 10);
    panelLayout->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    m_outputSpinner = homebrewSpinner(panel);
    m_outputTitle = UI::TextStyle::label(QString(), 11, panel);
    m_stop = homebrewSmallButton(QStringLiteral("Stop"), panel);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_service.stop(); });
    header->addWidget(m_outputSpinner);
    header->addWidget(m_outputTitle);
    header->addStretch();
    header->addWidget(m_stop);
    panelLayout->addLayout(header);
    m_transcript = new QPlainTextEdit(panel);
    m_transcript->setReadOnly(true);
    m_transcript->setFixedHeight(120);
    m_transcript->setFont(homebrewMonospaced(10));
    m_transcript->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panelLayout->addWidget(m_transcript);
    m_error = UI::TextStyle::label(QString(), 11, panel);
    setHomebrewColour(m_error, homebrewOrange());
    m_error->setWordWrap(true);
    panelLayout->addWidget(m_error);
    outputColumn->addWidget(panel);
    page->addWidget(m_output);

    m_stack->addWidget(m_missing);
    m_stack->addWidget(m_page);

    // The toolbar's items: the search, the filter, Refresh and Upgrade All.
    m_searchField->setPlaceholderText(QStringLiteral("Search packages"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMaximumWidth(220);
    connect(m_searchField, &QLineEdit::textChanged, this, &HomebrewView::setSearch);
    m_picker->setAccessibleName(QStringLiteral("Show"));
    auto* pickerLayout = new QHBoxLayout(m_picker);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    pickerLayout->setSpacing(0);
    auto* segments = new QButtonGroup(m_picker);
    m_all = new QToolButton(m_picker);
    m_outdated = new QToolButton(m_picker);
    for (auto [button, title, id] : {std::tuple{m_all, "All", 0}, std::tuple{m_outdated, "Outdated", 1}}) {
        button->setText(QString::fromLatin1(title));
        button->setCheckable(true);
        segments->addButton(button, id);
        pickerLayout->addWidget(button);
    }
    m_all->setChecked(true);
    connect(segments, &QButtonGroup::idClicked, this, [this](int id) { setShowOutdatedOnly(id == 1); });
    m_upgradeAll->setText(QStringLiteral("Upgrade All"));
    m_upgradeAll->setIcon(UI::Symbols::icon(QStringLiteral("arrow.up.circle")));
    m_upgradeAll->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_upgradeAll->setToolTip(QStringLiteral("Runs brew upgrade for everything that is out of date"));
    connect(m_upgradeAll, &QToolButton::clicked, this, [this] { m_service.perform(HomebrewAction::upgradeAll()); });
    for (QWidget* item : {static_cast<QWidget*>(m_searchField), m_picker, static_cast<QWidget*>(m_refresh.data()),
             static_cast<QWidget*>(m_upgradeAll)})
        item->hide();

    connect(&m_service, &HomebrewService::packagesChanged, this, &HomebrewView::rebuild);
    connect(&m_service, &HomebrewService::commandChanged, this, &HomebrewView::commandChanged);
    rebuild();
}

HomebrewView::~HomebrewView() = default;

QList<QWidget*> HomebrewView::toolbarItems()
{
    const auto spacer = [this] {
        auto* space = new QWidget(this);
        space->hide();
        space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return space;
    };
    return {m_searchField, spacer(), m_picker, spacer(), m_refresh, m_upgradeAll};
}

void HomebrewView::setSearch(const QString& text)
{
    if (m_search == text)
        return;
    m_search = text;
    if (m_searchField->text() != text)
        m_searchField->setText(text);
    rebuildList();
}

void HomebrewView::setShowOutdatedOnly(bool on)
{
    m_outdatedOnly = on;
    (on ? m_outdated : m_all)->setChecked(true);
    rebuildList();
}

QList<HomebrewPackage> HomebrewView::visible() const
{
    return HomebrewPageModel::visible(m_service.packages(), m_search, m_outdatedOnly);
}

void HomebrewView::confirmUninstall(const HomebrewPackage& package, std::optional<bool> answer)
{
    m_confirming = package;
    if (!answer) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Uninstall ") + package.name + u'?',
            QStringLiteral("brew will refuse if something else depends on it, and will say so in the output below."), QMessageBox::NoButton,
            this);
        box.setTextFormat(Qt::PlainText);
        QPushButton* uninstall = box.addButton(QStringLiteral("Uninstall"), QMessageBox::DestructiveRole);
        box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        box.exec();
        answer = box.clickedButton() == uninstall;
    }
    if (*answer && m_confirming)
        m_service.perform(HomebrewAction::uninstall(m_confirming->name));
    m_confirming.reset();
}

// Output alone redraws only the output; a command starting or ending also
// changes what the rows and the toolbar offer.
void HomebrewView::commandChanged()
{
    if (m_service.running().has_value() != m_wasRunning)
        rebuild();
    else
        showCommand();
}

void HomebrewView::rebuild()
{
    const bool installed = m_service.isInstalled();
    m_stack->setCurrentWidget(installed ? m_page : m_missing);
    for (QWidget* item : {static_cast<QWidget*>(m_searchField), m_picker, static_cast<QWidget*>(m_refresh.data()),
             static_cast<QWidget*>(m_upgradeAll)})
        item->setVisible(installed);
    if (!installed) {
        setWindowTitle(QString());
        return;
    }
    const bool running = m_service.running().has_value();
    m_wasRunning = running;
    const qsizetype outdated = m_service.outdated().size();
    setWindowTitle(HomebrewPageModel::summary(m_service.isLoading(), m_service.packages().size(), outdated));
    m_refresh->setLoading(m_service.isLoading());
    m_refresh->setEnabled(!running);
    m_upgradeAll->setEnabled(outdated > 0 && !running);
    const bool placeholder = m_service.isLoading() && m_service.packages().isEmpty();
    m_loading->setVisible(placeholder);
    m_listArea->setVisible(!placeholder);
    rebuildList();
    showCommand();
}

void HomebrewView::rebuildList()
{
    clearHomebrewLayout(m_rows);
    const bool running = m_service.running().has_value();
    const QColor secondary = UI::TextStyle::colour(this, Tone::secondary);
    for (const HomebrewPackage& package : visible()) {
        auto* row = new QWidget;
        row->setObjectName(package.id());
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->setSpacing(8);
        auto* text = new QVBoxLayout;
        text->setSpacing(1);
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(UI::TextStyle::label(package.name, 12, row, Tone::primary, QFont::Medium));
        QColor badgeTint = secondary;
        line->addWidget(new UI::CapsuleBadge(package.kind == HomebrewPackage::Kind::cask ? QStringLiteral("Cask") : QStringLiteral("Formula"),
            badgeTint, {9, QFont::Normal, 4, 1, 0.15}, std::nullopt, row));
        if (package.isPinned) {
            auto* pin = new QLabel(row);
            pin->setPixmap(UI::Symbols::tinted(QStringLiteral("pin.fill"), homebrewOrange(), 9));
            pin->setToolTip(QStringLiteral("Pinned, so brew will not upgrade it"));
            line->addWidget(pin);
        }
        line->addStretch();
        text->addLayout(line);
        if (package.description) {
            QLabel* description = UI::TextStyle::label(*package.description, 10, row, Tone::secondary);
            description->setMaximumWidth(420);
            text->addWidget(description);
        }
        layout->addLayout(text, 1);
        layout->addSpacing(8);
        QLabel* version = UI::TextStyle::label(package.versionDescription(), 10, row, Tone::secondary);
        version->setFont(homebrewMonospaced(10));
        if (package.isOutdated())
            setHomebrewColour(version, homebrewOrange());
        layout->addWidget(version, 0, Qt::AlignTop);
        if (package.isOutdated() && !package.isPinned) {
            QPushButton* upgrade = homebrewSmallButton(QStringLiteral("Upgrade"), row);
            upgrade->setEnabled(!running);
            connect(upgrade, &QPushButton::clicked, this, [this, name = package.name] { m_service.perform(HomebrewAction::upgrade(name)); });
            layout->addWidget(upgrade, 0, Qt::AlignTop);
        }
        QPushButton* remove = homebrewSmallButton(QStringLiteral("Remove"), row);
        remove->setEnabled(!running);
        connect(remove, &QPushButton::clicked, this, [this, package] { confirmUninstall(package); });
        layout->addWidget(remove, 0, Qt::AlignTop);
        m_rows->addWidget(row);
    }
    m_rows->addStretch();
}

void HomebrewView::showCommand()
{
    const auto& running = m_service.running();
    m_output->setVisible(running || !m_service.transcript().isEmpty());
    m_outputSpinner->setVisible(running.has_value());
    m_stop->setVisible(running.has_value());
    m_outputTitle->setText(running ? running->description() : QStringLiteral("Output"));
    UI::TextStyle::setPixelSize(m_outputTitle, 11, running ? QFont::Medium : QFont::Normal);
    UI::TextStyle::setTone(m_outputTitle, running ? Tone::primary : Tone::secondary);
    const QString& transcript = m_service.transcript();
    if (transcript != m_shownTranscript) {
        if (!m_shownTranscript.isEmpty() && transcript.startsWith(m_shownTranscript)) {
            QTextCursor end = m_transcript->textCursor();
            end.movePosition(QTextCursor::End);
            end.insertText(transcript.mid(m_shownTranscript.size()));
        } else {
            m_transcript->setPlainText(transcript);
        }
        m_shownTranscript = transcript;
        scrollTranscriptToEnd();
    }
    m_error->setVisible(m_service.lastError().has_value());
    m_error->setText(m_service.lastError().value_or(QString()));
}

void HomebrewView::scrollTranscriptToEnd()
{
    QScrollBar* bar = m_transcript->verticalScrollBar();
    bar->setValue(bar->maximum());
}

} // namespace Features::Homebrew
