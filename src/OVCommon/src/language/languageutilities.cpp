/*
 * Loads one JSON table per language and answers key lookups from them. Loading packs the texts
 * into one UTF-8 buffer; a lookup goes from key to column, from column to a Span in the language's
 * table, and from there to the bytes. A failed step ends in the caller's default text. Loading
 * must come before setLanguageString, which ignores codes while the list is empty.
 */
#include "languageutilities.h"

#include "commonlog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

// The translation files are compiled into this library; registering them here keeps a static link
// from dropping them.
static void initTranslationResources()
{
    // Q_INIT_RESOURCE must be used outside a namespace, so this function stands apart from the
    // anonymous one below.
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
    // Lets instance() create a new object after a parent has deleted this one, instead of
    // returning a dangling pointer.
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
    // Many tables have the same texts: one copy of each, shared by the tables.
    QHash<QString, Span> stored;
    const auto spanOf = [this, &stored](const QString &text) {
        if (text.isEmpty())
            return Span();
        auto found = stored.constFind(text);
        if (found == stored.constEnd()) {
            const QByteArray bytes = text.toUtf8();
            // The offset is the buffer's length before the append, so this order matters. From an
            // empty buffer "Tab" gets {0, 3} and "Échap" {3, 6}, as sizes count bytes; a second
            // "Tab" gets {0, 3} again.
            found = stored.insert(text, Span{quint32(m_texts.size()), quint32(bytes.size())});
            m_texts.append(bytes);
        }
        return *found;
    };
    for (const QString &code : std::as_const(m_languageList)) {
        const QString path = folder + code + ".json";
        QFile file(path);
        // On a first load a missing file costs only its own language: the code stays listed, and
        // lookups in it give the default.
        if (!file.open(QIODevice::ReadOnly)) {
            qCCritical(lcCommon).noquote() << QString("Unable to open file %1, error info: %2").arg(path, file.errorString());
            continue;
        }
        // QJsonDocument skips a leading byte-order mark itself.
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        QList<Span> table(m_columns.size());
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            // A new key takes the next free column. With ten columns known it gets 10 and this
            // table grows to 11 entries; tables of ten stay short and read as empty there.
            auto found = m_columns.constFind(it.key());
            if (found == m_columns.constEnd())
                found = m_columns.insert(it.key(), m_columns.size());
            const qsizetype column = *found;
            if (column >= table.size())
                table.resize(column + 1);
            table[column] = spanOf(it.value().toString());
        }
        table.squeeze();
        // Replaces the code's table from an earlier load; the old texts stay in the buffer,
        // because other spans hold fixed offsets.
        m_tables.insert(code, table);
    }
    m_texts.squeeze();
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
    const QString found = textAt(*table, key);
    // TableTranslator passes an empty default and treats a miss as normal, so only misses with a
    // default are logged.
    if (found.isEmpty() && !defaultText.isEmpty())
        qCDebug(lcCommon).noquote() << "No text for" << key << "in the table of" << table.key();
    return found.isEmpty() ? defaultText : found;
}

QString LanguageUtilities::textAt(const QList<Span> &table, const QString &key) const
{
    const auto column = m_columns.constFind(key);
    if (column == m_columns.constEnd())
        return QString();
    const Span span = table.value(*column);
    return QString::fromUtf8(m_texts.constData() + span.offset, span.size);
}

QString LanguageUtilities::colon() const
{
    return writesFullWidthPunctuation() ? QStringLiteral("\uFF1A") : QStringLiteral(": ");
}

bool LanguageUtilities::writesFullWidthPunctuation() const
{
    static const QStringList fullWidth = {"ja", "zh_CN", "zh_HK"};
    return fullWidth.contains(languageString);
}

bool LanguageUtilities::isTranslationExist(const QString &key, const QString &text) const
{
    // textAt gives an empty string for an unknown key, which an empty text would otherwise match.
    if (text.isEmpty())
        return false;
    for (const QString &code : m_languageList) {
        const auto table = m_tables.constFind(code);
        if (table != m_tables.constEnd() && textAt(*table, key) == text)
            return true;
    }
    return false;
}

QStringList LanguageUtilities::languageList() const
{
    return m_languageList;
}
