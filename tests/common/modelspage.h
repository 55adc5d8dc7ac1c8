#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// docs/models.md read as a user reads it: the families table, and per family the line that starts the
// program on its model, the codes of its keys as its view shows them, the report lines of its controls
// with what each does, the first lines the device is handed and what the window shows. The words a
// row's "What it does" starts with are the page's own small language, described under "Reading the
// tables" on the page.
namespace ModelsPage {
// The controls a row names, counted in reading order in the family's view (rows from the top, left
// to right in a row); a "key" is one of the key grid, numbered as its key codes block shows it.
enum class ControlKind { Key, SmallKey, SmallScreen, Knob, SceneKey };

enum class Effect {
    Unknown,      // words the page does not define
    Control,      // a control pressed, released or turned
    PreviousScene,
    DefaultScene,
    NextScene,
    PreviousPage,
    FirstPage,
    NextPage,
    Status,       // the dial pod's status: the title's end
    DisplayMode,  // the Gorvat's display mode
    Mode,         // a mode button's mode
    StripMode,    // the touch strip turned into the control bar, or back
    KeyboardArea,
    Answer,       // a raw report the device answers or tells with: what it does is in its records
};

struct Claim
{
    Effect effect = Effect::Unknown;
    ControlKind control = ControlKind::Key;
    int number = 0;
    QString event; // "pressed", "released", "pressed and released", "turned left", "turned right", "touched"
    int value = -1; // the status, mode, display mode or keyboard area
    QString title;  // a status row's text the window title ends in
    QList<QByteArray> records; // the records and steps the row says the device is handed, as their starts
};

struct ReportLine
{
    QList<QByteArray> lines; // the script lines in backticks, in order
    QString does;            // what the row says they do
    Claim claim;
};

// A model of the family with an id of its own, named in the family's section.
struct OtherModel
{
    QString model;
    QString usbId;
    QString startLine;
};

// The same model with a firmware text that takes another road: its own start line and report lines.
struct Firmware
{
    QString text;      // the fourth field of the start line's device
    QString startLine;
    QList<ReportLine> reports;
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
    QList<QByteArray> firstLines; // the starts of the first lines the device is handed, in order
    QString view;                 // the words after "On screen:"
    QList<OtherModel> others;
    QList<Firmware> firmwares; // the same key codes, first lines and view
};

// The page in the source tree.
QString path();
// The families of the page, in its order; empty with error set when the page cannot be read or is
// not laid out as expected.
QList<Family> read(const QString &path, QString *error);
// What the words of a row say, for the row's lines.
Claim claimOf(const QString &does, const QList<QByteArray> &lines);
QString nameOf(ControlKind kind);
// The start line's settings with its folder ("$try") and serial number put in.
QString backendOf(const QString &startLine, const QString &folder);
// The firmware text the start line's device reports (the fourth field after "recording:"); empty
// when it names none.
QString firmwareOf(const QString &startLine);
}
