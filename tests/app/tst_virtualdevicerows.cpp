#include "mainwindowfixture.h"
#include "ovactioncanvaswidget.h"
#include "ovbaseselectbutton.h"
#include "ovdevicedisplaywidget.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovprofilemanager.h"
#include "ovsetting.h"
#include "profiledata.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"
#include "virtualdevicelabel.h"
#include "virtualdevicewidget.h"
#include "virtualorvane.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSpinBox>
#include <QTimer>

namespace {
const QString virtualModel = QStringLiteral("VirtualOrvane");

bool xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

// A click of the pointer in the widget, as a hand makes it on the X server: at the point given, in
// the middle by default.
bool click(QWidget *widget, QPoint at = QPoint(-1, -1))
{
    const QPoint global = widget->mapToGlobal(at.x() < 0 ? widget->rect().center() : at);
    return xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())})
           && xdotool({"click", "1"});
}

// Types the text over what the field holds, then Return.
bool typeInto(QWidget *field, const QString &text)
{
    return click(field) && xdotool({"key", "ctrl+a"}) && xdotool({"type", "--delay", "20", text})
           && xdotool({"key", "Return"});
}

QString crudiniValue(const QString &section, const QString &key)
{
    QProcess crudini;
    crudini.start("crudini", {"--get", Utilities::getOrvaneConfigFilePath(), section, key});
    crudini.waitForFinished(5000);
    return QString::fromUtf8(crudini.readAllStandardOutput()).trimmed();
}
}

// The virtual device's rows of the settings window, set with the pointer and the keyboard on an X
// server: the switch lists the device in the profile panel and choosing it there shows its keys; its
// columns, opacity and colour reach its grid, the current profile and the floating deck.
class TestVirtualDeviceRows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Orvane> m_window;
    OVSetting *m_setting = nullptr;
    OVActionCanvasWidget *m_canvas = nullptr;

    VirtualOrvane *virtualDevice() const
    {
        const QPointer<OVDeviceDisplayWidget> view = m_canvas->getDeviceWidget(virtualModel, QString());
        return view ? view->getVirtualOrvane() : nullptr;
    }

    // The settings window in front, nothing of the main window above it.
    void showSettingsAlone()
    {
        m_window->hide();
        m_window->showSettingWindow();
        m_setting->move(0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(m_setting));
    }

    template<typename T>
    T *row(const QString &name) const
    {
        return m_setting->findChild<T *>(name);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display (run it under xvfb-run)");
        if (QProcess::execute("xdotool", {"version"}) != 0)
            QFAIL("This test needs xdotool (scripts/install-deps.sh --tests)");
        VirtualOrvaneConfig config;
        config.HideUnusedKeys = false;
        QVERIFY(Utilities::setVirtualOrvaneConfig(config));
        m_window = makeMainWindow();
        m_canvas = m_window->findChild<OVActionCanvasWidget *>();
        m_setting = topLevelWindow<OVSetting>();
        m_window->resize(1200, 800);
        m_window->move(0, 0);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase() { m_window.reset(); }

    // Ticked on the General page, the virtual device is listed; chosen in the profile panel, the
    // canvas shows its keys.
    void switchListsTheDeviceAndChoosingShowsItsKeys()
    {
        showSettingsAlone();
        auto *box = row<QCheckBox>("virtualDeviceBox");
        QVERIFY(box && box->isVisible());
        // On its tick: the rest of the row is not the box.
        QVERIFY(click(box, QPoint(8, box->height() / 2)));
        QTRY_VERIFY(box->isChecked());
        QCOMPARE(crudiniValue("VirtualOrvane", "Added"), QString("true"));
        m_setting->grab().save(QStringLiteral(WINDOW_SCREENSHOT_DIR "/virtual-switch.png"));
        m_setting->hide();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

        auto *selector = m_window->findChild<OVBaseSelectButton *>("deviceSelectButton");
        QVERIFY(selector);
        QVERIFY(selector->getItems().contains(virtualModel));
        // The selector's menu runs its own event loop: its entry is clicked from inside it.
        bool chosen = false;
        QTimer chooser;
        chooser.setInterval(50);
        connect(&chooser, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || chosen)
                return;
            for (QAction *action : menu->actions()) {
                if (action->text() != virtualModel)
                    continue;
                chosen = true;
                chooser.stop();
                const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
                xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
                xdotool({"click", "1"});
            }
        });
        chooser.start();
        QVERIFY(click(selector));
        QTRY_VERIFY(chosen);
        QTRY_COMPARE(Utilities::getCurrentDevice(), virtualModel);
        QTRY_VERIFY(virtualDevice());
        QTRY_COMPARE(m_canvas->getCurrentDisplayWidget(), m_canvas->getDeviceWidget(virtualModel, QString()));
        QVERIFY(virtualDevice()->isVisible());
        QCOMPARE(virtualDevice()->keys().size(), 4);
        m_window->grab().save(QStringLiteral(WINDOW_SCREENSHOT_DIR "/virtual-canvas.png"));
    }

    // Three columns typed into the Device page: stored, the grid and the current profile take them,
    // the deck grows.
    void columnsGrowTheGridAndTheDeck()
    {
        VirtualOrvane *device = virtualDevice();
        QVERIFY(device);
        VirtualDeviceWidget *deck = device->getVirtualDeviceWidget();
        m_canvas->toggleVirtualOrvane();
        QTRY_VERIFY(deck->isVisible());
        const int narrow = deck->width();

        showSettingsAlone();
        QAbstractButton *deviceTab = nullptr;
        for (QAbstractButton *button : m_setting->findChildren<QAbstractButton *>()) {
            if (button->text() == QLatin1String("Device"))
                deviceTab = button;
        }
        QVERIFY(deviceTab);
        QVERIFY(click(deviceTab));
        auto *columns = row<QSpinBox>("virtualColumnsBox");
        QTRY_VERIFY(columns && columns->isVisible());
        QVERIFY(typeInto(columns, "3"));
        QTRY_COMPARE(device->getRCLayout(), qMakePair(2, 3));
        QCOMPARE(crudiniValue("VirtualOrvane", "Columns"), QString("3"));
        QCOMPARE(device->keys().size(), 6);
        QTRY_VERIFY(deck->width() > narrow);
        OVProfileManager::instance()->flushManifests();
        QString name;
        QString path;
        Utilities::getDeviceConfig(virtualModel, name, path, QString());
        const QJsonObject layout =
            QJsonDocument::fromJson(readFile(path + "/manifest.json")).object().value("RCLayout").toObject();
        QCOMPARE(layout.value("Column").toInt(), 3);
        QCOMPARE(layout.value("Row").toInt(), 2);
    }

    // Opacity 50 and a green background typed in: the deck's keys are drawn with them.
    void opacityAndColourReachTheDeckKeys()
    {
        VirtualDeviceWidget *deck = virtualDevice()->getVirtualDeviceWidget();
        QVERIFY(typeInto(row<QSpinBox>("virtualOpacityBox"), "50"));
        QTRY_COMPARE(deck->getOpacity(), 50);
        QVERIFY(typeInto(row<QLineEdit>("virtualBackgroundColorEdit"), "#00ff00"));
        QTRY_COMPARE(crudiniValue("VirtualOrvane", "BackgroundColor"), QString("#00ff00"));
        m_setting->grab().save(QStringLiteral(WINDOW_SCREENSHOT_DIR "/virtual-rows.png"));
        QVERIFY(!deck->getVirtualDeviceLabelsV().isEmpty());
        for (VirtualDeviceLabel *label : deck->getVirtualDeviceLabelsV()) {
            const QImage drawn = label->grab().toImage();
            const QColor band = drawn.pixelColor(label->getLabelBorderWidth() / 2, drawn.height() / 2);
            QVERIFY2(band.green() > 200 && band.red() < 60 && band.blue() < 60, qPrintable(band.name(QColor::HexArgb)));
            QVERIFY2(qAbs(band.alpha() - 127) <= 3, qPrintable(band.name(QColor::HexArgb)));
        }
        deck->grab().save(QStringLiteral(WINDOW_SCREENSHOT_DIR "/virtual-deck.png"));
    }
};

ORVANE_TEST_MAIN(TestVirtualDeviceRows)
#include "tst_virtualdevicerows.moc"
