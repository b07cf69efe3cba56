#include "Features/Environment/UI/EnvironmentView.h"

#include "Core/Appearance/Tint.h"
#include "Features/Environment/EnvironmentRows.h"
#include "Features/Environment/EnvironmentService.h"
#include "UI/Kit/CapsuleBadge.h"
#include "UI/Kit/ColourDot.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QButtonGroup>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Environment {

namespace {

using Tone = UI::TextStyle::Tone;
using Mode = Shell::EnvironmentMode;

const std::pair<Mode, const char*> environmentModes[] = {
    {Mode::tools, "Tools"}, {Mode::path, "PATH"}, {Mode::services, "Services"}};

QColor environmentOrange()
{
    return Core::Tints::colour(Core::Tint::orange);
}

QColor environmentFaded(QColor colour, qreal opacity)
{
    colour.setAlphaF(opacity);
    return colour;
}

void setEnvironmentColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* environmentLabel(const QString& text, int size, QWidget* parent, Tone tone = Tone::primary,
                         QFont::Weight weight = QFont::Normal, bool monospaced = false)
{
    QLabel* label = UI::TextStyle::label(text, size, parent, tone, weight);
    if (monospaced) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPixelSize(size);
        label->setFont(font);
    }
    return label;
}

QWidget* environmentDivider(QWidget* parent)
{
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    return divider;
}

// A tertiary tone: the secondary colour, fainter.
void makeEnvironmentTertiary(QWidget* widget)
{
    setEnvironmentColour(widget, environmentFaded(UI::TextStyle::colour(widget, Tone::secondary), 0.6));
}

QPushButton* environmentButton(const QString& title, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    UI::TextStyle::setPixelSize(button, 11);
    return button;
}

QHBoxLayout* environmentRowLayout(QWidget* row, int vertical)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, vertical, 14, vertical);
    layout->setSpacing(10);
    return layout;
}

QLabel* environmentFootnote(const QString& text, QWidget* parent)
{
    QLabel* label = environmentLabel(text, 10, parent);
    makeEnvironmentTertiary(label);
    label->setWordWrap(true);
    label->setContentsMargins(14, 8, 14, 8);
    return label;
}

// A scroll area holding a column; rows go into the returned layout.
QVBoxLayout* environmentColumn(QVBoxLayout* parentLayout, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    scroll->setWidget(list);
    parentLayout->addWidget(scroll, 1);
    return rows;
}

// Gone from view at once, deleted once the event that asked is over.
void clearEnvironmentLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QString environmentCommandTitle(BrewServicesReader::Command command)
{
    QString word = BrewServicesReader::commandWord(command);
    word[0] = word[0].toUpper();
    return word;
}

} // namespace

EnvironmentView::EnvironmentView(EnvironmentService& service, Shell::MainWindowNavigation& navigation, Actions actions,
                                 QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_navigation(navigation)
    , m_actions(std::move(actions))
    , m_home(QDir::homePath())
    , m_header(new QWidget(this))
    , m_content(new QWidget(this))
    , m_picker(new QWidget(this))
    , m_modes(new QButtonGroup(this))
    , m_refresh(new UI::RefreshToolbarButton(QStringLiteral("Refresh"), [&service] { service.refresh(); }, this))
{
    setMinimumSize(600, 460);
    m_refresh->hide();
    m_picker->hide();
    m_picker->setAccessibleName(QStringLiteral("View"));
    auto* pickerLayout = new QHBoxLayout(m_picker);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    pickerLayout->setSpacing(0);
    for (const auto& [mode, title] : environmentModes) {
        auto* segment = new QToolButton(m_picker);
        segment->setText(QString::fromLatin1(title));
        segment->setCheckable(true);
        m_modes->addButton(segment, int(mode));
        pickerLayout->addWidget(segment);
    }
    m_modes->button(int(m_navigation.environmentMode()))->setChecked(true);
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int id) {
        m_navigation.setEnvironmentMode(Mode(id));
        rebuild();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* headerLayout = new QVBoxLayout(m_header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_content, 1);
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);

    connect(&m_service, &EnvironmentService::changed, this, &EnvironmentView::rebuild);
    rebuild();
}

EnvironmentView::~EnvironmentView() = default;

QList<QWidget*> EnvironmentView::toolbarItems()
{
    const auto spacer = [this] {
        auto* space = new QWidget(this);
        space->hide();
        space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return space;
    };
    return {spacer(), m_picker, spacer(), m_refresh};
}

void EnvironmentView::showNavigationMode()
{
    if (m_modes->checkedId() == int(m_navigation.environmentMode()))
        return;
    m_modes->button(int(m_navigation.environmentMode()))->setChecked(true);
    rebuild();
}

void EnvironmentView::rebuild()
{
    m_refresh->setLoading(m_service.isLoading());
    fillHeader();
    QLayout* old = m_content->layout();
    clearEnvironmentLayout(old);
    auto* body = new QWidget(m_content);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    old->addWidget(body);
    switch (m_navigation.environmentMode()) {
    case Mode::tools: {
        QVBoxLayout* rows = environmentColumn(column, body);
        fillTools(rows);
        rows->addStretch(1);
        break;
    }
    case Mode::path: fillPath(column); break;
    case Mode::services: fillServices(column); break;
    }
}

void EnvironmentView::fillHeader()
{
    QLayout* layout = m_header->layout();
    clearEnvironmentLayout(layout);
    const QStringList warnings = EnvironmentRows::warnings(m_service.usedFallbackPath(), m_service.lastError());
    m_header->setVisible(!warnings.isEmpty());
    if (warnings.isEmpty())
        return;
    auto* labels = new QWidget(m_header);
    auto* column = new QVBoxLayout(labels);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    for (const QString& text : warnings) {
        auto* line = new QWidget(labels);
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        lineLayout->setSpacing(6);
        auto* symbol = new QLabel(line);
        symbol->setPixmap(UI::Symbols::tinted(QStringLiteral("exclamationmark.triangle"), environmentOrange(), 12,
                                              devicePixelRatioF()));
        lineLayout->addWidget(symbol, 0, Qt::AlignTop);
        QLabel* label = environmentLabel(text, 11, line);
        label->setWordWrap(true);
        setEnvironmentColour(label, environmentOrange());
        lineLayout->addWidget(label, 1);
        column->addWidget(line);
    }
    layout->addWidget(labels);
    layout->addWidget(environmentDivider(m_header));
}

void EnvironmentView::fillTools(QVBoxLayout* rows)
{
    QWidget* list = rows->parentWidget();
    for (const ToolVersion& tool : m_service.tools()) {
        const EnvironmentRows::ToolRow shown = EnvironmentRows::tool(tool, m_home);
        auto* row = new QWidget(list);
        row->setToolTip(shown.help);
        QHBoxLayout* layout = environmentRowLayout(row, 7);
        QLabel* name = environmentLabel(shown.name, 12, row, Tone::primary, QFont::Medium);
        name->setFixedWidth(80);
        layout->addWidget(name);
        const bool number = shown.version == EnvironmentRows::ToolRow::Version::number;
        QLabel* version = environmentLabel(shown.versionText, number ? 12 : 11, row,
                                           number ? Tone::primary : Tone::secondary, QFont::Normal, number);
        if (shown.version == EnvironmentRows::ToolRow::Version::notFound)
            makeEnvironmentTertiary(version);
        version->setFixedWidth(90);
        layout->addWidget(version);
        auto* path = new UI::ElidedLabel(shown.path, row);
        QFont pathFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        pathFont.setPixelSize(10);
        path->setFont(pathFont);
        makeEnvironmentTertiary(path);
        layout->addWidget(path, 1);
        layout->addSpacing(8);
        if (shown.canCopy) {
            QPushButton* copy = environmentButton(QStringLiteral("Copy"), row);
            connect(copy, &QPushButton::clicked, this, [this, text = shown.versionText] { this->copy(text); });
            layout->addWidget(copy);
        }
        if (shown.canReveal) {
            QPushButton* reveal = environmentButton(QStringLiteral("Reveal"), row);
            connect(reveal, &QPushButton::clicked, this, [this, file = *tool.path] { m_actions.reveal(file); });
            layout->addWidget(reveal);
        }
        rows->addWidget(row);
        rows->addWidget(environmentDivider(list));
    }
}

void EnvironmentView::fillPath(QVBoxLayout* column)
{
    QWidget* body = column->parentWidget();
    const EnvironmentRows::PathHeader header = EnvironmentRows::pathHeader(m_service.pathEntries());
    auto* headerRow = new QWidget(body);
    QHBoxLayout* headerLayout = environmentRowLayout(headerRow, 8);
    QLabel* summary = environmentLabel(header.summary, 11, headerRow, Tone::secondary);
    if (header.warning)
        setEnvironmentColour(summary, environmentOrange());
    headerLayout->addWidget(summary);
    headerLayout->addStretch(1);
    headerLayout->addWidget(environmentLabel(header.count, 11, headerRow, Tone::secondary));
    QPushButton* copyPath = environmentButton(QStringLiteral("Copy PATH"), headerRow);
    connect(copyPath, &QPushButton::clicked, this, [this] { copy(m_service.resolvedPath().value_or(QString())); });
    headerLayout->addWidget(copyPath);
    column->addWidget(headerRow);
    column->addWidget(environmentDivider(body));

    QVBoxLayout* rows = environmentColumn(column, body);
    QWidget* list = rows->parentWidget();
    const UI::CapsuleBadge::Style badgeStyle{9, QFont::Medium, 6, 2, 0.15};
    for (const PathEntry& entry : m_service.pathEntries()) {
        const EnvironmentRows::PathRow shown = EnvironmentRows::path(entry, m_home);
        auto* row = new QWidget(list);
        QHBoxLayout* layout = environmentRowLayout(row, 5);
        QLabel* position = environmentLabel(shown.position, 10, row, Tone::primary, QFont::Normal, true);
        makeEnvironmentTertiary(position);
        position->setFixedWidth(22);
        position->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(position);
        auto* text = new UI::ElidedLabel(shown.text, row);
        QFont textFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        textFont.setPixelSize(11);
        text->setFont(textFont);
        UI::TextStyle::setTone(text, shown.dimmed ? Tone::secondary : Tone::primary);
        layout->addWidget(text, 1);
        layout->addSpacing(8);
        for (const EnvironmentRows::Badge& badge : shown.badges) {
            const QColor tint = badge.serious ? environmentOrange() : UI::TextStyle::colour(row, Tone::secondary);
            layout->addWidget(new UI::CapsuleBadge(badge.word, tint, badgeStyle, std::nullopt, row));
        }
        rows->addWidget(row);
        rows->addWidget(environmentDivider(list));
    }
    rows->addStretch(1);
    column->addWidget(environmentFootnote(EnvironmentRows::pathFootnote(), body));
}

void EnvironmentView::fillServices(QVBoxLayout* column)
{
    QWidget* body = column->parentWidget();
    if (m_service.services().isEmpty() && !m_service.isLoading()) {
        QLabel* empty = environmentLabel(EnvironmentRows::emptyServices(), 11, body, Tone::secondary);
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        empty->setContentsMargins(30, 30, 30, 30);
        column->addWidget(empty, 1);
    } else {
        QVBoxLayout* rows = environmentColumn(column, body);
        QWidget* list = rows->parentWidget();
        for (const LocalService& service : m_service.services()) {
            const EnvironmentRows::ServiceRow shown = EnvironmentRows::service(service, m_service.busyServiceID());
            auto* row = new QWidget(list);
            QHBoxLayout* layout = environmentRowLayout(row, 8);
            const QColor stopped = environmentFaded(UI::TextStyle::colour(row, Tone::secondary), 0.4);
            layout->addWidget(new UI::ColourDot(shown.running ? Core::Tints::colour(Core::Tint::green) : stopped, 7, row));
            auto* texts = new QWidget(row);
            auto* textColumn = new QVBoxLayout(texts);
            textColumn->setContentsMargins(0, 0, 0, 0);
            textColumn->setSpacing(1);
            textColumn->addWidget(environmentLabel(shown.name, 12, texts, Tone::primary, QFont::Medium));
            auto* stateLine = new QHBoxLayout;
            stateLine->setSpacing(4);
            stateLine->addWidget(environmentLabel(shown.state, 10, texts, Tone::secondary));
            if (!shown.port.isEmpty()) {
                QLabel* port = environmentLabel(shown.port, 10, texts, Tone::primary, QFont::Normal, true);
                makeEnvironmentTertiary(port);
                stateLine->addWidget(port);
            }
            stateLine->addStretch(1);
            textColumn->addLayout(stateLine);
            layout->addWidget(texts);
            layout->addStretch(1);
            layout->addSpacing(8);
            switch (shown.trailing) {
            case EnvironmentRows::ServiceRow::Trailing::note: {
                QLabel* note = environmentLabel(shown.note, 10, row, Tone::secondary);
                note->setWordWrap(true);
                note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                note->setMaximumWidth(240);
                layout->addWidget(note);
                break;
            }
            case EnvironmentRows::ServiceRow::Trailing::progress: {
                auto* progress = new QProgressBar(row);
                progress->setRange(0, 0);
                progress->setTextVisible(false);
                progress->setFixedSize(40, 8);
                layout->addWidget(progress);
                break;
            }
            case EnvironmentRows::ServiceRow::Trailing::buttons:
                for (BrewServicesReader::Command command : shown.buttons) {
                    QPushButton* button = environmentButton(environmentCommandTitle(command), row);
                    button->setEnabled(shown.buttonsEnabled);
                    connect(button, &QPushButton::clicked, this,
                            [this, command, service] { m_service.perform(command, service); });
                    layout->addWidget(button);
                }
                break;
            }
            rows->addWidget(row);
            rows->addWidget(environmentDivider(list));
        }
        rows->addStretch(1);
    }
    column->addWidget(environmentFootnote(EnvironmentRows::servicesFootnote(), body));
}

void EnvironmentView::copy(const QString& text) const
{
    if (!text.isEmpty())
        m_actions.copy(text);
}

} // namespace Features::Environment
