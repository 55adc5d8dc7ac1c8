// The page bar of a scene switch, in the process: a shown bar 1,000 px wide torn down and built again
// for a scene of 10 pages, one of 30 (the bar full, 25 buttons on screen) and one of 1,000 (or as
// many as asked), in alternating rounds, laid out as the window shows it. Reports the median of each
// step (the buttons torn down and made, their binding to the pages, the layout) and the whole, and
// the whole's ratios large/small and large/full: the bar makes only the buttons on screen, so a
// large scene costs what a full bar does (target <= 1.5), a full bar more than 10 buttons.
//   bench_pagebar [rounds, 20 by default] [large pages]

#include "offscreenplatform.h"
#include "ovpages.h"
#include "privatehome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {
struct Steps
{
    QList<double> clear;
    QList<double> build;
    QList<double> layout;
    QList<double> whole;
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

QJsonObject pagesOf(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QString("Page%1.sdProfile").arg(i, 4, 10, QChar('0')));
    return QJsonObject{{"Pages", list}, {"Current", list.first()}};
}

// The bar emptied and built for the pages, then laid out and painted as a shown window is.
void switchTo(OVPages &bar, const QJsonObject &pages, Steps &steps)
{
    QElapsedTimer clock;
    clock.start();
    bar.rebuildButtons(int(pages.value("Pages").toArray().size()));
    const qint64 cleared = clock.nsecsElapsed();
    bar.initPageWidget(pages, false);
    const qint64 built = clock.nsecsElapsed();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const qint64 laid = clock.nsecsElapsed();
    steps.clear << cleared / 1e6;
    steps.build << (built - cleared) / 1e6;
    steps.layout << (laid - built) / 1e6;
    steps.whole << laid / 1e6;
}
}

int main(int argc, char *argv[])
{
    useOffscreenPlatformByDefault();
    QTemporaryDir home;
    usePrivateHome(home.path());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 20;
    const int large = argc > 2 ? qMax(11, QByteArray(argv[2]).toInt()) : 1000;
    QWidget window;
    window.resize(1000, 200);
    OVPages bar(&window);
    bar.setGeometry(0, 0, 1000, 60);
    bar.setCurrentMainProfileName("Main.sdProfile");
    bar.setCurrentMainProfilePath(home.filePath("Main.sdProfile"));
    window.show();
    const QJsonObject small = pagesOf(10);
    const QJsonObject full = pagesOf(30);
    const QJsonObject big = pagesOf(large);
    Steps toSmall;
    Steps toFull;
    Steps toLarge;
    // Warm-up: the style sheets are parsed and cached once.
    Steps warm;
    switchTo(bar, small, warm);
    switchTo(bar, big, warm);
    for (int round = 0; round < rounds; ++round) {
        switchTo(bar, small, toSmall);
        switchTo(bar, big, toLarge);
        switchTo(bar, small, warm);
        switchTo(bar, full, toFull);
    }
    QTextStream out(stdout);
    const auto report = [&out](const QString &what, const Steps &steps) {
        out << what << ": buttons " << QString::number(median(steps.clear), 'f', 2) << " ms, binding "
            << QString::number(median(steps.build), 'f', 2) << " ms, layout " << QString::number(median(steps.layout), 'f', 2)
            << " ms, whole " << QString::number(median(steps.whole), 'f', 2) << " ms (median)\n";
    };
    report(QString("to 10 pages (from %1)").arg(large), toSmall);
    report(QString("to 30 pages (from 10)"), toFull);
    report(QString("to %1 pages (from 10)").arg(large), toLarge);
    out << "ratio large/small: " << QString::number(median(toLarge.whole) / median(toSmall.whole), 'f', 2)
        << ", large/full: " << QString::number(median(toLarge.whole) / median(toFull.whole), 'f', 2)
        << " (target <= 1.5)\n";
    return 0;
}
