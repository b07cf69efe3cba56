#pragma once

#include "Features/Automation/Rules/AutomationKindedVariant.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <span>
#include <variant>

namespace Features::Automation {

// The cases of a step, in the order of their kinds.
struct AutomationActionCases {
    struct SetOutputVolume {
        int percent = 0;
        bool operator==(const SetOutputVolume&) const = default;
    };
    struct SetAppVolume {
        QString desktopID;
        QString name;
        int percent = 0;
        bool operator==(const SetAppVolume&) const = default;
    };
    struct SetOutputDevice {
        QString uid;
        QString name;
        bool operator==(const SetOutputDevice&) const = default;
    };
    struct MuteMicrophone {
        bool mute = true;
        bool operator==(const MuteMicrophone&) const = default;
    };
    struct ConnectVPN {
        QString id;
        QString name;
        bool operator==(const ConnectVPN&) const = default;
    };
    struct DisconnectVPN {
        QString id;
        QString name;
        bool operator==(const DisconnectVPN&) const = default;
    };
    // No minutes: until switched off.
    struct KeepAwake {
        std::optional<int> minutes;
        bool operator==(const KeepAwake&) const = default;
    };
    struct AllowSleep {
        bool operator==(const AllowSleep&) const = default;
    };
    struct SetBrightness {
        int percent = 0;
        bool operator==(const SetBrightness&) const = default;
    };
    struct DarkMode {
        bool dark = true;
        bool operator==(const DarkMode&) const = default;
    };
    struct ApplyLayout {
        QUuid id;
        QString name;
        bool operator==(const ApplyLayout&) const = default;
    };
    struct OpenApp {
        QString desktopID;
        QString name;
        bool operator==(const OpenApp&) const = default;
    };
    // A file name among the scripts, and its arguments as typed.
    struct RunScript {
        QString file;
        QString arguments;
        bool operator==(const RunScript&) const = default;
    };
    struct Notify {
        QString title;
        QString body;
        bool operator==(const Notify&) const = default;
    };
    struct MenuBarIcons {
        bool show = true;
        bool operator==(const MenuBarIcons&) const = default;
    };
    struct Wait {
        int seconds = 0;
        bool operator==(const Wait&) const = default;
    };
    struct RunScriptForResult {
        QString file;
        bool operator==(const RunScriptForResult&) const = default;
    };
    struct CopyResult {
        bool operator==(const CopyResult&) const = default;
    };
    struct ShowResultLarge {
        bool operator==(const ShowResultLarge&) const = default;
    };
    struct ShowResultHUD {
        bool operator==(const ShowResultHUD&) const = default;
    };
    struct OpenResultLink {
        bool operator==(const OpenResultLink&) const = default;
    };
    struct PasteResult {
        bool operator==(const PasteResult&) const = default;
    };

    using Value = std::variant<SetOutputVolume, SetAppVolume, SetOutputDevice, MuteMicrophone, ConnectVPN,
                               DisconnectVPN, KeepAwake, AllowSleep, SetBrightness, DarkMode, ApplyLayout, OpenApp,
                               RunScript, Notify, MenuBarIcons, Wait, RunScriptForResult, CopyResult,
                               ShowResultLarge, ShowResultHUD, OpenResultLink, PasteResult>;
    enum class Kind {
        setOutputVolume, setAppVolume, setOutputDevice, muteMicrophone, connectVPN, disconnectVPN, keepAwake,
        allowSleep, setBrightness, darkMode, applyLayout, openApp, runScript, notify, menuBarIcons, wait,
        runScriptForResult, copyResult, showResultLarge, showResultHUD, openResultLink, pasteResult
    };
    using Initial = AllowSleep;
    static std::span<const AutomationKindRow> kindRows();
};

// One step of a rule: one of twenty-two cases, each with its own payload.
struct AutomationAction : AutomationKindedVariant<AutomationActionCases> {
    using AutomationKindedVariant::AutomationKindedVariant;

    // A new value each call: a layout step draws a new id.
    static AutomationAction initial(Kind kind);

    QString summary() const;
    // The five steps that use a rule's result.
    bool usesResult() const;
};

} // namespace Features::Automation
