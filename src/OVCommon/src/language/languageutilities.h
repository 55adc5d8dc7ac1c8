#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The process-wide table of user-interface texts, per language, loaded from the resources.
class LanguageUtilities : public QObject
{
    Q_OBJECT
public:
    // Creates the instance on the first call; later calls ignore the parent.
    static LanguageUtilities *instance(QObject *parent = nullptr);
    ~LanguageUtilities() override;

    // Lists the 14 languages and loads every table of the edition's folder.
    void initLanguage(const QString &edition);
    // The same from a given folder (a path ending in "/").
    void loadLanguages(const QString &folder);
    // Makes the code current when it is one of the listed languages.
    void setLanguageString(const QString &language);
    // The text of the key in the language (the current one when empty), or the default.
    QString getTranslation(const QString &key, QString defaultText, const QString &language = QString()) const;
    // The colon that ends a caption or parts a heading in the chosen language: full-width where its
    // script writes one.
    QString colon() const;
    // Whether the chosen language's script writes full-width stops, commas and colons.
    bool writesFullWidthPunctuation() const;
    // Whether the text is the key's text in any loaded language.
    bool isTranslationExist(const QString &key, const QString &text) const;

    // The resource folder holding the edition's language files, ending in "/".
    static QString languageFolder(const QString &edition);
    QStringList languageList() const;

    // The current language code; written only by setLanguageString.
    QString languageString = QStringLiteral("en");

    static LanguageUtilities *instancePointer;

private:
    explicit LanguageUtilities(QObject *parent);

    // Where a text lies in m_texts; 0 long for none.
    struct Span
    {
        quint32 offset = 0;
        quint32 size = 0;
    };
    QString textAt(const QList<Span> &table, const QString &key) const;

    QStringList m_languageList;
    // Every text once, in UTF-8, one after another: thousands of small strings would cost as much
    // again in headers.
    QByteArray m_texts;
    // The tables share one column per key: a key's text in a language is its table's entry at that
    // column (empty past the table's end). Columns are only added, so a table loaded earlier keeps its.
    QHash<QString, qsizetype> m_columns;
    QHash<QString, QList<Span>> m_tables;
};
