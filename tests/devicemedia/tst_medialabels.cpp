/*
 * Exercises two label classes without any device: one plays a GIF file or a stored list of frames,
 * the other holds notes text. GIF tests either give the label a path in a temporary folder or hand
 * it ready frames, then read the outcome from the pixmap and text it shows. The notes test watches
 * the parent widget for mouse events the label should have kept.
 */
#include "mediaprobe.h"
#include "ovgifdisplaylabel.h"
#include "ovscreensaverlabel.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QMouseEvent>
#include <QSet>
#include <QTemporaryDir>

namespace {
QImage filled(const QColor &colour)
{
    QImage frame(4, 4, QImage::Format_RGB32);
    frame.fill(colour);
    return frame;
}

QRgb shownColour(const QLabel &label)
{
    // The mask drops the alpha byte, so a red pixel stored as 0xffff0000 compares equal to plain
    // 0xff0000. One pixel is enough because each test frame has a single colour.
    return label.pixmap().toImage().pixel(1, 1) & 0xffffff;
}
}

// The GIF preview label and the notes labels of the screensaver page.
class TestMediaLabels : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

private slots:
    void gifSourceMustBeAReadableGif_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("an animation") << "moving.gif" << true;
        QTest::newRow("capital suffix") << "MOVING.GIF" << false;
        QTest::newRow("not a picture") << "text.gif" << false;
    }
    void gifSourceMustBeAReadableGif()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QVERIFY(MediaProbe::makeGif(m_folder.filePath("moving.gif"), QSize(32, 24), 3, 4));
        // The copy has the same valid content, so a refusal of it can only come from the suffix.
        QFile::copy(m_folder.filePath("moving.gif"), m_folder.filePath("MOVING.GIF"));
        writeFile(m_folder.filePath("text.gif"), "not a picture");
        OVGifDisplayLabel label;
        label.setText("notes");
        QCOMPARE(label.setGifSource(m_folder.filePath(name)), accepted);
        // An accepted source clears the notes text, a refused one leaves it standing.
        QCOMPARE(label.text().isEmpty(), accepted);
        if (accepted)
            QTRY_VERIFY(!label.pixmap().isNull());
    }

    // The frames follow one another at the interval, the first after the last.
    void framesLoopAtTheInterval()
    {
        OVGifDisplayLabel label;
        label.startDisplay(); // nothing stored: nothing happens
        QVERIFY(label.pixmap().isNull());
        label.setGifInfo({120, {filled(Qt::red), filled(Qt::green)}});
        label.startDisplay();
        QList<QRgb> shown;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     // Zero stands for no picture yet and is never appended.
                                     // Polling may see a frame many times, so only a change of
                                     // colour counts, and three entries mean the sequence has
                                     // wrapped, for example red, green, red.
                                     const QRgb now = label.pixmap().isNull() ? 0 : shownColour(label);
                                     if (now && (shown.isEmpty() || shown.last() != now))
                                         shown.append(now);
                                     return shown.size() >= 3;
                                 }()),
                                 5000);
        // Red and green in turn: after the last frame the first.
        QCOMPARE(shown.at(0), shown.at(2));
        QCOMPARE(QSet<QRgb>({shown.at(0), shown.at(1)}), (QSet<QRgb>{0xff0000, 0x00ff00}));
        label.stopDisplay();
        QVERIFY(label.pixmap().isNull());
        QVERIFY(label.text().isEmpty());
    }

    void noIntervalStartsNothing()
    {
        OVGifDisplayLabel label;
        label.setGifInfo({0, {filled(Qt::red)}});
        label.startDisplay();
        // Gives a timer wrongly started with interval 0 the time to fire.
        QTest::qWait(50);
        QVERIFY(label.pixmap().isNull());
    }

    // Every click stays with the notes; a right click opens no menu while changing is off.
    void notesKeepTheirClicks()
    {
        QWidget page;
        OVDasvinScreensaverLabel notes(&page, false);
        notes.setText("notes");
        int reachedPage = 0;
        struct Counter : QObject
        {
            int *count;
            explicit Counter(int *c) : count(c) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                    || event->type() == QEvent::MouseButtonDblClick)
                    ++*count;
                // Returning false lets the event go on, so the filter counts without changing
                // delivery.
                return false;
            }
        } counter(&reachedPage);
        page.installEventFilter(&counter);
        page.show();
        QTest::mouseClick(&notes, Qt::RightButton);
        QTest::mouseDClick(&notes, Qt::LeftButton);
        QCOMPARE(reachedPage, 0);
        notes.updateImage();
        QCOMPARE(notes.text(), QString("notes"));
    }
};

ORVANE_TEST_MAIN(TestMediaLabels)
#include "tst_medialabels.moc"
