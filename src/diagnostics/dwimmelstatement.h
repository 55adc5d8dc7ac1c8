#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The product usage statement of the "Dwimmel" edition: accepting lets the program run on, every
// other way of closing it means quitting.
class DwimmelStatement : public QDialog
{
    Q_OBJECT
public:
    explicit DwimmelStatement(QWidget *parent = nullptr);

    // The statement's text in the interface language; the edition's own
    // (":/CoreConfiguration/Dwimmel/UsageStatement.txt") where the tables have none.
    static QString statementText();

private:
    static QString text(const char *key, const char *fallback);

    QLabel *m_statement = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_quit = nullptr;
};
