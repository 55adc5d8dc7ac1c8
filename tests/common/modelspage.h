#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// docs/models.md read as a user reads it: the families table, and per family the line that starts the
// program on its model, the codes of its keys as its view shows them, the report lines of its controls,
// the first record the device gets and what the window shows.
namespace ModelsPage {
struct ReportLine
{
    QList<QByteArray> lines; // the script lines in backticks, in order
    QString control;         // what the row says they do
};

struct Family
{
    QString name;        // the family's name, the heading of its section
    QString model;       // the model identifier, without quotes
    QString usbId;       // "VVVV:PPPP" in hexadecimal, or empty when the model has none to announce
    QString has;         // what the table says the model has
    QString startLine;   // the ORVANE_DEVICE_BACKEND=... line as written
    QList<QList<int>> keyCodes; // the rows of the key codes block, as the view shows the keys
    QList<ReportLine> reports;
    QByteArray firstRecord; // the first record's words after the serial number ("15 0 CRT")
    QString view;           // the words after "On screen:"
};

// The page in the source tree.
QString path();
// The families of the page, in its order; empty with error set when the page cannot be read or is
// not laid out as expected.
QList<Family> read(const QString &path, QString *error);
}
