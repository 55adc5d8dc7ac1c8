// Opens the icon library on 40 icon packs of 250 icons of 144 x 144 pixels; prints the time until
// the window is shown, until every thumbnail is in and the shown pack painted, and the longest the
// GUI thread went without turning its event loop while the thumbnails came in (targets: 300 ms,
// 3 s, 50 ms). The first round also pays the process's first window (fonts, style).
//   bench_iconlibrary [rounds]
// HOME and the data folders are made under TMPDIR.

#include "benchfigures.h"
#include "iconpackfixture.h"
#include "offscreenplatform.h"
#include "oviconlibrary.h"
#include "utilities.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>

namespace {
constexpr int packCount = 40;
constexpr int iconsPerPack = 250;
constexpr int side = 144;

// An icon a real pack could hold: a shaded disc on a tinted square, different for every icon.
QImage icon(int pack, int index)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv((pack * 37 + index) % 360, 60, 60));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(side * 0.4, side * 0.35), side * 0.6);
    shade.setColorAt(0, QColor::fromHsv((pack * 11 + index * 7) % 360, 200, 255));
    shade.setColorAt(1, QColor::fromHsv((pack * 11 + index * 7) % 360, 255, 90));
    painter.setBrush(shade);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(12, 12, side - 24, side - 24));
    return image;
}

void makePacks(const QString &icons)
{
    for (int pack = 0; pack < packCount; ++pack) {
        const QString folder = icons + QString("/Pack%1.ovIconPack").arg(pack, 2, 10, QChar('0'));
        QDir().mkpath(folder + "/icons");
        QJsonArray list;
        for (int index = 0; index < iconsPerPack; ++index) {
            const QString relative = QString("icons/%1.png").arg(index);
            icon(pack, index).save(folder + '/' + relative);
            list.append(QJsonObject{{"path", relative}, {"name", QString("Icon %1").arg(index)}});
        }
        IconPackFixture::writeJson(folder + "/icons.json", list);
    }
}

// The longest time between two turns of the event loop while it runs.
class LoopWatch : public QObject
{
public:
    LoopWatch()
    {
        m_timer.setInterval(2);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, m_sinceLast.restart());
        });
    }
    void start()
    {
        m_longest = 0;
        m_sinceLast.start();
        m_timer.start();
    }
    qint64 stop()
    {
        m_timer.stop();
        return std::max(m_longest, m_sinceLast.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_longest = 0;
};
}

int main(int argc, char *argv[])
{
    useOffscreenPlatformByDefault();
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTextStream out(stdout);
    makePacks(Utilities::getOrvaneIconsPath());
    out << "packs: " << packCount << " x " << iconsPerPack << " icons of " << side << " x " << side << Qt::endl;

    QList<double> shown;
    QList<double> painted;
    QList<double> blocked;
    LoopWatch watch;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        auto *library = new OVIconLibrary;
        library->show();
        QCoreApplication::processEvents();
        shown.append(clock.nsecsElapsed() / 1e6);
        // From here on the thumbnails come in while the window is up.
        watch.start();
        while (library->isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents();
        library->findChild<QListView *>("iconGrid")->viewport()->grab();
        painted.append(clock.nsecsElapsed() / 1e6);
        blocked.append(double(watch.stop()));
        delete library;
    }
    const Figures show = figures(shown);
    const Figures paint = figures(painted);
    const Figures block = figures(blocked);
    out << "window shown (ms):            median " << show.median << ", worst " << show.worst << " (target 300)" << Qt::endl;
    out << "every thumbnail in (ms):      median " << paint.median << ", worst " << paint.worst << " (target 3000)"
        << Qt::endl;
    out << "longest GUI-thread block while loading (ms): median " << block.median << ", worst " << block.worst << " (target 50)"
        << Qt::endl;
    return 0;
}
