#include "Features/Automation/Rules/AutomationRuleFile.h"

#include "Base/Text/JsonNumber.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <climits>

namespace Features::Automation {

namespace {

QString automationFileUuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QJsonArray automationFileIntegers(const QList<int>& values)
{
    QJsonArray array;
    for (int value : values)
        array.append(value);
    return array;
}

QJsonObject automationFileCase(const QString& name, const QJsonObject& payload)
{
    return QJsonObject{{name, payload}};
}

// Reads a payload object's values; the first failure is kept and every read
// after it gives a default, so a case is read in one straight run.
class AutomationFilePayload {
public:
    explicit AutomationFilePayload(QJsonObject object, QString caseName)
        : m_object(std::move(object))
        , m_case(std::move(caseName))
    {
    }

    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    QString text(const char* key)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isString())
            fail(key, "is not text");
        return value.toString();
    }
    bool boolean(const char* key)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isBool())
            fail(key, "is not true or false");
        return value.toBool();
    }
    int integer(const char* key) { return integerFrom(m_object.value(QLatin1String(key)), key); }
    std::optional<int> optionalInteger(const char* key)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        return integerFrom(value, key);
    }
    QList<int> integers(const char* key)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isArray()) {
            fail(key, "is not a list");
            return {};
        }
        QList<int> values;
        for (const QJsonValue element : value.toArray())
            values.append(integerFrom(element, key));
        return values;
    }
    QUuid uuid(const char* key)
    {
        const QString raw = text(key);
        const QUuid id = QUuid::fromString(raw);
        if (!failed() && (raw.size() != 36 || id.isNull()))
            fail(key, "is not an id");
        return id;
    }

private:
    int integerFrom(const QJsonValue& value, const char* key)
    {
        const std::optional<int64_t> whole = Base::JsonNumber::whole(value, INT_MIN, INT_MAX);
        if (!whole) {
            fail(key, "is not a whole number in range");
            return 0;
        }
        return int(*whole);
    }
    void fail(const char* key, const char* why)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("In \u201C%1\u201D, \u201C%2\u201D %3.").arg(m_case, QLatin1String(key), QLatin1String(why));
    }

    QJsonObject m_object;
    QString m_case;
    QString m_error;
};

// The one case key of a case object and its payload object.
template <typename Kind, typename FromRaw>
Base::Result<std::pair<Kind, QJsonObject>> automationFileCaseOf(const QJsonValue& value, FromRaw fromRaw)
{
    if (!value.isObject())
        return Base::failure(QStringLiteral("A case is not an object."));
    const QJsonObject object = value.toObject();
    std::optional<Kind> found;
    QString key;
    int count = 0;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (const std::optional<Kind> kind = fromRaw(it.key())) {
            found = kind;
            key = it.key();
            ++count;
        }
    }
    if (count != 1)
        return Base::failure(AutomationRuleFile::invalidKeysSentence());
    const QJsonValue payload = object.value(key);
    if (!payload.isObject())
        return Base::failure(QStringLiteral("The payload of \u201C%1\u201D is not an object.").arg(key));
    return std::pair<Kind, QJsonObject>{*found, payload.toObject()};
}

template <typename Value>
Base::Result<Value> automationFileChecked(const AutomationFilePayload& payload, Value value)
{
    if (payload.failed())
        return Base::failure(payload.error());
    return value;
}

template <typename Value, typename Read>
Base::Result<QList<Value>> automationFileList(const QJsonValue& value, const char* key, Read read)
{
    if (!value.isArray())
        return Base::failure(QStringLiteral("\u201C%1\u201D is not a list.").arg(QLatin1String(key)));
    QList<Value> values;
    for (const QJsonValue element : value.toArray()) {
        Base::Result<Value> one = read(element);
        if (!one)
            return Base::failure(one.error());
        values.append(std::move(one).value());
    }
    return values;
}

} // namespace

QJsonObject AutomationRuleFile::toJson(const AutomationTrigger& trigger)
{
    using T = AutomationTrigger;
    const QString name = T::rawValue(trigger.kind());
    QJsonObject payload = std::visit(
        [](const auto& c) -> QJsonObject {
            using Case = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<Case, T::AppLaunched> || std::is_same_v<Case, T::AppQuit>)
                return {{QStringLiteral("bundleID"), c.desktopID}, {QStringLiteral("name"), c.name}};
            else if constexpr (std::is_same_v<Case, T::WifiJoined> || std::is_same_v<Case, T::WifiLeft>)
                return {{QStringLiteral("network"), c.network}};
            else if constexpr (std::is_same_v<Case, T::BatteryBelow>)
                return {{QStringLiteral("percent"), c.percent}};
            else if constexpr (std::is_same_v<Case, T::DisplayConnected> || std::is_same_v<Case, T::DisplayDisconnected>)
                return {{QStringLiteral("name"), c.name}};
            else if constexpr (std::is_same_v<Case, T::PortOpened>)
                return c.port ? QJsonObject{{QStringLiteral("port"), *c.port}} : QJsonObject{};
            else if constexpr (std::is_same_v<Case, T::Time>)
                return {{QStringLiteral("hour"), c.hour},
                        {QStringLiteral("minute"), c.minute},
                        {QStringLiteral("weekdays"), automationFileIntegers(c.weekdays)}};
            else if constexpr (std::is_same_v<Case, T::Keyword>)
                return {{QStringLiteral("word"), c.word}};
            else
                return {};
        },
        trigger.value);
    return automationFileCase(name, payload);
}

QJsonObject AutomationRuleFile::toJson(const AutomationCondition& condition)
{
    using C = AutomationCondition;
    const QString name = C::rawValue(condition.kind());
    QJsonObject payload = std::visit(
        [](const auto& c) -> QJsonObject {
            using Case = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<Case, C::OnBattery>)
                return {{QStringLiteral("_0"), c.onBattery}};
            else if constexpr (std::is_same_v<Case, C::WifiIs>)
                return {{QStringLiteral("network"), c.network}, {QStringLiteral("matches"), c.matches}};
            else if constexpr (std::is_same_v<Case, C::AppRunning>)
                return {{QStringLiteral("bundleID"), c.desktopID},
                        {QStringLiteral("name"), c.name},
                        {QStringLiteral("running"), c.running}};
            else if constexpr (std::is_same_v<Case, C::TimeBetween>)
                return {{QStringLiteral("start"), c.start}, {QStringLiteral("end"), c.end}};
            else if constexpr (std::is_same_v<Case, C::Weekdays>)
                return {{QStringLiteral("_0"), automationFileIntegers(c.days)}};
            else
                return {{QStringLiteral("name"), c.name}, {QStringLiteral("connected"), c.connected}};
        },
        condition.value);
    return automationFileCase(name, payload);
}

QJsonObject AutomationRuleFile::toJson(const AutomationAction& action)
{
    using A = AutomationAction;
    const QString name = A::rawValue(action.kind());
    QJsonObject payload = std::visit(
        [](const auto& c) -> QJsonObject {
            using Case = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<Case, A::SetOutputVolume> || std::is_same_v<Case, A::SetBrightness>)
                return {{QStringLiteral("percent"), c.percent}};
            else if constexpr (std::is_same_v<Case, A::SetAppVolume>)
                return {{QStringLiteral("bundleID"), c.desktopID},
                        {QStringLiteral("name"), c.name},
                        {QStringLiteral("percent"), c.percent}};
            else if constexpr (std::is_same_v<Case, A::SetOutputDevice>)
                return {{QStringLiteral("uid"), c.uid}, {QStringLiteral("name"), c.name}};
            else if constexpr (std::is_same_v<Case, A::MuteMicrophone>)
                return {{QStringLiteral("_0"), c.mute}};
            else if constexpr (std::is_same_v<Case, A::ConnectVPN> || std::is_same_v<Case, A::DisconnectVPN>)
                return {{QStringLiteral("id"), c.id}, {QStringLiteral("name"), c.name}};
            else if constexpr (std::is_same_v<Case, A::KeepAwake>)
                return c.minutes ? QJsonObject{{QStringLiteral("minutes"), *c.minutes}} : QJsonObject{};
            else if constexpr (std::is_same_v<Case, A::DarkMode>)
                return {{QStringLiteral("_0"), c.dark}};
            else if constexpr (std::is_same_v<Case, A::ApplyLayout>)
                return {{QStringLiteral("id"), automationFileUuidText(c.id)}, {QStringLiteral("name"), c.name}};
            else if constexpr (std::is_same_v<Case, A::OpenApp>)
                return {{QStringLiteral("bundleID"), c.desktopID}, {QStringLiteral("name"), c.name}};
            else if constexpr (std::is_same_v<Case, A::RunScript>)
                return {{QStringLiteral("file"), c.file}, {QStringLiteral("arguments"), c.arguments}};
            else if constexpr (std::is_same_v<Case, A::Notify>)
                return {{QStringLiteral("title"), c.title}, {QStringLiteral("body"), c.body}};
            else if constexpr (std::is_same_v<Case, A::MenuBarIcons>)
                return {{QStringLiteral("show"), c.show}};
            else if constexpr (std::is_same_v<Case, A::Wait>)
                return {{QStringLiteral("seconds"), c.seconds}};
            else if constexpr (std::is_same_v<Case, A::RunScriptForResult>)
                return {{QStringLiteral("file"), c.file}};
            else
                return {};
        },
        action.value);
    return automationFileCase(name, payload);
}

QJsonObject AutomationRuleFile::toJson(const AutomationRule& rule)
{
    QJsonArray conditions;
    for (const AutomationCondition& condition : rule.conditions)
        conditions.append(toJson(condition));
    QJsonArray actions;
    for (const AutomationAction& action : rule.actions)
        actions.append(toJson(action));
    QJsonArray otherwise;
    for (const AutomationAction& action : rule.otherwiseActions)
        otherwise.append(toJson(action));
    return {
        {QStringLiteral("id"), automationFileUuidText(rule.id)},
        {QStringLiteral("name"), rule.name},
        {QStringLiteral("isEnabled"), rule.isEnabled},
        {QStringLiteral("trigger"), toJson(rule.trigger)},
        {QStringLiteral("conditions"), conditions},
        {QStringLiteral("actions"), actions},
        {QStringLiteral("otherwiseActions"), otherwise},
    };
}

Base::Result<AutomationTrigger> AutomationRuleFile::trigger(const QJsonValue& value)
{
    using T = AutomationTrigger;
    auto found = automationFileCaseOf<T::Kind>(value, &T::kindFromRawValue);
    if (!found)
        return Base::failure(found.error());
    const auto [kind, object] = std::move(found).value();
    AutomationFilePayload p(object, T::rawValue(kind));
    switch (kind) {
    case T::Kind::appLaunched: {
        T::AppLaunched c{p.text("bundleID"), p.text("name")};
        return automationFileChecked<T>(p, c);
    }
    case T::Kind::appQuit: {
        T::AppQuit c{p.text("bundleID"), p.text("name")};
        return automationFileChecked<T>(p, c);
    }
    case T::Kind::wifiJoined: return automationFileChecked<T>(p, T::WifiJoined{p.text("network")});
    case T::Kind::wifiLeft: return automationFileChecked<T>(p, T::WifiLeft{p.text("network")});
    case T::Kind::batteryBelow: return automationFileChecked<T>(p, T::BatteryBelow{p.integer("percent")});
    case T::Kind::powerConnected: return T(T::PowerConnected{});
    case T::Kind::powerDisconnected: return T(T::PowerDisconnected{});
    case T::Kind::displayConnected: return automationFileChecked<T>(p, T::DisplayConnected{p.text("name")});
    case T::Kind::displayDisconnected: return automationFileChecked<T>(p, T::DisplayDisconnected{p.text("name")});
    case T::Kind::portOpened: return automationFileChecked<T>(p, T::PortOpened{p.optionalInteger("port")});
    case T::Kind::time: {
        const int hour = p.integer("hour");
        const int minute = p.integer("minute");
        return automationFileChecked<T>(p, T::Time{hour, minute, p.integers("weekdays")});
    }
    case T::Kind::wake: return T(T::Wake{});
    case T::Kind::manual: return T(T::Manual{});
    case T::Kind::keyword: return automationFileChecked<T>(p, T::Keyword{p.text("word")});
    }
    return Base::failure(invalidKeysSentence());
}

Base::Result<AutomationCondition> AutomationRuleFile::condition(const QJsonValue& value)
{
    using C = AutomationCondition;
    auto found = automationFileCaseOf<C::Kind>(value, &C::kindFromRawValue);
    if (!found)
        return Base::failure(found.error());
    const auto [kind, object] = std::move(found).value();
    AutomationFilePayload p(object, C::rawValue(kind));
    switch (kind) {
    case C::Kind::onBattery: return automationFileChecked<C>(p, C::OnBattery{p.boolean("_0")});
    case C::Kind::wifiIs: {
        QString network = p.text("network");
        return automationFileChecked<C>(p, C::WifiIs{network, p.boolean("matches")});
    }
    case C::Kind::appRunning: {
        QString desktopID = p.text("bundleID");
        QString name = p.text("name");
        return automationFileChecked<C>(p, C::AppRunning{desktopID, name, p.boolean("running")});
    }
    case C::Kind::timeBetween: {
        const int start = p.integer("start");
        return automationFileChecked<C>(p, C::TimeBetween{start, p.integer("end")});
    }
    case C::Kind::weekdays: return automationFileChecked<C>(p, C::Weekdays{p.integers("_0")});
    case C::Kind::displayConnected: {
        QString name = p.text("name");
        return automationFileChecked<C>(p, C::DisplayConnected{name, p.boolean("connected")});
    }
    }
    return Base::failure(invalidKeysSentence());
}

Base::Result<AutomationAction> AutomationRuleFile::action(const QJsonValue& value)
{
    using A = AutomationAction;
    auto found = automationFileCaseOf<A::Kind>(value, &A::kindFromRawValue);
    if (!found)
        return Base::failure(found.error());
    const auto [kind, object] = std::move(found).value();
    AutomationFilePayload p(object, A::rawValue(kind));
    // Values are read into locals first: the order of reads is the order of
    // the keys, so the first failure named is the first key.
    switch (kind) {
    case A::Kind::setOutputVolume: return automationFileChecked<A>(p, A::SetOutputVolume{p.integer("percent")});
    case A::Kind::setAppVolume: {
        QString desktopID = p.text("bundleID");
        QString name = p.text("name");
        return automationFileChecked<A>(p, A::SetAppVolume{desktopID, name, p.integer("percent")});
    }
    case A::Kind::setOutputDevice: {
        QString uid = p.text("uid");
        return automationFileChecked<A>(p, A::SetOutputDevice{uid, p.text("name")});
    }
    case A::Kind::muteMicrophone: return automationFileChecked<A>(p, A::MuteMicrophone{p.boolean("_0")});
    case A::Kind::connectVPN: {
        QString id = p.text("id");
        return automationFileChecked<A>(p, A::ConnectVPN{id, p.text("name")});
    }
    case A::Kind::disconnectVPN: {
        QString id = p.text("id");
        return automationFileChecked<A>(p, A::DisconnectVPN{id, p.text("name")});
    }
    case A::Kind::keepAwake: return automationFileChecked<A>(p, A::KeepAwake{p.optionalInteger("minutes")});
    case A::Kind::allowSleep: return A(A::AllowSleep{});
    case A::Kind::setBrightness: return automationFileChecked<A>(p, A::SetBrightness{p.integer("percent")});
    case A::Kind::darkMode: return automationFileChecked<A>(p, A::DarkMode{p.boolean("_0")});
    case A::Kind::applyLayout: {
        QUuid id = p.uuid("id");
        return automationFileChecked<A>(p, A::ApplyLayout{id, p.text("name")});
    }
    case A::Kind::openApp: {
        QString desktopID = p.text("bundleID");
        return automationFileChecked<A>(p, A::OpenApp{desktopID, p.text("name")});
    }
    case A::Kind::runScript: {
        QString file = p.text("file");
        return automationFileChecked<A>(p, A::RunScript{file, p.text("arguments")});
    }
    case A::Kind::notify: {
        QString title = p.text("title");
        return automationFileChecked<A>(p, A::Notify{title, p.text("body")});
    }
    case A::Kind::menuBarIcons: return automationFileChecked<A>(p, A::MenuBarIcons{p.boolean("show")});
    case A::Kind::wait: return automationFileChecked<A>(p, A::Wait{p.integer("seconds")});
    case A::Kind::runScriptForResult: return automationFileChecked<A>(p, A::RunScriptForResult{p.text("file")});
    case A::Kind::copyResult: return A(A::CopyResult{});
    case A::Kind::showResultLarge: return A(A::ShowResultLarge{});
    case A::Kind::showResultHUD: return A(A::ShowResultHUD{});
    case A::Kind::openResultLink: return A(A::OpenResultLink{});
    case A::Kind::pasteResult: return A(A::PasteResult{});
    }
    return Base::failure(invalidKeysSentence());
}

Base::Result<AutomationRule> AutomationRuleFile::rule(const QJsonValue& value)
{
    if (!value.isObject())
        return Base::failure(QStringLiteral("A rule is not an object."));
    const QJsonObject object = value.toObject();
    AutomationRule rule;
    const QJsonValue id = object.value(QStringLiteral("id"));
    rule.id = QUuid::fromString(id.toString());
    if (!id.isString() || id.toString().size() != 36 || rule.id.isNull())
        return Base::failure(QStringLiteral("A rule has no id."));
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (!name.isString())
        return Base::failure(QStringLiteral("A rule has no name."));
    rule.name = name.toString();
    const QJsonValue enabled = object.value(QStringLiteral("isEnabled"));
    if (!enabled.isBool())
        return Base::failure(QStringLiteral("A rule does not say whether it is on."));
    rule.isEnabled = enabled.toBool();
    Base::Result<AutomationTrigger> trigger = AutomationRuleFile::trigger(object.value(QStringLiteral("trigger")));
    if (!trigger)
        return Base::failure(trigger.error());
    rule.trigger = std::move(trigger).value();
    auto conditions = automationFileList<AutomationCondition>(object.value(QStringLiteral("conditions")), "conditions",
                                                              &AutomationRuleFile::condition);
    if (!conditions)
        return Base::failure(conditions.error());
    rule.conditions = std::move(conditions).value();
    auto actions = automationFileList<AutomationAction>(object.value(QStringLiteral("actions")), "actions",
                                                        &AutomationRuleFile::action);
    if (!actions)
        return Base::failure(actions.error());
    rule.actions = std::move(actions).value();
    const QJsonValue otherwise = object.value(QStringLiteral("otherwiseActions"));
    if (!otherwise.isUndefined() && !otherwise.isNull()) {
        auto otherwiseActions = automationFileList<AutomationAction>(otherwise, "otherwiseActions", &AutomationRuleFile::action);
        if (!otherwiseActions)
            return Base::failure(otherwiseActions.error());
        rule.otherwiseActions = std::move(otherwiseActions).value();
    }
    return rule;
}

QByteArray AutomationRuleFile::encode(const QList<AutomationRule>& rules)
{
    QJsonArray array;
    for (const AutomationRule& rule : rules)
        array.append(toJson(rule));
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

Base::Result<QList<AutomationRule>> AutomationRuleFile::decode(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Base::failure(QStringLiteral("The text is not JSON: %1 at byte %2.").arg(error.errorString()).arg(error.offset));
    if (!document.isArray())
        return Base::failure(QStringLiteral("The text does not hold a list of rules."));
    QList<AutomationRule> rules;
    const QJsonArray array = document.array();
    rules.reserve(array.size());
    for (qsizetype index = 0; index < array.size(); ++index) {
        Base::Result<AutomationRule> rule = AutomationRuleFile::rule(array.at(index));
        if (!rule)
            return Base::failure(QStringLiteral("Rule %1: %2").arg(index + 1).arg(rule.error()));
        rules.append(std::move(rule).value());
    }
    return rules;
}

} // namespace Features::Automation
