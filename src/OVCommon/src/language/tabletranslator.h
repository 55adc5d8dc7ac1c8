#pragma once

#include <QTranslator>

class LanguageUtilities;

// Answers the program's own tr() texts from the text tables: the English source text is the key.
// Qt's own classes are left to Qt's translations.
class TableTranslator : public QTranslator
{
    Q_OBJECT
public:
    TableTranslator(const LanguageUtilities *tables, QObject *parent);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

    // Installs Qt's translation of its own dialogs and buttons for the language (its error reports,
    // which reach the log, stay English), when one is installed on this machine, and a table
    // translator, both owned by the application.
    static void installFor(const LanguageUtilities *tables);

private:
    const LanguageUtilities *m_tables;
};
