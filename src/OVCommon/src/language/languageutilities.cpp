#include "languageutilities.h"

#include "commonlog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <mutex>

// The translation files are compiled into this library; registering them here keeps a static link
// from dropping them.
static void initTranslationResources()
{
    static std::once_flag registered;
    std::call_once(registered, [] { Q_INIT_RESOURCE(translations); });
}

namespace {
const QStringList languageCodes = {
    "ar", "de", "en", "es", "fr", "it", "ja", "ko", "pl", "pt", "ru", "tr", "zh_CN", "zh_HK",
};
const QStringList editionsWithOwnFolder = {"Cavrindo", "Zorbel-ONE", "PALLIMER", "KALVETTI", "TindrowCR"};
}

LanguageUtilities *LanguageUtilities::instancePointer = nullptr;

LanguageUtilities *LanguageUtilities::instance(QObject *parent)
{
    if (!instancePointer)
        instancePointer = new LanguageUtilities(parent);
    return instancePointer;
}

LanguageUtilities::LanguageUtilities(QObject *parent)
    : QObject(parent)
{
}

LanguageUtilities::~LanguageUtilities()
{
    if (instancePointer == this)
        instancePointer = nullptr;
}

QString LanguageUtilities::languageFolder(const QString &edition)
{
    if (editionsWithOwnFolder.contains(edition))
        return ":/dock/JsonLanguage/" + edition + "/";
    return QStringLiteral(":/dock/JsonLanguage/Common/");
}

void LanguageUtilities::initLanguage(const QString &edition)
{
    initTranslationResources();
    loadLanguages(languageFolder(edition));
}

void LanguageUtilities::loadLanguages(const QString &folder)
{
    m_languageList = languageCodes;
    // Every table has the same keys and many the same texts: one copy of each, shared by the tables.
    QSet<QString> texts;
    const auto shared = [&texts](QString text) {
        text.squeeze();
        return *texts.insert(text);
    };
    for (const QString &code : std::as_const(m_languageList)) {
        const QString path = folder + code + ".json";
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCCritical(lcCommon).noquote() << QString("Unable to open file %1, error info: %2").arg(path, file.errorString());
            continue;
        }
        // QJsonDocument skips a leading byte-order mark itself.
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        QHash<QString, QString> table;
        table.reserve(object.size());
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            table.insert(shared(it.key()), shared(it.value().toString()));
        m_tables.insert(code, table);
    }
}

void LanguageUtilities::setLanguageString(const QString &language)
{
    if (m_languageList.contains(language))
        languageString = language;
}

QString LanguageUtilities::getTranslation(const QString &key, QString defaultText, const QString &language) const
{
    const auto table = m_tables.constFind(language.isEmpty() ? languageString : language);
    if (table == m_tables.constEnd())
        return defaultText;
    const QString text = table->value(key);
    if (text.isEmpty() && !defaultText.isEmpty())
        qCDebug(lcCommon).noquote() << "No text for" << key << "in the table of" << table.key();
    return text.isEmpty() ? defaultText : text;
}

QString LanguageUtilities::colon() const
{
    static const QStringList fullWidth = {"ja", "zh_CN", "zh_HK"};
    return fullWidth.contains(languageString) ? QStringLiteral("\uFF1A") : QStringLiteral(": ");
}

bool LanguageUtilities::isTranslationExist(const QString &key, const QString &text) const
{
    if (text.isEmpty())
        return false;
    for (const QString &code : m_languageList) {
        const auto table = m_tables.constFind(code);
        if (table != m_tables.constEnd() && table->value(key) == text)
            return true;
    }
    return false;
}

QStringList LanguageUtilities::languageList() const
{
    return m_languageList;
}
