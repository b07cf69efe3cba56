#include "Features/Sound/UI/VolumeMixerSection.h"

#include "Base/Text/WholePercent.h"
#include "Features/Sound/AppDesktopEntry.h"
#include "Features/Sound/MixerSectionModel.h"
#include "Features/Sound/VolumeMixerService.h"
#include "Platform/Audio/AudioOutputDevices.h"
#include "Shell/Panel/HomeSoundSlider/PanelSoundModel.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Panel/Sliders/ControlCentreSlider.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Sliders/PanelLevelSlider.h"
#include "UI/Panel/PanelStyle.h"
#include "UI/Panel/PanelWarningLine.h"
#include "UI/Panel/Buttons/PillMenu.h"
#include "UI/Panel/Sliders/SliderModule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Sound {

namespace mixerSection {

using Platform::SoundDevice;

UI::PanelColours colours(const QWidget* widget)
{
    return UI::PanelColours::from(widget->palette());
}

// A plain button showing one symbol, its text as tooltip and accessible name.
class SymbolButton : public QToolButton {
public:
    SymbolButton(int symbolSize, QSize size, QWidget* parent = nullptr)
        : QToolButton(parent)
        , m_symbolSize(symbolSize)
    {
        setAutoRaise(true);
        setFixedSize(size);
        setIconSize(QSize(symbolSize, symbolSize));
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    }
    void showSymbol(const QString& symbol, const QColor& colour, const QString& text)
    {
        if (symbol != m_symbol || colour != m_colour) {
            m_symbol = symbol;
            m_colour = colour;
            setIcon(QIcon(UI::Symbols::tinted(symbol, colour, m_symbolSize, devicePixelRatioF())));
        }
        setToolTip(text);
        setAccessibleName(text);
    }
    const QString& symbol() const { return m_symbol; }
    const QColor& colour() const { return m_colour; }

private:
    int m_symbolSize;
    QString m_symbol;
    QColor m_colour;
};

QLabel* symbolLabel(const QString& name, const QColor& colour, int size, int width)
{
    QLabel* label = UI::PanelStyle::symbol(name, colour, size);
    label->setFixedWidth(width);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// One toggle per device, checked for the current one; choosing one passes
// on its uid.
void deviceItems(QMenu& menu, const QList<SoundDevice>& devices, const std::optional<QString>& current,
                 const std::function<void(const QString& uid)>& choose)
{
    for (const SoundDevice& device : devices) {
        QAction* item = menu.addAction(device.name);
        item->setCheckable(true);
        item->setChecked(current && *current == device.uid);
        QObject::connect(item, &QAction::triggered, &menu, [choose, uid = device.uid] { choose(uid); });
    }
}

// The device of that uid, as listed now; none once it has gone.
std::optional<SoundDevice> listed(const QList<SoundDevice>& devices, const QString& uid)
{
    for (const SoundDevice& device : devices)
        if (device.uid == uid)
            return device;
    return std::nullopt;
}

// A picker line: symbol, label and the pill of its devices.
class PickerLine : public QWidget {
public:
    using Title = std::function<QString(const QList<SoundDevice>&, const std::optional<QString>&)>;

    PickerLine(const QString& label, const QString& symbol, std::function<QList<SoundDevice>()> devices,
               std::function<std::optional<QString>()> current, std::function<void(const SoundDevice&)> select,
               Title title = &MixerSectionModel::pickerTitle)
        : m_devices(std::move(devices))
        , m_current(std::move(current))
        , m_title(std::move(title))
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        const UI::PanelColours palette = colours(this);
        row->addWidget(symbolLabel(symbol, palette.secondary, 12, 20));
        QLabel* text = UI::PanelStyle::label(label, 11, palette.secondary);
        text->setFixedWidth(82);
        row->addWidget(text);
        m_pill = new UI::PillMenu(QString(), palette.primary, label,
                                  [this, select = std::move(select)](QMenu& menu) {
                                      const QList<SoundDevice> devices = m_devices();
                                      deviceItems(menu, devices, m_current(), [this, select](const QString& uid) {
                                          if (const std::optional<SoundDevice> device = listed(m_devices(), uid))
                                              select(*device);
                                      });
                                  });
        row->addWidget(m_pill, 1);
    }
    void refresh() { m_pill->setTitle(m_title(m_devices(), m_current())); }
    UI::PillMenu* pill() const { return m_pill; }

private:
    std::function<QList<SoundDevice>()> m_devices;
    std::function<std::optional<QString>()> m_current;
    Title m_title;
    UI::PillMenu* m_pill;
};

class OutputCard : public UI::PanelCard {
public:
    explicit OutputCard(VolumeMixerService& service)
        : UI::PanelCard(new QWidget)
        , m_service(service)
    {
        setObjectName(QStringLiteral("outputCard"));
        auto* column = new QVBoxLayout(content());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        m_output = new PickerLine(
            QStringLiteral("Output"), QStringLiteral("hifispeaker"), [&service] { return service.devices().outputs; },
            [&service] { return std::optional(service.devices().defaultOutput); },
            [&service](const SoundDevice& device) { service.selectOutputDevice(device); });
        m_output->setObjectName(QStringLiteral("outputPicker"));
        m_system = new PickerLine(
            QStringLiteral("System sounds"), QStringLiteral("bell"), [&service] { return service.devices().outputs; },
            [&service] { return service.devices().alertSounds; },
            [&service](const SoundDevice& device) { service.selectSystemOutputDevice(device); },
            &MixerSectionModel::systemSoundsTitle);
        m_system->setObjectName(QStringLiteral("systemPicker"));
        column->addWidget(m_output);
        column->addWidget(m_system);
    }
    void refresh()
    {
        // The system's sounds choose among the same outputs.
        const int outputs = int(m_service.devices().outputs.size());
        setVisible(MixerSectionModel::showsOutputCard(outputs, outputs));
        m_output->setVisible(outputs >= 2);
        m_system->setVisible(outputs >= 2);
        m_output->refresh();
        m_system->refresh();
    }

private:
    VolumeMixerService& m_service;
    PickerLine* m_output;
    PickerLine* m_system;
};

class InputCard : public UI::PanelCard {
public:
    explicit InputCard(VolumeMixerService& service)
        : UI::PanelCard(new QWidget)
        , m_service(service)
    {
        setObjectName(QStringLiteral("microphoneCard"));
        const UI::PanelColours palette = colours(this);
        auto* column = new QVBoxLayout(content());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);

        auto* deviceLine = new QHBoxLayout;
        deviceLine->setSpacing(8);
        m_symbol = new QLabel;
        m_symbol->setFixedSize(20, 13);
        m_symbol->setAlignment(Qt::AlignCenter);
        deviceLine->addWidget(m_symbol);
        m_pill = new UI::PillMenu(QString(), palette.primary, QStringLiteral("Microphone"), [this](QMenu& menu) {
            const Platform::SoundDevice* current = currentDevice();
            deviceItems(menu, m_service.devices().inputs, current ? std::optional(current->uid) : std::nullopt,
                        [this](const QString& uid) {
                            if (const std::optional<SoundDevice> device = listed(m_service.devices().inputs, uid))
                                m_service.selectInputDevice(*device);
                        });
        });
        m_pill->setObjectName(QStringLiteral("microphonePicker"));
        deviceLine->addWidget(m_pill, 1);
        m_name = UI::PanelStyle::label(QString(), 12, palette.primary);
        m_name->setObjectName(QStringLiteral("microphoneName"));
        deviceLine->addWidget(m_name);
        m_nameSpacer = new QWidget;
        m_nameSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        deviceLine->addWidget(m_nameSpacer, 1);
        column->addLayout(deviceLine);

        auto* levelLine = new QHBoxLayout;
        levelLine->setSpacing(8);
        m_slider = new UI::PanelLevelSlider(QStringLiteral("Microphone level"));
        m_slider->setObjectName(QStringLiteral("microphoneSlider"));
        connect(m_slider, &UI::PanelLevelSlider::levelEdited, this, [this](double level) {
            if (const std::optional<SoundDevice> device = current())
                m_service.setInputVolume(float(level), *device);
        });
        levelLine->addWidget(m_slider, 1);
        m_percent = UI::PanelStyle::label(QString(), 10, palette.primary, QFont::Medium);
        m_percent->setObjectName(QStringLiteral("microphonePercent"));
        m_percent->setFixedWidth(30);
        m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        levelLine->addWidget(m_percent);
        m_noLevel = UI::PanelStyle::label(QStringLiteral("No input level control"), 10, palette.tertiary);
        m_noLevel->setObjectName(QStringLiteral("noInputLevel"));
        levelLine->addWidget(m_noLevel, 1);
        m_mute = new SymbolButton(11, QSize(16, 16));
        m_mute->setObjectName(QStringLiteral("microphoneMute"));
        connect(m_mute, &QToolButton::clicked, this, [this] {
            if (const std::optional<SoundDevice> device = current())
                m_service.toggleInputMute(*device);
        });
        levelLine->addWidget(m_mute);
        column->addLayout(levelLine);

        m_rate = UI::PanelStyle::label(QString(), 9, palette.tertiary);
        m_rate->setObjectName(QStringLiteral("microphoneRate"));
        column->addWidget(m_rate);
    }

    void refresh()
    {
        const std::optional<SoundDevice> device = current();
        setVisible(device.has_value());
        if (!device)
            return;
        const UI::PanelColours palette = colours(this);
        const bool muted = device->isMuted.value_or(false);
        m_symbol->setPixmap(UI::Symbols::tinted(muted ? QStringLiteral("mic.slash") : QStringLiteral("mic"),
                                                muted ? UI::PanelStyle::orange() : palette.secondary, 13,
                                                devicePixelRatioF()));
        const bool choice = m_service.devices().inputs.size() >= 2;
        m_pill->setVisible(choice);
        m_pill->setTitle(device->name);
        m_name->setVisible(!choice);
        m_nameSpacer->setVisible(!choice);
        m_name->setText(device->name);

        m_slider->setVisible(device->level.has_value());
        m_percent->setVisible(device->level.has_value());
        m_noLevel->setVisible(!device->level.has_value());
        if (device->level) {
            m_slider->setLevel(*device->level);
            m_percent->setText(Base::WholePercent::text(*device->level));
        }
        m_mute->setVisible(device->isMuted.has_value());
        const QString muteText = muted ? QStringLiteral("Unmute the microphone") : QStringLiteral("Mute the microphone");
        m_mute->showSymbol(muted ? QStringLiteral("mic.slash.fill") : QStringLiteral("mic.fill"),
                     muted ? UI::PanelStyle::orange() : palette.secondary, muteText);
        m_rate->setVisible(device->sampleRate.has_value());
        if (device->sampleRate)
            m_rate->setText(MixerSectionModel::rateLabel(*device->sampleRate));
    }

private:
    std::optional<SoundDevice> current() const
    {
        return MixerSectionModel::currentInput(m_service.devices().inputs, m_service.devices().defaultInput);
    }
    const SoundDevice* currentDevice() const
    {
        for (const SoundDevice& device : m_service.devices().inputs)
            if (device.uid == m_service.devices().defaultInput)
                return &device;
        return nullptr;
    }

    VolumeMixerService& m_service;
    QLabel* m_symbol;
    UI::PillMenu* m_pill;
    QLabel* m_name;
    QWidget* m_nameSpacer;
    UI::PanelLevelSlider* m_slider;
    QLabel* m_percent;
    QLabel* m_noLevel;
    SymbolButton* m_mute;
    QLabel* m_rate;
};

// A green dot beside a playing app's name.
class PlayingDot : public QWidget {
public:
    PlayingDot()
    {
        setFixedSize(6, 6);
        setAccessibleName(QStringLiteral("Playing"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UI::PanelStyle::green());
        painter.drawEllipse(rect());
    }
};

// The app's icon, or a faint rounded square while it has none.
class AppIconView : public QWidget {
public:
    explicit AppIconView(QIcon icon)
        : m_icon(std::move(icon))
    {
        setFixedSize(20, 20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!m_icon.isNull()) {
            m_icon.paint(&painter, rect());
            return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours(this).quaternary);
        painter.drawRoundedRect(QRectF(rect()), 5, 5);
    }

private:
    QIcon m_icon;
};

class AppBlock : public QWidget {
public:
    AppBlock(VolumeMixerService& service, const VolumeMixerService::App& app, const QIcon& icon)
        : m_service(service)
        , m_key(app.key)
        , m_name(app.name)
    {
        setObjectName(QStringLiteral("appBlock"));
        setAccessibleName(app.name);
        const UI::PanelColours palette = colours(this);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);

        auto* header = new QHBoxLayout;
        header->setSpacing(8);
        header->addWidget(new AppIconView(icon));
        auto* nameLine = new QHBoxLayout;
        nameLine->setSpacing(5);
        auto* name = new UI::ElidedLabel(app.name);
        QFont font = name->font();
        font.setPixelSize(12);
        name->setFont(font);
        nameLine->addWidget(name, 0);
        m_playing = new PlayingDot;
        nameLine->addWidget(m_playing);
        header->addLayout(nameLine);
        header->addStretch(1);
        m_reset = new SymbolButton(10, QSize(16, 16));
        m_reset->setObjectName(QStringLiteral("reset"));
        m_reset->showSymbol(QStringLiteral("arrow.counterclockwise"), palette.secondary,
                      QStringLiteral("Reset ") + app.name + QStringLiteral(" to 100%"));
        connect(m_reset, &QToolButton::clicked, this, [this] { m_service.resetVolume(m_key); });
        header->addWidget(m_reset);
        m_percent = UI::PanelStyle::label(QString(), 10, palette.primary, QFont::Medium);
        m_percent->setObjectName(QStringLiteral("percent"));
        m_percent->setFixedWidth(34);
        m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        header->addWidget(m_percent);
        m_mute = new SymbolButton(11, QSize(18, 16));
        m_mute->setObjectName(QStringLiteral("mute"));
        connect(m_mute, &QToolButton::clicked, this, [this] { m_service.toggleMute(m_key); });
        header->addWidget(m_mute);
        column->addLayout(header);

        auto* second = new QHBoxLayout;
        second->setContentsMargins(28, 0, 0, 0);
        second->setSpacing(8);
        m_slider = new UI::PanelLevelSlider(app.name + QStringLiteral(" volume"));
        m_slider->setObjectName(QStringLiteral("appSlider"));
        connect(m_slider, &UI::PanelLevelSlider::levelEdited, this,
                [this](double level) { m_service.setVolume(float(level), m_key); });
        second->addWidget(m_slider, 1);
        m_output = new UI::PillMenu(QString(), palette.primary, QStringLiteral("Where ") + app.name + QStringLiteral(" plays"),
                                    [this](QMenu& menu) { outputItems(menu); });
        m_output->setObjectName(QStringLiteral("appOutput"));
        m_output->setFixedWidth(118);
        second->addWidget(m_output);
        m_ownAudio = UI::PanelStyle::label(QStringLiteral("This app manages its own audio"), 10, palette.secondary);
        m_ownAudio->setObjectName(QStringLiteral("ownAudio"));
        second->addWidget(m_ownAudio, 1);
        column->addLayout(second);
    }

    const QString& key() const { return m_key; }
    const QString& name() const { return m_name; }

    void refresh()
    {
        const UI::PanelColours palette = colours(this);
        const MixerRowState state = m_service.rowState(m_key);
        using Level = MixerRowState::Level;
        const bool unmanaged = state.level == Level::unmanaged;
        m_playing->setVisible(state.isPlaying);
        m_reset->setVisible(state.showsReset());
        m_percent->setVisible(!unmanaged);
        m_mute->setVisible(!unmanaged);
        m_slider->setVisible(!unmanaged);
        m_ownAudio->setVisible(unmanaged);
        m_ownAudio->setToolTip(state.message);
        m_percent->setText(state.percentText());
        UI::PanelStyle::setColour(m_percent, state.level == Level::muted     ? palette.secondary
                                             : state.level == Level::boosted ? UI::PanelStyle::orange()
                                                                             : palette.primary);
        const bool muted = state.level == Level::muted;
        m_mute->showSymbol(muted ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.wave.2.fill"),
                     muted ? UI::PanelStyle::orange() : palette.secondary,
                     (muted ? QStringLiteral("Unmute ") : QStringLiteral("Mute ")) + m_name);
        m_slider->setCeiling(MixerSectionModel::sliderMaximum(m_service.allowsBoost()));
        m_slider->setLevel(m_service.volume(m_key));

        // Where it plays, as the server says: pinned here, or moved by another mixer.
        const std::optional<SoundDevice> playing = m_service.playingDevice(m_key);
        m_output->setVisible(!unmanaged && m_service.devices().outputs.size() >= 2);
        m_output->setTitle(MixerSectionModel::appOutputTitle(playing));
        m_output->setTint(playing ? UI::PanelStyle::orange() : palette.primary);
        m_output->setToolTip(MixerSectionModel::appOutputHelp(m_name, playing));
    }

    UI::PanelLevelSlider* slider() const { return m_slider; }

private:
    void outputItems(QMenu& menu)
    {
        const std::optional<SoundDevice> playing = m_service.playingDevice(m_key);
        QAction* follow = menu.addAction(MixerSectionModel::appOutputTitle(std::nullopt));
        follow->setCheckable(true);
        follow->setChecked(!playing);
        connect(follow, &QAction::triggered, this, [this] { m_service.setOutputDevice(std::nullopt, m_key); });
        menu.addSeparator();
        deviceItems(menu, m_service.devices().outputs, playing ? std::optional(playing->uid) : std::nullopt,
                    [this](const QString& uid) {
                        if (listed(m_service.devices().outputs, uid))
                            m_service.setOutputDevice(uid, m_key);
                    });
    }

    VolumeMixerService& m_service;
    QString m_key;
    QString m_name;
    PlayingDot* m_playing;
    SymbolButton* m_reset;
    QLabel* m_percent;
    SymbolButton* m_mute;
    UI::PanelLevelSlider* m_slider;
    UI::PillMenu* m_output;
    QLabel* m_ownAudio;
};

} // namespace mixerSection

using namespace mixerSection;

VolumeMixerSection::VolumeMixerSection(VolumeMixerService& service, Platform::AudioOutputDevices& outputs, AppIcon icon,
                                       QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_outputs(outputs)
    , m_icon(std::move(icon))
    , m_sound(std::make_unique<Shell::PanelSoundModel>(outputs))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("volumeMixerSection"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
    const UI::PanelColours palette = colours(this);

    m_outputCard = new OutputCard(service);
    m_layout->addWidget(m_outputCard);
    m_inputCard = new InputCard(service);
    m_layout->addWidget(m_inputCard);

    auto* apps = new QWidget;
    m_appsLayout = new QVBoxLayout(apps);
    m_appsLayout->setContentsMargins(0, 0, 0, 0);
    m_appsLayout->setSpacing(8);
    m_noApps = UI::PanelStyle::label(MixerSectionModel::noAppsText(service.serverAnswers()), 12, palette.secondary);
    m_noApps->setObjectName(QStringLiteral("noApps"));
    m_noApps->setWordWrap(true);
    m_appsLayout->addWidget(m_noApps);
    m_appsCard = new UI::PanelCard(apps);
    m_appsCard->setObjectName(QStringLiteral("appsCard"));
    m_layout->addWidget(m_appsCard);

    QLabel* note = UI::PanelStyle::label(
        QStringLiteral("An app that manages its own audio plays through a path Tessary cannot hold, so its level is set in the app itself."),
        10, palette.tertiary);
    note->setWordWrap(true);
    m_noteCard = new UI::PanelCard(note);
    m_noteCard->setObjectName(QStringLiteral("ownAudioNote"));
    m_layout->addWidget(m_noteCard);

    m_error = new UI::PanelWarningLine(11);
    m_errorCard = new UI::PanelCard(m_error);
    m_errorCard->setObjectName(QStringLiteral("errorCard"));
    m_layout->addWidget(m_errorCard);
    m_layout->addStretch(1);

    connect(m_sound.get(), &Shell::PanelSoundModel::deviceChanged, this, &VolumeMixerSection::showSound);
    connect(m_sound.get(), &Shell::PanelSoundModel::levelChanged, this, &VolumeMixerSection::showSound);
    connect(&service, &VolumeMixerService::devicesChanged, this, &VolumeMixerSection::showDevices);
    connect(&service, &VolumeMixerService::lastErrorChanged, this, &VolumeMixerSection::showDevices);
    connect(&service, &VolumeMixerService::appsChanged, this, &VolumeMixerSection::showApps);
    connect(&service, &VolumeMixerService::serverAnswersChanged, this, &VolumeMixerSection::showApps);
    connect(&service, &VolumeMixerService::volumesChanged, this, &VolumeMixerSection::showApps);
    connect(&service, &VolumeMixerService::outputsChanged, this, &VolumeMixerSection::showApps);
    showSound();
    showDevices();
}

VolumeMixerSection::~VolumeMixerSection() = default;

QIcon VolumeMixerSection::iconOf(const QString& desktopId, const QString& iconName, const AppIcon& fromEntry)
{
    if (fromEntry && !desktopId.isEmpty()) {
        if (const QIcon icon = fromEntry(desktopId); !icon.isNull())
            return icon;
    }
    if (AppDesktopEntry::isPlainName(iconName))
        if (const QIcon named = UI::Symbols::themeIcon(iconName); !named.isNull())
            return named;
    // Neither an entry nor an icon of its own: the theme's sound file, as
    // the desktop's mixers show such a program.
    if (const QIcon generic = UI::Symbols::themeIcon(QStringLiteral("audio-x-generic")); !generic.isNull())
        return generic;
    return UI::Symbols::icon(QStringLiteral("music.note"));
}

void VolumeMixerSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_soundWatch)
        m_soundWatch = m_sound->follow();
}

void VolumeMixerSection::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_soundWatch.reset();
}

void VolumeMixerSection::showSound()
{
    const bool shows = m_sound->device().has_value();
    if (!shows) {
        delete m_soundSlider;
        m_soundSlider = nullptr;
        return;
    }
    const auto symbol = [](float level) {
        return level < 0.01f ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.wave.2.fill");
    };
    if (!m_soundSlider) {
        m_soundSlider = new UI::SliderModule(QStringLiteral("Sound"), symbol(m_sound->level()), std::nullopt);
        m_soundSlider->setObjectName(QStringLiteral("soundSlider"));
        connect(m_soundSlider->slider(), &UI::ControlCentreSlider::valueEdited, this, [this](double value) {
            m_sound->setLevel(float(value));
            if (const std::optional<quint32> device = m_sound->device())
                m_outputs.setVolume(float(value), *device);
        });
        m_sound->holdWith(m_soundSlider->slider());
        m_layout->insertWidget(0, m_soundSlider);
        m_soundSlider->show();
    }
    m_soundSlider->slider()->setSymbol(symbol(m_sound->level()));
    m_soundSlider->slider()->setValue(m_sound->level());
}

void VolumeMixerSection::showDevices()
{
    m_outputCard->refresh();
    m_inputCard->refresh();
    m_error->setSentence(m_service.lastError());
    m_errorCard->setVisible(m_service.lastError().has_value());
    showApps();
}

void VolumeMixerSection::showApps()
{
    const QList<VolumeMixerService::App>& apps = m_service.apps();
    bool same = apps.size() == m_blocks.size();
    for (qsizetype i = 0; same && i < apps.size(); ++i)
        same = apps[i].key == m_blocks[i]->key() && apps[i].name == m_blocks[i]->name();
    if (!same) {
        // Later: a block's own button may be what brought this change.
        for (AppBlock* block : std::as_const(m_blocks)) {
            block->hide();
            block->deleteLater();
        }
        m_blocks.clear();
        for (const VolumeMixerService::App& app : apps) {
            auto* block = new AppBlock(m_service, app, iconOf(app.desktopId, app.iconName, m_icon));
            m_appsLayout->addWidget(block);
            block->show();
            m_blocks.append(block);
        }
    }
    m_noApps->setText(MixerSectionModel::noAppsText(m_service.serverAnswers()));
    m_noApps->setVisible(apps.isEmpty());
    QList<MixerRowState> states;
    for (AppBlock* block : m_blocks) {
        block->refresh();
        states.append(m_service.rowState(block->key()));
    }
    m_noteCard->setVisible(MixerSectionModel::showsOwnAudioNote(states));
}

} // namespace Features::Sound
