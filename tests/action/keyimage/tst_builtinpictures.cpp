/*
 * Runs the BuiltinImageNames rules over a grid of models, knob and grey flags, numbers and
 * targets, and turns each distinct pair of plugin and name into one test row. everyNameIsShipped
 * then resolves the row to a file below the plugin sources and decodes it. gallery goes the other
 * way: it lists the files in the folders without asking the rules and paints them on one sheet. A
 * further plugin therefore has to be entered both in the row generation and in pictureFolders.
 */
#include "builtinimagenames.h"
#include "testenvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QtTest>

// Every picture name the built-in rules can choose is a picture shipped in the folder of the plugin
// whose action chooses it; and one sheet of all of them, left in the build tree to be looked at.

namespace {
const QString plugins = QStringLiteral(ORVANE_TEST_SOURCE_DIR "/../resources/plugins");
const QString multimediaPlugin = QStringLiteral("com.verrow.orvane.system.multimedia.ovPlugin");
const QString brightnessPlugin = QStringLiteral("com.verrow.orvane.device.brightness.ovPlugin");
const QString pagePlugin = QStringLiteral("com.verrow.orvane.page.ovPlugin");
const QString profilePlugin = QStringLiteral("com.verrow.orvane.profile.rotate.ovPlugin");
const QString knobGroupPlugin = QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup.ovPlugin");
const QString hotkeyPlugin = QStringLiteral("com.verrow.orvane.system.hotkey.ovPlugin");
const QString microphonePlugin = QStringLiteral("com.verrow.orvane.quickcontrol.ovPlugin");
const QString touchStripPlugin = QStringLiteral("com.verrow.orvane.touchbar.ovPlugin");
const QString lightsPlugin = QStringLiteral("com.verrow.orvane.device.sibrowproLED+-.ovPlugin");
// Read by gallery alone; the order here is the order of the pictures on the sheet.
const QStringList pictureFolders{multimediaPlugin, brightnessPlugin, pagePlugin,       profilePlugin, knobGroupPlugin,
                                 hotkeyPlugin,     microphonePlugin, touchStripPlugin, lightsPlugin};

// One model of each family the rules tell apart; the Yabbet family has members outside its two
// shorter lists. Empty: a key without a device.
const QStringList models{"",      "Orvane[TavrikV2]", "YabbetPro",     "Pestow",
                         "Qeltra-Yabbet", "YabbetV25", "SorquelSaquenG", "SibrowProUS"};

// The file a picture reader opens for the plugin-relative name; empty when it opens none.
QString shippedFile(const QString &plugin, const QString &name)
{
    // Most names come without an extension. QImageReader then tries the supported ones in turn,
    // and fileName() gives the file it found, extension included.
    QImageReader reader(plugins + "/" + plugin + "/" + name);
    return reader.canRead() ? reader.fileName() : QString();
}
}

class TestBuiltinPictures : public QObject
{
    Q_OBJECT

private slots:
    // Every name of every sub-action on every family, key and knob, plain and grey.
    void everyNameIsShipped_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::addColumn<QString>("name");
        // Plugin and name joined, for the pairs that already have a row. Many combinations lead to
        // the same picture, and without this set it would be tested again for each.
        QSet<QString> rows;
        // An empty name means that no picture was chosen and makes no row. For a repeated name the
        // first combination wins, so the origin in the row's title is one way to reach the
        // picture, not the full list.
        const auto add = [&rows](const QString &plugin, const QString &name, const QString &origin) {
            if (name.isEmpty() || rows.contains(plugin + name))
                return;
            rows.insert(plugin + name);
            QTest::newRow(qPrintable(name + " (" + origin + ")")) << plugin << name;
        };
        for (const QString &model : models) {
            for (const bool knob : {false, true}) {
                for (const bool grey : {false, true}) {
                    const BuiltinImageKey key{model, knob, grey};
                    const QString origin = (model.isEmpty() ? QStringLiteral("no device") : model)
                                           + (knob ? " knob" : " key") + (grey ? " grey" : "");
                    // The loops start before the first number and end after the last, so a rule
                    // that wrongly names a picture for -1 or 23 gets a row as well.
                    for (int index = -1; index <= 23; ++index)
                        add(multimediaPlugin, BuiltinImageNames::multimedia(index, key), origin);
                    for (int index = -1; index <= 2; ++index)
                        add(brightnessPlugin, BuiltinImageNames::deviceBrightness(index, key), origin);
                    add(multimediaPlugin, BuiltinImageNames::systemVolume(key), origin);
                    // Pages -1, 0 and 11 bring in the fallback picture without a number.
                    for (int page = -1; page <= 11; ++page)
                        add(pagePlugin, BuiltinImageNames::pageChange(page, key), origin);
                    for (const QString target : {"", "PreviousScene", "previousscene", "a-profile"})
                        add(profilePlugin, BuiltinImageNames::switchProfile(target, key), origin);
                    // knobImage gives Images/icon back where no knob picture applies, so that name
                    // becomes a row too and has to exist in both plugins.
                    for (const bool muted : {false, true}) {
                        add(hotkeyPlugin,
                            BuiltinImageNames::knobImage("Images/icon", "com.verrow.orvane.system.hotkey", key, muted),
                            origin);
                        add(microphonePlugin,
                            BuiltinImageNames::knobImage("Images/icon", "com.verrow.orvane.quickcontrol.microphone",
                                                         key, muted),
                            origin);
                    }
                }
            }
            // The keyboard family's default volume key.
            add(touchStripPlugin, QStringLiteral("Images/volume/btn_media_volume_sibrow_default"), "keyboard default");
            // These names depend on neither knob nor grey, so they are added outside the inner
            // loops. Both plugins need their own copy of the pictures.
            for (const QString &plugin : {knobGroupPlugin, hotkeyPlugin}) {
                add(plugin, BuiltinImageNames::knobOperatingGroup(model), model);
                add(plugin, QStringLiteral("Images/Yabbet_Knob_btn_custom_trigger_hotkey_grey"), model);
            }
        }
    }
    void everyNameIsShipped()
    {
        QFETCH(QString, plugin);
        QFETCH(QString, name);
        const QString file = shippedFile(plugin, name);
        QVERIFY2(!file.isEmpty(), qPrintable(plugin + "/" + name + " is not shipped"));
        // Canonical paths resolve links and dots, so a name that leads out of the plugin's folder
        // fails even when the file opens. The closing slash keeps a sibling folder with a longer
        // name from matching.
        QVERIFY(QFileInfo(file).canonicalFilePath().startsWith(QDir(plugins + "/" + plugin).canonicalPath() + "/"));
        // canRead() only judged that the data looks like a picture; decoding it in full also finds
        // a damaged file.
        QImageReader reader(file);
        QVERIFY2(!reader.read().isNull(), qPrintable(file + ": " + reader.errorString()));
    }

    // The pictures of the five actions, of knob groups, hotkey and microphone knobs, side by side with
    // their names.
    void gallery()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        QList<std::pair<QString, QImage>> pictures;
        for (const QString &plugin : pictureFolders) {
            const QDir images(plugins + "/" + plugin + "/Images");
            for (const QString &file : images.entryList(QDir::Files, QDir::Name)) {
                // Plugin icons are left off the sheet, except the one of the multimedia plugin.
                if (QFileInfo(file).baseName() == QLatin1String("icon") && plugin != multimediaPlugin)
                    continue;
                const QImage picture(images.filePath(file));
                QVERIFY2(!picture.isNull(), qPrintable(images.filePath(file)));
                pictures.append({QFileInfo(file).completeBaseName(), picture});
            }
        }
        constexpr int cell = 96;
        constexpr int label = 26;
        constexpr int columns = 14;
        // Division rounded up, so a started row counts: 141 pictures give (141 + 13) / 14 = 11
        // rows, 140 give 10.
        const int rows = int((pictures.size() + columns - 1) / columns);
        QImage sheet(columns * (cell + 8), rows * (cell + label + 8), QImage::Format_RGB32);
        sheet.fill(QColor(60, 60, 64));
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont font = painter.font();
        font.setPixelSize(8);
        painter.setFont(font);
        painter.setPen(Qt::white);
        for (int i = 0; i < pictures.size(); ++i) {
            // Each place is 104 wide and 130 high, the picture 4 in from its corner. Picture 15 is
            // in column 1 of row 1, at x 1 x 104 + 4 = 108 and y 1 x 130 + 4 = 134.
            const QRect place((i % columns) * (cell + 8) + 4, (i / columns) * (cell + label + 8) + 4, cell, cell);
            // The picture is stretched to the square cell, so one of other proportions looks
            // distorted on the sheet.
            painter.drawImage(place, pictures.at(i).second);
            painter.drawText(QRect(place.left() - 2, place.bottom() + 2, cell + 4, label),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, pictures.at(i).first);
        }
        painter.end();
        // A missing folder lists no files and would pass the loop unnoticed; the total catches
        // that.
        QVERIFY(pictures.size() > 140);
        QVERIFY(sheet.save(QStringLiteral(GALLERY_DIR "/builtin-pictures.png")));
    }
};

ORVANE_TEST_MAIN(TestBuiltinPictures)
#include "tst_builtinpictures.moc"
