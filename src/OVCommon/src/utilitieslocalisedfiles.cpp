#include "languagetables.h"
#include "utilities.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The localisation file name of the edition's language; empty where the index selects none.
QString localisedFileName(const QString &edition, int index)
{
    if (edition == QLatin1String("KELVORN_ru") || edition == QLatin1String("Dramvel-551"))
        return QStringLiteral("ru.json");
    if (edition == QLatin1String("Threndol"))
        return index == 0 ? QStringLiteral("ar.json") : QStringLiteral("en.json");
    if (edition == QLatin1String("KRELVISH"))
        return index == 0 ? QStringLiteral("pl.json") : QStringLiteral("en.json");
    if (edition == QLatin1String("VENDROSK_DECK"))
        return index == 0 ? QStringLiteral("ko.json") : QStringLiteral("en.json");
    if (edition == QLatin1String("Quistor") && index == 9)
        return QStringLiteral("ar.json");
    static const QStringList noFileOutsideList = {"KELVORN_zh_CN", "TindrowCR", "QeltraMoskivTC", "KALVETTI", "Gilvane"};
    const QString device = Utilities::getCurrentDevice();
    if (noFileOutsideList.contains(edition) && !LanguageTables::isListed(edition, device, index))
        return QString();
    return LanguageTables::fileCode(edition, device, index) + ".json";
}

QJsonObject fileObject(const QString &path)
{
    QFile file(path);
    if (!QFileInfo::exists(path) || !file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}
}

QString Utilities::getTranslatedFilePath(const QString &edition, const QString &folder)
{
    const QString prefix = QDir::toNativeSeparators(folder + "/");
    const QString path = prefix + localisedFileName(edition, getLanguage(edition));
    return QFileInfo::exists(path) ? path : prefix + "en.json";
}

QString Utilities::getTranslatedFilePath(const QString &edition, const QString &parentFolder, const QString &folderName)
{
    return getTranslatedFilePath(edition, QDir::toNativeSeparators(parentFolder + "/" + folderName));
}

QString Utilities::getPluginOrLocalizationTranslatedText(const QString &path, const QString &key)
{
    return fileObject(path).value(key).toString();
}

QString Utilities::getActionTranslatedText(const QString &path, const QString &section, const QString &key)
{
    const QJsonObject object = fileObject(path).value(section).toObject();
    return object.value(key).toString();
}

QString Utilities::getSoftwareDefaultFontFamily()
{
    return QApplication::font().family();
}
