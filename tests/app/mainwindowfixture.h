#pragma once

#include "languagetables.h"
#include "languageutilities.h"
#include "orvane.h"
#include "ovcoreconfiguration.h"
#include "ovsystemtrayicon.h"
#include "tabletranslator.h"
#include "utilities.h"

#include "testfiles.h"

#include <QApplication>
#include <QStringList>

#include <memory>

// The assembled main window of the test edition, in English, as the in-process window tests use it,
// with its settings window made as after the first drawing; closing it puts it away as on a
// desktop with a tray. Another language is the test-device edition's, chosen as the settings window
// stores a choice and made current as start-up makes the stored choice current.
inline std::unique_ptr<Orvane> makeMainWindow(const QString &language = QStringLiteral("en"))
{
    OVSystemTrayIcon::assumeTrayAvailable(true);
    const bool english = language == QLatin1String("en");
    OVCoreConfiguration::setBuildEdition(english ? "HEMBRAST" : "VEMLOST");
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    if (!english)
        Utilities::saveLanguage(LanguageTables::indexOfCode(edition, Utilities::getCurrentDevice(), language));
    LanguageUtilities::instance()->initLanguage(edition);
    LanguageUtilities::instance()->setLanguageString(english ? QStringLiteral("en") : Utilities::getLanguageString(edition));
    if (!english)
        TableTranslator::installFor(LanguageUtilities::instance());
    auto window = std::make_unique<Orvane>();
    window->settingWindow();
    return window;
}

// The program's top-level window of that class, or null.
template<typename Window>
Window *topLevelWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            return window;
    }
    return nullptr;
}

// The steps a recording back end's record file holds for the device of the serial number, by their
// command word and value ("CLE 0").
inline QStringList recordedSteps(const QString &records, const QString &serialNumber)
{
    QStringList words;
    for (const QByteArray &line : readFile(records).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() >= 4 && fields[0] == "step" && fields[1] == serialNumber.toUtf8())
            words.append(QString::fromUtf8(fields[2] + ' ' + fields[3]));
    }
    return words;
}
