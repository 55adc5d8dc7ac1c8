#include "inspectorbench.h"
#include "inspectorform.h"
#include "inspectortext.h"
#include "ovactioncanvaslabel.h"
#include "testenvironment.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

namespace {
QString builtin(const char *suffix)
{
    return QStringLiteral("com.verrow.orvane.") + suffix;
}
}

// Which form a clicked key gets: one per built-in kind, none for the kinds without one, and the grey
// and removed-plugin states.
class TestInspectorDispatch : public QObject
{
    Q_OBJECT

    InspectorBench m_bench;

    QStringList visibleForms() const
    {
        QStringList shown;
        for (InspectorForm *form : m_bench.panel()->findChildren<InspectorForm *>()) {
            if (form->isVisibleTo(m_bench.panel()))
                shown.append(QString::fromLatin1(form->metaObject()->className()));
        }
        return shown;
    }

private slots:
    void formPerKind_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("form");
        QTest::newRow("folder return") << builtin("profile.backtoparent") << "ActionTipForm";
        QTest::newRow("page next") << builtin("page.next") << "ActionTipForm";
        QTest::newRow("profile switch") << builtin("profile.rotate") << "SwitchProfileForm";
        QTest::newRow("microphone") << builtin("quickcontrol.microphone") << "MicrophoneRows";
        QTest::newRow("brightness") << builtin("device.brightness") << "BrightnessForm";
        QTest::newRow("website") << builtin("system.website") << "WebsiteForm";
        QTest::newRow("hotkey") << builtin("system.hotkey") << "HotkeyForm";
        QTest::newRow("OBS shortcut") << builtin("obsstudio.shortcutup") << "HotkeyForm";
        QTest::newRow("hotkey switch") << builtin("system.hotkeySwitch") << "HotkeySwitchForm";
        QTest::newRow("open") << builtin("system.open") << "OpenFileForm";
        QTest::newRow("close") << builtin("system.close") << "OpenFileForm";
        QTest::newRow("text") << builtin("system.text") << "TextForm";
        QTest::newRow("password") << builtin("system.password") << "PasswordForm";
        QTest::newRow("sound") << builtin("soundboard.playaudio") << "SoundboardForm";
        QTest::newRow("routine") << builtin("multiactions.routine") << "MultiActionControls";
        QTest::newRow("carousel") << builtin("multiactions.LunBo") << "MultiActionControls";
        QTest::newRow("network") << builtin("network.udp") << "NetworkForm";
        QTest::newRow("volume, no form") << builtin("system.volume") << "";
        QTest::newRow("multimedia, no form") << builtin("system.multimedia") << "";
        QTest::newRow("stop sound, no form") << builtin("soundboard.stopaudioplay") << "";
        QTest::newRow("case differs: a plugin type") << builtin("system.Volume") << "";
    }
    void formPerKind()
    {
        QFETCH(QString, action);
        QFETCH(QString, form);
        QVERIFY(m_bench.show(action, QJsonObject{}));
        QCOMPARE(visibleForms(), form.isEmpty() ? QStringList() : QStringList{form});
        QVERIFY(!m_bench.find<QWidget>("PropertyInspectorWebView"));
    }

    // A plugin action whose plugin is not installed: the custom category, no form, no title.
    void removedPluginShowsCustom()
    {
        QVERIFY(m_bench.show("com.test.gone.action", QJsonObject{},
                             QJsonArray{QJsonObject{{"Image", ""}, {"Title", "kept"}}}));
        QCOMPARE(m_bench.find<QLabel>("actionCategoryLabel")->text(), InspectorText::text("Custom_", "自定义："));
        QVERIFY(visibleForms().isEmpty());
        QVERIFY(m_bench.panel()->findChild<QTextEdit *>()->toPlainText().isEmpty());
        QVERIFY(!m_bench.find<QWidget>("PropertyInspectorWebView"));
    }

    // A grey key shows the grey tip and no form, by picture name or by flag.
    void greyKeyShowsTheTip_data()
    {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<bool>("grey");
        QTest::newRow("grey picture") << QJsonObject{{"Image", "a_grey.png"}, {"isGrey", false}} << true;
        QTest::newRow("flag without picture") << QJsonObject{{"Image", ""}, {"isGrey", true}} << true;
        QTest::newRow("picture wins over flag") << QJsonObject{{"Image", "a.png"}, {"isGrey", true}} << false;
    }
    void greyKeyShowsTheTip()
    {
        QFETCH(QJsonObject, state);
        QFETCH(bool, grey);
        QVERIFY(m_bench.show(builtin("system.text"), QJsonObject{}, QJsonArray{state}));
        QCOMPARE(m_bench.find<QLabel>("greyActionTips")->isVisibleTo(m_bench.panel()), grey);
        QCOMPARE(visibleForms().isEmpty(), grey);
    }
};

ORVANE_TEST_MAIN(TestInspectorDispatch)
#include "tst_inspectordispatch.moc"
