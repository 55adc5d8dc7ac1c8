/*
 * Finds, reads and operates another process's windows from outside, through command-line X tools
 * and grabbed pixels. Window ids travel as the decimal strings xdotool prints, and run puts a time
 * limit on each command. Clicks and drags move the one real pointer, so they reach whatever lies
 * on top at that place and must not overlap. Positions of keys, rows and buttons are worked out
 * from the main window's rectangle with layout measures written here, or searched by colour, so
 * both must follow the program's look. Nothing is remembered between calls, and an empty string,
 * rectangle or null point means "not found".
 */
#include "windowdriver.h"

#include "devicedatasheet.h"
#include "screenregion.h"
#include "testtime.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>

namespace WindowDriver {
// Returns a whole sentence about the first tool that is not on the PATH, or an empty string when
// each one is found.
QString missingTool(const QStringList &tools)
{
    for (const QString &tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QString("This test needs %1 (scripts/install-deps.sh installs it)").arg(tool);
    }
    return QString();
}

// Runs a command to its end, for five seconds at most. ok turns false when it does not start, runs
// too long, crashes or exits with another code than 0. The output is returned in those cases too,
// so a caller that passes no ok has to cope with empty or partial text.
QString run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.start(program, arguments);
    const bool done = process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (ok)
        *ok = done;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Lets ImageMagick decode the bytes independently of Qt and returns width and height as text, such
// as "72 72"; an empty string when the file cannot be written.
QString magickSize(const QByteArray &encoded)
{
    QTemporaryFile file(QDir::tempPath() + "/picture-XXXXXX");
    if (!file.open() || file.write(encoded) != encoded.size())
        return QString();
    // Closing flushes the buffered bytes so that convert reads the whole picture. The file itself
    // stays until the object is destroyed on return.
    file.close();
    return run("convert", {file.fileName(), "-format", "%w %h", "info:"});
}

bool xdotool(const QStringList &arguments)
{
    bool ok = false;
    run("xdotool", arguments, &ok);
    return ok;
}

QImage screen()
{
    // Window 0 is the whole screen. The fixed format gives the pixel comparisons plain 8-bit
    // channels; they mask off the top byte.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect geometry(const QString &window)
{
    // Starts empty and stays so if the command prints nothing. moveLeft and moveTop keep the size,
    // setWidth and setHeight keep the corner, so the order of the printed lines does not matter.
    QRect geometry;
    for (const QString &line : run("xdotool", {"getwindowgeometry", "--shell", window}).split('\n')) {
        const QString value = line.section('=', 1);
        if (line.startsWith("X="))
            geometry.moveLeft(value.toInt());
        else if (line.startsWith("Y="))
            geometry.moveTop(value.toInt());
        else if (line.startsWith("WIDTH="))
            geometry.setWidth(value.toInt());
        else if (line.startsWith("HEIGHT="))
            geometry.setHeight(value.toInt());
    }
    return geometry;
}

// The window with its borders and title bar. A client area of 800 x 600 at 101,124 with extents 1,
// 1, 24, 1 gives a frame of 802 x 625 at 100,100.
QRect frameOf(const QString &window)
{
    QRect area;
    for (const QString &line : run("xwininfo", {"-id", window}).split('\n')) {
        const QString value = line.section(':', 1).trimmed();
        if (line.contains("Absolute upper-left X:"))
            area.moveLeft(value.toInt());
        else if (line.contains("Absolute upper-left Y:"))
            area.moveTop(value.toInt());
        else if (line.trimmed().startsWith("Width:"))
            area.setWidth(value.toInt());
        else if (line.trimmed().startsWith("Height:"))
            area.setHeight(value.toInt());
    }
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QStringList extents = run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    // Without the property xprop's answer has no list of four numbers, and the client area is
    // returned unchanged.
    if (extents.size() == 4)
        area.adjust(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(), extents[3].toInt());
    return area;
}

QStringList namedWindows(qint64 pid, const QString &titlePattern)
{
    // With --all a window must match both the process and the title; xdotool otherwise accepts
    // either. The title is a regular expression, so "^Settings$" excludes longer titles.
    return run("xdotool", {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", titlePattern})
        .split('\n', Qt::SkipEmptyParts);
}

QString namedWindow(qint64 pid, const QString &titlePattern)
{
    // value(0) yields an empty string for an empty list, where first() would not be allowed.
    return namedWindows(pid, titlePattern).value(0);
}

QString waitForNamedWindow(qint64 pid, const QString &titlePattern, int timeoutMs)
{
    QString window;
    (void)QTest::qWaitFor([&] { return !(window = namedWindow(pid, titlePattern)).isEmpty(); }, testTime(timeoutMs));
    return window;
}

QString openSettings(qint64 pid, const QString &mainWindow)
{
    QString settings;
    // A click can be lost while the main window is still busy, so it is repeated up to three
    // times, but only as long as no settings window has appeared.
    for (int attempt = 0; attempt < 3 && settings.isEmpty(); ++attempt) {
        clickIn(mainWindow, {136, 26});
        settings = waitForNamedWindow(pid, "^Settings$", 3000);
    }
    return settings;
}

bool clickIn(const QString &window, const QPoint &at)
{
    // The position counts from the window's own corner, but the click goes to whatever is under
    // the pointer, so the window must not be covered there.
    return xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

namespace {
QStringList visibleWindows(qint64 pid)
{
    return run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
}
}

QStringList shownWindows(qint64 pid)
{
    return visibleWindows(pid);
}

bool closeWindow(qint64 pid, const QString &window)
{
    const auto gone = [&] { return !visibleWindows(pid).contains(window); };
    // On a busy machine the key can reach the window manager before the window is active: one more try.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // On the second attempt a failing command can mean that the first key press took effect
        // late and the window no longer exists; that counts as closed. On the first attempt a
        // failure is final.
        if (!xdotool({"windowactivate", "--sync", window}) || !xdotool({"key", "alt+F4"}))
            return attempt > 0 && gone();
        if (QTest::qWaitFor(gone, testTime(5000)))
            return true;
    }
    return false;
}

// Clicks at the place with the left button, then the right one, and takes the window that was not
// there before as the menu. picture must not be null; it is written only when a menu was found.
QString openContextMenu(qint64 pid, const QString &window, const QPoint &at, QImage *picture)
{
    const QStringList before = visibleWindows(pid);
    if (!clickIn(window, at) || !xdotool({"click", "3"}))
        return QString();
    QString menu;
    (void)QTest::qWaitFor([&] {
        for (const QString &shown : visibleWindows(pid)) {
            if (!before.contains(shown))
                menu = shown;
        }
        return !menu.isEmpty();
    }, testTime(5000));
    if (menu.isEmpty())
        return QString();
    // The window is visible before its contents are drawn; the pause keeps a blank menu out of the
    // picture.
    QTest::qWait(testTime(300));
    *picture = windowPicture(menu);
    return menu;
}

// Returns one value per line of light text, its brightest grey, from top to bottom. Rows darker
// than 100 count as empty, and six of them in a row separate two lines. Text in rows 10 to 18, 21
// to 24 and 40 to 50 gives two values: the gap of 2 is bridged, the gap of 15 is not.
QList<int> textLineBrightness(const QImage &picture)
{
    QList<int> lines;
    // Starting at the full gap makes the first lit row open a line, so lines.last() below never
    // meets an empty list.
    int sinceText = 6;
    for (int y = 0; y < picture.height(); ++y) {
        int brightest = 0;
        for (int x = 0; x < picture.width(); ++x)
            brightest = qMax(brightest, qGray(picture.pixel(x, y)));
        if (brightest < 100) {
            ++sinceText;
            continue;
        }
        if (sinceText >= 6)
            lines.append(0);
        lines.last() = qMax(lines.last(), brightest);
        sinceText = 0;
    }
    return lines;
}

bool clickOnScreen(const QPoint &at, int button)
{
    return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", QString::number(button)});
}

bool dragIn(const QString &window, const QPoint &from, const QPoint &to)
{
    const auto move = [&window](const QPoint &at) {
        return xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y())});
    };
    if (!move(from) || !xdotool({"mousedown", "1"}))
        return false;
    // The pointer travels in small steps with the button held, because a toolkit starts a drag on
    // movement and not on a single jump. Over 100 pixels the first step moves 6, and step 16 lands
    // exactly on the target.
    for (int step = 1; step <= 16; ++step) {
        move(from + (to - from) * step / 16);
        QTest::qWait(30);
    }
    QTest::qWait(100);
    return xdotool({"mouseup", "1"});
}

// Takes the visible window with the largest area as the main one, whatever its title; an empty
// rectangle when the process shows none.
QRect mainWindow(qint64 pid)
{
    QRect best;
    for (const QString &window : visibleWindows(pid)) {
        const QRect found = geometry(window);
        if (found.width() * found.height() > best.width() * best.height())
            best = found;
    }
    return best;
}

QRect waitForMainWindow(qint64 pid, int minimumWidth, int timeoutMs)
{
    QRect window;
    // A negative timeout selects the start-up limit; other values are scaled by testTime.
    const int limit = timeoutMs < 0 ? startupTime() : testTime(timeoutMs);
    // The width condition passes over smaller windows that appear first. The last one measured
    // stays in window for the warning below.
    if (QTest::qWaitFor([&] { return (window = mainWindow(pid)).width() >= minimumWidth; }, limit))
        return window;
    qWarning().noquote() << QString("No main window at least %1 pixels wide of process %2 within %3 s; the largest "
                                    "shown is %4 x %5")
                                .arg(minimumWidth)
                                .arg(pid)
                                .arg(limit / 1000)
                                .arg(window.width())
                                .arg(window.height());
    return {};
}

QString smallWindow(qint64 pid)
{
    const QRect main = mainWindow(pid);
    for (const QString &window : visibleWindows(pid)) {
        const QRect found = geometry(window);
        // Besides being smaller than the main window it must be wider than 100 pixels, which
        // leaves out tiny helper windows. The first match in xdotool's order wins.
        if (found.width() * found.height() < main.width() * main.height() && found.width() > 100)
            return window;
    }
    return QString();
}

bool drag(const QPoint &from, const QPoint &to)
{
    if (!xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"}))
        return false;
    for (int step = 1; step <= 16; ++step) {
        const QPoint at = from + (to - from) * step / 16;
        // A failing move ends the drag with false here, whereas dragIn carries on.
        if (!xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}))
            return false;
        QTest::qWait(40);
    }
    // Gives the target time to handle the last movement before the button is released over it.
    QTest::qWait(200);
    return xdotool({"mouseup", "1"});
}

QRect libraryColumn(const QRect &mainWindow)
{
    constexpr int libraryWidth = 260;
    if (mainWindow.width() < 600)
        return {};
    // QRect's right() is the last pixel inside, hence the + 1: a window from 0 to 1279 gives a
    // column from 1020 to 1279.
    return QRect(mainWindow.right() + 1 - libraryWidth, mainWindow.top(), libraryWidth, mainWindow.height());
}

bool searchLibrary(const QRect &column, const QString &text)
{
    const QPoint box(column.left() + 90, column.top() + 25);
    // The old search is deleted before typing; an empty text therefore just clears the box and
    // shows the whole library.
    return xdotool({"mousemove", QString::number(box.x()), QString::number(box.y()), "click", "1"})
        && xdotool({"key", "ctrl+a", "BackSpace"}) && (text.isEmpty() || xdotool({"type", "--delay", "60", text}));
}

QString openDeviceSelector(qint64 pid, const QRect &mainWindow)
{
    const QStringList before = visibleWindows(pid);
    // The selector's box, filled in its own grey.
    const QRect band(mainWindow.left(), mainWindow.bottom() - 300, 200, 120);
    // The area is found in the band's own coordinates, so the click adds the band's corner. Less
    // than 100 pixels of width means that the selector was not recognised.
    const QRect box = colourArea(screen().copy(band), qRgb(61, 61, 61));
    if (box.width() < 100 || !clickOnScreen(band.topLeft() + box.center()))
        return {};
    QString list;
    (void)QTest::qWaitFor([&] {
        for (const QString &window : visibleWindows(pid)) {
            if (!before.contains(window))
                list = window;
        }
        return !list.isEmpty();
    }, testTime(5000));
    return list;
}

// Null when the search could not be typed or no action row appeared in time.
QPoint searchedLibraryRow(const QRect &column, const QString &text)
{
    QPoint row;
    if (searchLibrary(column, text))
        (void)QTest::qWaitFor([&] { return !(row = firstLibraryRow(column)).isNull(); }, testTime(5000));
    return row;
}

// For a window of 1280 x 800 at 0,0 the area runs from 212,62 to 1009,456 and its centre is
// 610,259. The key and layer positions below are measured from this point, so an error here shifts
// them all.
QPoint viewCentre(const QRect &mainWindow)
{
    // Right of the left column, under the top row, over the page bar and the 288-pixel inspector.
    const QRect area(QPoint(mainWindow.left() + 212, mainWindow.top() + 62),
                     QPoint(libraryColumn(mainWindow).left() - 11, mainWindow.bottom() - 55 - 288));
    return area.center();
}

QRect keyRect(const QRect &mainWindow, const QString &model, int location)
{
    // The datasheet maps picture position to device location, so the reverse is searched. location
    // must be one the model has; otherwise index ends at 64.
    int index = 0;
    while (index < 64 && DeviceDatasheet::mapToDeviceLocation(model, index) != location)
        ++index;
    // The model's picture sits in the middle of the view's area: rows of 64-pixel keys, 16 apart,
    // then the 68 pixels wide panel of small screens 16 to the right.
    const QPoint centre = viewCentre(mainWindow);
    const QSize grid = DeviceDatasheet::getKeyGrid(model);
    constexpr int side = 64;
    constexpr int step = side + 16;
    // The last key has no gap after it (- 16), but the panel has one before it (+ 16). A grid of 5
    // x 3 gives 468 x 224, and its key with index 7 starts 160 right of and 80 below the corner.
    const int pictureWidth = grid.width() * step - 16 + 16 + 68;
    const int gridHeight = grid.height() * step - 16;
    const QPoint topLeft(centre.x() - pictureWidth / 2, centre.y() - gridHeight / 2);
    return QRect(topLeft + QPoint((index % grid.width()) * step, (index / grid.width()) * step), QSize(side, side));
}

QPoint keyCentre(const QRect &mainWindow, const QString &model, int location)
{
    const QRect key = keyRect(mainWindow, model, location);
    // Half the size is added because QRect's center() rounds down: for 64 pixels it gives 31, not
    // 32.
    return key.topLeft() + QPoint(key.width() / 2, key.height() / 2);
}

// number counts from 1 at the top. The centres lie 200 to the left or right of the view's centre,
// and number 2 is level with it: -112 + 32 + 80 = 0.
QPoint smallScreenCentre(const QRect &mainWindow, bool panelAtLeft, int number)
{
    // The picture: 5 keys of 64, 16 apart, and the panel 16 beside them, centred in the view's area.
    constexpr int pictureWidth = 5 * 80 - 16 + 16 + 68;
    constexpr int gridHeight = 3 * 80 - 16;
    const QPoint centre = viewCentre(mainWindow);
    const int panelLeft = centre.x() - pictureWidth / 2 + (panelAtLeft ? 0 : pictureWidth - 68);
    return QPoint(panelLeft + 34, centre.y() - gridHeight / 2 + 32 + (number - 1) * 80);
}

QRect layerRect(const QRect &mainWindow)
{
    const QPoint centre = viewCentre(mainWindow);
    // The layer and a 64-pixel column beside it are centred together, so the layer alone sits off
    // centre: from 265 left to 185 right of the view's middle.
    return QRect(QPoint(centre.x() - (450 + 16 + 64) / 2, centre.y() - 260 / 2), QSize(450, 260));
}

QPoint layerKeyCentre(const QRect &mainWindow, const QString &model, int location)
{
    int index = 0;
    while (index < 15 && DeviceDatasheet::mapToDeviceLocation(model, index) != location)
        ++index;
    // The 3 x 5 keys of 64, 16 apart, centred in the layer.
    const QPoint firstKey = layerRect(mainWindow).topLeft() + QPoint((450 - 384) / 2 + 32, (260 - 224) / 2 + 32);
    return firstKey + QPoint((index % 5) * 80, (index / 5) * 80);
}

QPoint currentPageButton()
{
    const QRgb currentFill = qRgb(200, 200, 200);
    const QImage shot = screen();
    QRect found;
    // Only filled areas count: text drawn in the same grey elsewhere in the window has no 2 x 2 block.
    const auto filled = [&shot, currentFill](int x, int y) {
        return (shot.pixel(x, y) & 0xffffff) == (currentFill & 0xffffff);
    };
    // Skips the upper third of the screen and joins each matching block into one rectangle.
    for (int y = shot.height() / 3; y + 1 < shot.height(); ++y) {
        for (int x = 0; x + 1 < shot.width(); ++x) {
            if (filled(x, y) && filled(x + 1, y) && filled(x, y + 1) && filled(x + 1, y + 1))
                found = found.united(QRect(x, y, 2, 2));
        }
    }
    // A button measures 20 to 32 pixels each way. A second patch of the same grey stretches the
    // joined rectangle beyond that, and the answer is null rather than a point between the two.
    if (found.width() < 20 || found.width() > 32 || found.height() < 20 || found.height() > 32)
        return {};
    return found.center();
}

QPoint firstLibraryRow(const QRect &column)
{
    const QRgb actionRow = qRgb(35, 35, 35);
    const QImage shot = screen();
    // Action rows are filled with their colour; a category row only has a frame line of it.
    const int x = column.left() + 240;
    // Length of the unbroken stretch of the row colour; another colour sets it back to 0, so a
    // frame line never reaches 10.
    int run = 0;
    for (int y = column.top() + 60; y <= column.bottom(); ++y) {
        run = (shot.pixel(x, y) & 0xffffff) == (actionRow & 0xffffff) ? run + 1 : 0;
        // A fill that starts at y 100 is recognised at 109 and clicked at 119, well inside the
        // row.
        if (run == 10)
            return QPoint(column.left() + 150, y + 10);
    }
    return {};
}

QImage windowPicture(const QString &window)
{
    // window has to be a decimal id: text that does not parse becomes 0, which grabs the whole
    // screen.
    return QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The grey of the pixels of a row within reach of x, by their median: a stray pixel does not decide it.
int greyAround(const QImage &picture, int x, int y, int reach)
{
    QList<int> greys;
    // Clamped to the picture, so fewer pixels are read near its sides; x has to lie close enough
    // for at least one.
    for (int at = std::max(0, x - reach); at <= std::min(picture.width() - 1, x + reach); ++at)
        greys.append(qGray(picture.pixel(at, y)));
    std::sort(greys.begin(), greys.end());
    // Greys of 40, 40, 41, 43 and 200 give 41, where their mean would be 73.
    return greys.at(greys.size() / 2);
}

// Searches the lowest height rows of the window and stops after the first row in which a button's
// top edge is found. The centres therefore belong to buttons starting on one row, from left to
// right, in the window's own coordinates.
QList<QPoint> bottomButtons(const QString &window, int height)
{
    const QImage picture = windowPicture(window);
    QList<QPoint> centres;
    // A button's top edge: a long run of pixels clearly apart from the row's background (read at the
    // row's start), darker where the button is framed on a light ground, lighter where it is filled on
    // a dark one. Below the edge its side is read a few pixels wide.
    for (int y = std::max(0, picture.height() - height); y < picture.height() && centres.isEmpty(); ++y) {
        const int background = greyAround(picture, 3, y, 2);
        const auto darker = [&](int x, int row) { return qGray(picture.pixel(x, row)) < background - 30; };
        const auto lighter = [&](int x, int row) { return qGray(picture.pixel(x, row)) > background + 30; };
        const auto sideDarker = [&](int x, int row) { return greyAround(picture, x, row, 1) < background - 30; };
        const auto sideLighter = [&](int x, int row) { return greyAround(picture, x, row, 1) > background + 30; };
        int start = -1;
        bool filled = false;
        // Runs one step past the last column so that an edge reaching the window's right side is
        // closed too; the width check keeps that step from reading a pixel.
        for (int x = 0; x <= picture.width(); ++x) {
            // Once a run has begun only its own kind continues it, so a dark frame does not merge
            // with a light fill beside it.
            const bool edge = x < picture.width() && (start < 0 ? darker(x, y) || lighter(x, y)
                                                                : (filled ? lighter(x, y) : darker(x, y)));
            if (edge && start < 0) {
                start = x;
                filled = lighter(x, y);
            }
            if (!edge && start >= 0) {
                // Shorter runs are strokes of letters or icons.
                if (x - start >= 30) {
                    // Framed: down to the bottom border below the left edge's inside, where no text is.
                    // Filled: down to where the fill ends there.
                    int bottom = y + 2;
                    while (bottom < picture.height() - 1
                           && (filled ? sideLighter(start + 3, bottom) : !sideDarker(start + 3, bottom)))
                        ++bottom;
                    // A filled run a few rows high is a line (a frame's edge), not a button.
                    if (!filled || bottom - y >= 8)
                        centres.append(QPoint((start + x) / 2, (y + bottom) / 2));
                }
                start = -1;
            }
        }
    }
    return centres;
}

// The result counts from the picture's corner; a caller passing a cropped copy adds the crop's
// origin, as openDeviceSelector does.
QRect colourArea(const QImage &picture, QRgb colour)
{
    // Only filled areas count: text drawn in a near colour has no 4 x 4 block of it.
    return ScreenRegion::area(picture, picture.rect(), ScreenRegion::near(QColor(colour), 3), 4);
}
}
