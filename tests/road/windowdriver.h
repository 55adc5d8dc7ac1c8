#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>

// For a window test's initTestCase: skips the test without an X server and fails it when a tool it
// drives the window with is missing, e.g. WINDOW_TEST_NEEDS({"xdotool", "node"}).
#define WINDOW_TEST_NEEDS(...)                                                                             \
    do {                                                                                                   \
        if (qEnvironmentVariableIsEmpty("DISPLAY"))                                                        \
            QSKIP("This test needs an X server (xvfb-run)");                                               \
        const QString missingForTest = WindowDriver::missingTool(QStringList __VA_ARGS__);                 \
        if (!missingForTest.isEmpty())                                                                     \
            QFAIL(qPrintable(missingForTest));                                                             \
    } while (false)

// Drives the real program's window on an X server as a user does: xdotool for the mouse and keys,
// screenshots to find what is shown.
namespace WindowDriver {
// Why the tools cannot run: the first one not installed; empty when all are there.
QString missingTool(const QStringList &tools);
// Runs the program; its trimmed output, ok set when it ended normally with 0.
QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr);
bool xdotool(const QStringList &arguments);
// ImageMagick's reading of an encoded picture: "WIDTH HEIGHT"; empty when it cannot read it.
QString magickSize(const QByteArray &encoded);
QImage screen();
QRect geometry(const QString &window);
// The window's frame on the screen: its own area where the X server puts it, grown by the frame the
// window manager says it added (nothing for a frameless window). Needs xwininfo and xprop.
QRect frameOf(const QString &window);
// The largest visible window of the process; empty when none is shown yet.
QRect mainWindow(qint64 pid);
// The same once it is at least minimumWidth wide, waited for as long as a start may take on a loaded
// machine (startupTime()); empty, with a warning saying what did not come, when it did not.
QRect waitForMainWindow(qint64 pid, int minimumWidth = 600, int timeoutMs = -1);
// A visible window of the process smaller than its main window (a question, a message box); empty
// text when none is shown.
QString smallWindow(qint64 pid);
// The visible windows of the process whose titles match the pattern.
QStringList namedWindows(qint64 pid, const QString &titlePattern);
// The first of them; empty when none is shown.
QString namedWindow(qint64 pid, const QString &titlePattern);
// The same, waited for up to timeoutMs (stretched on a slow machine); empty when none came.
QString waitForNamedWindow(qint64 pid, const QString &titlePattern, int timeoutMs = 20000);
// The settings window opened with the main window's toolbar button; empty when it did not come.
QString openSettings(qint64 pid, const QString &mainWindow);
// A click at a place in the window, relative to its top left corner.
bool clickIn(const QString &window, const QPoint &at);
// A drag as a hand makes it: press, small steps, release.
bool drag(const QPoint &from, const QPoint &to);
// A picture of one window's own area (without the window manager's frame).
QImage windowPicture(const QString &window);
// The windows of the process on the screen now.
QStringList shownWindows(qint64 pid);
// Closes a window of the process as its close button does; false when it is still shown after a
// while.
bool closeWindow(qint64 pid, const QString &window);
// Opens the window's context menu with a right click at a place in it; the menu's window and a
// picture of it, empty when none opened.
QString openContextMenu(qint64 pid, const QString &window, const QPoint &at, QImage *picture);
// The brightest grey of each line of text in a picture of a menu, top to bottom: an entry that cannot
// be used reads darker.
QList<int> textLineBrightness(const QImage &picture);
// A click of the mouse button at a place on the screen.
bool clickOnScreen(const QPoint &at, int button = 1);
// A drag in the window's own coordinates, as a hand makes it.
bool dragIn(const QString &window, const QPoint &from, const QPoint &to);
// The centres, left to right in the window's coordinates, of the framed push buttons in the window's
// lowest rows (height pixels), found by their top borders; empty while none is shown.
QList<QPoint> bottomButtons(const QString &window, int height);
// The smallest rectangle holding every filled 4 x 4 block of the colour (within 3 per channel); empty
// when none.
QRect colourArea(const QImage &picture, QRgb colour);

// The action library: the column at the right of the main window (empty while the window is too
// small to be the main one), its search box typed into, and the middle of its first action row
// (null when none is shown).
QRect libraryColumn(const QRect &mainWindow);
bool searchLibrary(const QRect &column, const QString &text);
QPoint firstLibraryRow(const QRect &column);
// The text typed into the search box and the first action row it leaves, once shown; null when none
// came.
QPoint searchedLibraryRow(const QRect &column, const QString &text);
// The centre of the page bar's button of the current page on the screen; null while none is shown.
QPoint currentPageButton();
// Opens the Device selector under the "Device" heading of the main window's left column as a user
// does, with a click on its box; the window of its list, empty when none opened.
QString openDeviceSelector(qint64 pid, const QRect &mainWindow);
// The middle of the area the current device view fills in the main window, on the screen.
QPoint viewCentre(const QRect &mainWindow);
// The device picture's key at location on the screen, from the model's picture on the canvas of the
// main window (its keys counted along the rows, each given its location by the model's mapping).
QRect keyRect(const QRect &mainWindow, const QString &model, int location);
// The centre of the device picture's key at location.
QPoint keyCentre(const QRect &mainWindow, const QString &model, int location);
// The centre of the nth small screen (1 the top one) of the TavrikS and Morskal-1 pictures: a
// 68-pixel panel of three 64-pixel screens 16 apart beside their 5 x 3 keys, at the right of the
// keys or, with panelAtLeft, at their left.
QPoint smallScreenCentre(const QRect &mainWindow, bool panelAtLeft, int number);
// The same for the full-screen models whose keys lie on the 450 x 260 background layer, with the
// 64-pixel column of knobs 16 to its right.
QPoint layerKeyCentre(const QRect &mainWindow, const QString &model, int location);
// That layer on the screen.
QRect layerRect(const QRect &mainWindow);
}
