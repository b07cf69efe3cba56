#include "Features/Welcome/UI/WelcomeView.h"

#include "Features/LaunchAtLogin/LaunchAtLoginSetting.h"
#include "Core/Permissions/SystemGate.h"
#include "Features/Welcome/WelcomeTrayHint.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Onboarding/PresetModel.h"
#include "Shell/Panel/PanelSettingsModel.h"
#include "Shell/Services/WifiNamePermission.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Settings/Permissions/DesktopServiceReadings.h"
#include "UI/Settings/Presets/PresetSummaryView.h"
#include "UI/StatusMenu/StatusItemIcon.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Features::Welcome {

namespace {

constexpr int primaryTitleInset = 16;

using Tone = UI::TextStyle::Tone;

// A symbol centred on a disc of `fill`.
QLabel* welcomeDisc(const QString& symbol, const QColor& ink, const QColor& fill, int size, int symbolSize, qreal ratio)
{
    QPixmap disc(QSize(size, size) * ratio);
    disc.setDevicePixelRatio(ratio);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(0, 0, size, size));
    const qreal inset = (size - symbolSize) / 2.0;
    painter.drawPixmap(QRectF(inset, inset, symbolSize, symbolSize), UI::Symbols::tinted(symbol, ink, symbolSize, ratio),
                       QRectF());
    painter.end();
    auto* label = new QLabel;
    label->setFixedSize(size, size);
    label->setPixmap(disc);
    return label;
}

QColor welcomeFaint(QColor colour, qreal alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

QWidget* welcomeScroll(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

struct WelcomePurpose {
    QString answer;
    const Shell::SetupPreset& preset;
};

const QList<WelcomePurpose>& welcomePurposes()
{
    static const QList<WelcomePurpose> purposes{
        {QStringLiteral("Keeping an eye on my computer"), Shell::SetupPreset::essential()},
        {QStringLiteral("Writing software"), Shell::SetupPreset::developer()},
        {QStringLiteral("A disk that keeps filling up"), Shell::SetupPreset::diskAndCleanup()},
        {QStringLiteral("Sound and screens"), Shell::SetupPreset::audioAndDisplays()},
        {QStringLiteral("I want to see everything"), Shell::SetupPreset::everything()},
    };
    return purposes;
}

} // namespace

WelcomeView::WelcomeView(Parts parts, std::function<void()> onFinish, QWidget* parent)
    : QWidget(parent)
    , m_parts(std::move(parts))
    , m_onFinish(std::move(onFinish))
{
    setFixedSize(600, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_stepHolder = new QVBoxLayout;
    m_stepHolder->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_stepHolder, 1);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(24, 14, 24, 14);
    bar->setSpacing(6);
    // As many dots as steps can be walked; the unused one is hidden.
    for (int index = 0; index < WelcomeFlow::stepCount; ++index) {
        auto* dot = new QLabel;
        dot->setFixedSize(7, 7);
        m_dots.append(dot);
        bar->addWidget(dot);
    }
    bar->addStretch(1);
    m_back = new QPushButton(QStringLiteral("Back"));
    m_back->setAutoDefault(false);
    m_primary = new QPushButton;
    m_primary->setDefault(true);
    bar->addWidget(m_back);
    bar->addWidget(m_primary);
    layout->addLayout(bar);
    connect(m_back, &QPushButton::clicked, this, &WelcomeView::pressBack);
    connect(m_primary, &QPushButton::clicked, this, &WelcomeView::pressPrimary);

    m_poll.setInterval(1000);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (m_flow.step() != 3)
            return;
        if (m_parts.networkManager)
            m_parts.networkManager->refresh();
        rebuild();
    });
    if (m_parts.networkManager)
        connect(m_parts.networkManager, &UI::DesktopServiceReadings::changed, this, [this] {
            if (m_flow.step() == 3)
                rebuild();
        });
    connect(&m_parts.sections, &Shell::PanelSettingsModel::changed, this, [this] {
        // The purpose step's preview and the sections step follow the model.
        if (m_flow.step() <= 1)
            rebuild();
    });
    if (m_parts.wifi)
        m_parts.wifi->watch(this, [this] {
            if (m_flow.step() == 3)
                rebuild();
        });
    rebuild();
}

void WelcomeView::pick(const std::optional<Shell::SetupPreset>& purpose)
{
    if (m_flow.isPicked(purpose))
        return;
    m_flow.pick(purpose);
    rebuild();
}

void WelcomeView::pressPrimary()
{
    const bool finish = m_flow.primary([this](const Shell::SetupPreset& preset) {
        m_parts.presets.apply(m_parts.presets.plan(preset));
    });
    if (finish) {
        if (m_onFinish)
            m_onFinish();
        return;
    }
    rebuild();
}

void WelcomeView::pressBack()
{
    m_flow.back();
    rebuild();
}

void WelcomeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updatePolling();
}

void WelcomeView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updatePolling();
}

void WelcomeView::updatePolling()
{
    const bool wanted = m_flow.step() == 3 && isVisible();
    if (wanted && !m_poll.isActive()) {
        m_poll.start();
        if (m_parts.networkManager)
            m_parts.networkManager->refresh();
    }
    if (!wanted)
        m_poll.stop();
}

void WelcomeView::rebuild()
{
    if (m_step) {
        m_stepHolder->removeWidget(m_step);
        m_step->hide();
        // Later: the click being handled may come from inside it.
        m_step->deleteLater();
    }
    switch (m_flow.step()) {
    case 0: m_step = choosePurpose(); break;
    case 1: m_step = chooseSections(); break;
    case 2: m_step = shortcut(); break;
    default: m_step = permissionsStep(); break;
    }
    m_stepHolder->addWidget(m_step);
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor dim = welcomeFaint(palette().color(QPalette::WindowText), 0.2);
    const QList<int> steps = m_flow.shownSteps();
    for (int index = 0; index < m_dots.size(); ++index) {
        m_dots[index]->setVisible(index < steps.size());
        const QColor colour = index < steps.size() && steps.at(index) == m_flow.step() ? accent : dim;
        m_dots[index]->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(colour.name(QColor::HexArgb)));
    }
    m_back->setVisible(m_flow.showsBack());
    m_primary->setText(m_flow.primaryTitle());
    // The style leaves a default button's title against its border.
    m_primary->setMinimumWidth(m_primary->fontMetrics().horizontalAdvance(m_primary->text()) + 2 * primaryTitleInset);
    m_primary->setEnabled(m_flow.canContinue());
    updatePolling();
}

QWidget* WelcomeView::heading(const QString& title, const QString& subtitle, int top)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(24, top, 24, 12);
    layout->setSpacing(6);
    layout->addWidget(UI::TextStyle::wrappingLabel(title, 22, nullptr, Tone::primary, QFont::Bold));
    layout->addWidget(UI::TextStyle::wrappingLabel(subtitle, 13, nullptr, Tone::secondary));
    return holder;
}

QWidget* WelcomeView::menuBarHint()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("welcomeHint"));
    row->setStyleSheet(QStringLiteral("#welcomeHint { background: %1; border-radius: 12px; }")
                           .arg(welcomeFaint(palette().color(QPalette::WindowText), 0.05).name(QColor::HexArgb)));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(14);
    auto* icons = new QVBoxLayout;
    icons->setSpacing(3);
    auto* icon = new QLabel;
    icon->setFixedSize(34, 22);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 11px;")
                            .arg(welcomeFaint(palette().color(QPalette::WindowText), 0.1).name(QColor::HexArgb)));
    icon->setPixmap(
        UI::StatusItemIcon::image(16, false, palette().color(QPalette::WindowText)).pixmap(QSize(16, 16), devicePixelRatioF()));
    icon->setAccessibleName(QStringLiteral("Tessary"));
    icons->addWidget(icon, 0, Qt::AlignHCenter);
    const bool hasTray = !m_parts.hasTray || m_parts.hasTray();
    // The arrow points at the tray, where there is one.
    if (hasTray) {
        auto* arrow = new QLabel;
        arrow->setPixmap(UI::Symbols::tinted(QStringLiteral("arrow.up"), palette().color(QPalette::Highlight), 11,
                                             devicePixelRatioF()));
        icons->addWidget(arrow, 0, Qt::AlignHCenter);
    }
    layout->addLayout(icons);
    QLabel* hint = UI::TextStyle::wrappingLabel(
        WelcomeTrayHint::text(hasTray, qEnvironmentVariable("XDG_CURRENT_DESKTOP")), 13, nullptr);
    hint->setObjectName(QStringLiteral("welcomeTrayHint"));
    layout->addWidget(hint, 1);
    return row;
}

QWidget* WelcomeView::purposeCard(const QString& title, const QString& detail, const QString& symbol, bool selected,
                                  std::function<void()> action)
{
    auto* card = new QPushButton;
    card->setObjectName(QStringLiteral("purposeCard"));
    card->setAccessibleName(title);
    card->setCheckable(true);
    card->setChecked(selected);
    card->setAutoDefault(false);
    card->setMinimumHeight(58);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor ink = palette().color(QPalette::WindowText);
    card->setStyleSheet(QStringLiteral("#purposeCard { background: %1; border: %2px solid %3; border-radius: 10px; "
                                       "text-align: left; }")
                            .arg(welcomeFaint(selected ? accent : ink, selected ? 0.1 : 0.04).name(QColor::HexArgb))
                            .arg(selected ? 1.5 : 1)
                            .arg(welcomeFaint(selected ? accent : ink, selected ? 1 : 0.1).name(QColor::HexArgb)));
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(welcomeDisc(symbol, ink, welcomeFaint(selected ? accent : ink, selected ? 0.2 : 0.08), 28, 13,
                                  devicePixelRatioF()));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    QLabel* titleLabel = UI::TextStyle::wrappingLabel(title, 13, nullptr, Tone::primary, QFont::Medium);
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(titleLabel);
    QLabel* detailLabel = UI::TextStyle::wrappingLabel(detail, 11, nullptr, Tone::secondary);
    detailLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(detailLabel);
    layout->addLayout(texts, 1);
    connect(card, &QPushButton::clicked, this, std::move(action));
    return card;
}

QWidget* WelcomeView::choosePurpose()
{
    auto* step = new QWidget;
    auto* layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* hint = new QVBoxLayout;
    hint->setContentsMargins(24, 36, 24, 0);
    hint->addWidget(menuBarHint());
    layout->addLayout(hint);
    layout->addWidget(heading(QStringLiteral("What brought you here?"),
                              QStringLiteral("Pick the closest and Tessary starts with the sections for it. You can "
                                             "change any of it later in Settings."),
                              18));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 0, 24, 16);
    column->setSpacing(14);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    int index = 0;
    for (const WelcomePurpose& purpose : welcomePurposes()) {
        const Shell::SetupPreset preset = purpose.preset;
        grid->addWidget(purposeCard(purpose.answer, preset.title, preset.symbol, m_flow.isPicked(preset),
                                    [this, preset] { pick(preset); }),
                        index / 2, index % 2);
        ++index;
    }
    grid->addWidget(purposeCard(QStringLiteral("I will choose myself"), QStringLiteral("Section by section"),
                                QStringLiteral("checklist"), m_flow.isPicked(std::nullopt),
                                [this] { pick(std::nullopt); }),
                    index / 2, index % 2);
    column->addLayout(grid);
    if (m_flow.purpose()) {
        auto* frame = new QWidget;
        frame->setObjectName(QStringLiteral("welcomeSummary"));
        frame->setStyleSheet(QStringLiteral("#welcomeSummary { background: %1; border-radius: 12px; }")
                                 .arg(welcomeFaint(palette().color(QPalette::WindowText), 0.05).name(QColor::HexArgb)));
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(14, 14, 14, 14);
        frameLayout->addWidget(new UI::PresetSummaryView(m_parts.presets.plan(*m_flow.purpose()),
                                                          m_parts.sections.descriptions(), {}, {}, {}));
        column->addWidget(frame);
    }
    column->addStretch(1);
    layout->addWidget(welcomeScroll(content), 1);
    return step;
}

QWidget* WelcomeView::switchRow(QWidget* label, bool on, std::function<void(bool)> set, bool enabled)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(label, 1);
    layout->addSpacing(12);
    auto* toggle = new QCheckBox;
    toggle->setChecked(on);
    toggle->setEnabled(enabled);
    if (auto* title = label->findChild<QLabel*>())
        toggle->setAccessibleName(title->text());
    connect(toggle, &QCheckBox::toggled, this, std::move(set));
    layout->addWidget(toggle);
    return row;
}

QWidget* WelcomeView::chooseSections()
{
    auto* step = new QWidget;
    auto* layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(heading(QStringLiteral("What will you use Tessary for?"),
                              WelcomeTrayHint::sectionsLead(!m_parts.hasTray || m_parts.hasTray())
                                  + QStringLiteral(" Anything you switch off runs nothing in the background, and you "
                                                   "can change this any time in Settings."),
                              36));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 0, 24, 16);
    column->setSpacing(6);
    const QColor ink = palette().color(QPalette::WindowText);
    const Shell::PanelSectionDescriptions described = m_parts.sections.descriptions();
    for (const Core::PanelSectionPreference& entry : m_parts.sections.sections()) {
        if (!m_parts.sections.isAvailable(entry.section))
            continue;
        auto* label = new QWidget;
        auto* labelLayout = new QHBoxLayout(label);
        labelLayout->setContentsMargins(0, 0, 0, 0);
        labelLayout->setSpacing(10);
        labelLayout->addWidget(welcomeDisc(described.symbol(entry.section), ink,
                                           welcomeFaint(ink, 0.08), 28, 13, devicePixelRatioF()));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(UI::TextStyle::wrappingLabel(described.title(entry.section), 13, nullptr, Tone::primary,
                                                      QFont::Medium));
        texts->addWidget(UI::TextStyle::wrappingLabel(described.summary(entry.section), 11, nullptr, Tone::secondary));
        labelLayout->addLayout(texts, 1);
        const Core::PanelSection section = entry.section;
        column->addWidget(switchRow(label, entry.isEnabled,
                                    [this, section](bool on) { m_parts.sections.setSection(section, on); }));
    }
    column->addSpacing(6);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    column->addSpacing(6);

    auto* history = new QWidget;
    auto* historyTexts = new QVBoxLayout(history);
    historyTexts->setContentsMargins(0, 0, 0, 0);
    historyTexts->setSpacing(2);
    historyTexts->addWidget(UI::TextStyle::wrappingLabel(QStringLiteral("Clipboard history"), 13, nullptr,
                                                         Tone::primary, QFont::Medium));
    historyTexts->addWidget(UI::TextStyle::wrappingLabel(QStringLiteral("Everything you copy, searchable. Passwords and secrets are never recorded."),
                                                         11, nullptr, Tone::secondary));
    column->addWidget(switchRow(history, m_parts.presets.controlStates().value(Shell::PresetControl::clipboardHistory),
                                [this](bool on) { m_parts.presets.setControl(Shell::PresetControl::clipboardHistory, on); }));

    if (LaunchAtLogin::LaunchAtLoginSetting* login = m_parts.launchAtLogin) {
        auto* loginLabel = new QWidget;
        auto* loginTexts = new QVBoxLayout(loginLabel);
        loginTexts->setContentsMargins(0, 0, 0, 0);
        loginTexts->addWidget(UI::TextStyle::wrappingLabel(QStringLiteral("Start Tessary when you log in"), 13,
                                                           nullptr, Tone::primary, QFont::Medium));
        column->addWidget(switchRow(loginLabel, login->isOn(), [this, login](bool on) {
            login->set(on);
            rebuild();
        }));
        // A refused autostart write puts the switch back; say why here.
        if (login->error())
            column->addWidget(UI::TextStyle::settingsNote(*login->error(), nullptr, true));
    }
    column->addStretch(1);
    layout->addWidget(welcomeScroll(content), 1);
    return step;
}

QWidget* WelcomeView::shortcut()
{
    auto* step = new QWidget;
    auto* layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(heading(QStringLiteral("One shortcut reaches everything"),
                              QStringLiteral("The Command Palette searches every action in Tessary, your apps and "
                                             "files, and the menus of the app in front. Type what you want and press "
                                             "Return."),
                              36));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(24, 0, 24, 0);
    row->addWidget(UI::TextStyle::wrappingLabel(QStringLiteral("Open the Command Palette"), 13, nullptr, Tone::primary,
                                                QFont::Medium), 1);
    // Shown exactly while the palette's owner could not bind what was saved.
    m_taken = new QWidget(step);
    auto* taken = new QHBoxLayout(m_taken);
    taken->setContentsMargins(24, 6, 24, 0);
    taken->setSpacing(6);
    auto* takenSymbol = new QLabel(m_taken);
    const QColor orange(255, 149, 0);
    takenSymbol->setPixmap(UI::Symbols::tinted(QStringLiteral("exclamationmark.triangle"), orange, 12,
                                               devicePixelRatioF()));
    taken->addWidget(takenSymbol, 0, Qt::AlignTop);
    QLabel* takenText = UI::TextStyle::wrappingLabel(QStringLiteral("Another app already uses that combination. Pick another one."),
                                                     12, nullptr);
    QPalette takenPalette = takenText->palette();
    takenPalette.setColor(QPalette::WindowText, orange);
    takenText->setPalette(takenPalette);
    taken->addWidget(takenText, 1);
    const auto showTaken = [this] {
        if (m_taken)
            m_taken->setVisible(m_parts.paletteTaken && m_parts.paletteTaken());
    };
    if (m_parts.paletteRecorder)
        row->addWidget(m_parts.paletteRecorder(step, showTaken));
    layout->addLayout(row);
    layout->addWidget(m_taken);
    showTaken();
    auto* examples = new QVBoxLayout;
    examples->setContentsMargins(24, 16, 24, 0);
    examples->setSpacing(8);
    examples->addWidget(UI::TextStyle::wrappingLabel(QStringLiteral("Things to try in it"), 13, nullptr, Tone::primary,
                                                     QFont::DemiBold));
    for (const char* query : {"storage", "15000 + 18%", "5 km to mi", "volume 30", ":rocket", "awake 2h"}) {
        QLabel* line = UI::TextStyle::label(QString::fromUtf8(query), 12, nullptr, Tone::secondary);
        QFont mono = line->font();
        mono.setFamily(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        line->setFont(mono);
        examples->addWidget(line);
    }
    layout->addLayout(examples);
    layout->addStretch(1);
    return step;
}

QWidget* WelcomeView::permissionsStep()
{
    WelcomePermissions::Choices choices;
    choices.sections = m_parts.sections.sections();
    choices.clipboardHistory = m_parts.presets.controlStates().value(Shell::PresetControl::clipboardHistory);
    if (m_parts.otherChoices)
        m_parts.otherChoices(choices);
    m_shownPermissions = WelcomePermissions::needed(choices);

    auto* step = new QWidget;
    auto* layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(heading(QStringLiteral("Permissions, only for what you use"),
                              WelcomePermissions::subtitle(m_shownPermissions.isEmpty()), 36));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(14);
    const QColor ink = palette().color(QPalette::WindowText);
    for (WelcomePermission permission : m_shownPermissions) {
        bool granted = false;
        // Linux asks for nothing: a gate not given says where to give it.
        QString buttonTitle;
        QString missing = QStringLiteral("Not given yet");
        std::function<void()> ask;
        switch (permission) {
        case WelcomePermission::x11Session:
            granted = Core::SystemGate(Core::SystemGate::x11Session).currentState(m_parts.permissions).kind()
                      == Core::PermissionState::Case::allowed;
            missing = QStringLiteral("Needs an X11 session");
            break;
        case WelcomePermission::inputDevices:
            granted = m_parts.permissions.canUseInputDevices();
            missing = QStringLiteral("Settings, Permissions shows how");
            break;
        case WelcomePermission::wifiName: {
            // Without NetworkManager there is nothing to allow: say why, as Permissions does.
            if (const std::optional<QString> blocked =
                    m_parts.networkManager ? WelcomePermissions::wifiNameBlocked(m_parts.networkManager->state(
                                                 WelcomePermissions::wifiNameService()))
                                           : std::nullopt) {
                missing = *blocked;
                break;
            }
            using State = Shell::WifiNamePermission::State;
            const State state = m_parts.wifi ? m_parts.wifi->state() : State::allowed;
            granted = state == State::allowed;
            buttonTitle = state == State::refused ? QStringLiteral("Open Settings…") : QStringLiteral("Allow…");
            ask = [this] { m_parts.wifi->requestAccess(); };
            break;
        }
        }
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("permissionRow"));
        row->setStyleSheet(QStringLiteral("#permissionRow { background: %1; border-radius: 12px; }")
                               .arg(welcomeFaint(ink, 0.05).name(QColor::HexArgb)));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(12, 12, 12, 12);
        rowLayout->setSpacing(12);
        auto* status = new QLabel;
        status->setPixmap(UI::Symbols::tinted(granted ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                                              granted ? QColor(0x34, 0xc7, 0x59) : UI::TextStyle::colour(this, Tone::secondary),
                                              16, devicePixelRatioF()));
        rowLayout->addWidget(status, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(UI::TextStyle::wrappingLabel(WelcomePermissions::title(permission), 13, nullptr,
                                                      Tone::primary, QFont::Medium));
        texts->addWidget(UI::TextStyle::wrappingLabel(WelcomePermissions::explanation(permission), 11, nullptr,
                                                      Tone::secondary));
        rowLayout->addLayout(texts, 1);
        if (granted || !ask) {
            QLabel* state = UI::TextStyle::label(granted ? QStringLiteral("Allowed") : missing, 12, nullptr,
                                                 Tone::secondary);
            state->setObjectName(QStringLiteral("permissionState"));
            rowLayout->addWidget(state, 0, Qt::AlignTop);
        } else {
            auto* button = new QPushButton(buttonTitle);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, ask);
            rowLayout->addWidget(button, 0, Qt::AlignTop);
        }
        column->addWidget(row);
    }
    layout->addLayout(column);
    layout->addStretch(1);
    return step;
}

} // namespace Features::Welcome
