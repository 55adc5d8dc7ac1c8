// Renders every shared widget to a PNG in the given folder (default: ./gallery), for looking at.

#include "backgroundwidget.h"
#include "clickablelabel.h"
#include "customslidert.h"
#include "draggablebutton.h"
#include "frostelslider.h"
#include "languageutilities.h"
#include "loadingbox.h"
#include "mycheckbox.h"
#include "ovbaseselectbutton.h"
#include "ovcomboboxwidget.h"
#include "ovdroptextedit.h"
#include "ovfunctionbutton.h"
#include "ovknobbackground.h"
#include "ovlightknolabel.h"
#include "ovpropertyanimationtips.h"
#include "ovradiobutton.h"
#include "ovspinbox.h"
#include "ovtextedit.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenu>
#include <QPainter>

namespace {
// Set once in main before the first picture is taken. Every output path is built from it by adding
// "/" and a file name.
QString s_folder;
// Counts pictures that failed instead of stopping at the first, so one broken widget does not keep
// the later ones from being rendered. main turns the total into the exit code.
int s_failures = 0;

// A dark panel like the program's forms, so the widgets are seen on their usual ground.
QWidget *panel(QSize size)
{
    auto *widget = new QWidget;
    // The rule has no selector, so Qt also applies it to the child widgets, unless they have a
    // style of their own that overrides it.
    widget->setStyleSheet("background-color: rgb(46, 46, 46);");
    widget->resize(size);
    return widget;
}

// Shows the widget, grabs it with its children and writes the result as name.png in the output
// folder. A picture counts as failed if it is one flat colour or cannot be written.
void save(QWidget *widget, const QString &name)
{
    widget->show();
    // Lets pending show, resize and layout events run before the grab.
    QApplication::processEvents();
    const QImage image = widget->grab().toImage();
    const QString path = s_folder + "/" + name + ".png";
    // Compares pixels with the top-left one and stops both loops at the first difference. An empty
    // image leaves this false, as does a panel whose child drew nothing visible.
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; ++y)
        for (int x = 0; x < image.width() && !varied; ++x)
            varied = image.pixel(x, y) != image.pixel(0, 0);
    // The flat-colour test comes first, so such an image is reported without being written.
    if (!varied || !image.save(path)) {
        qCritical().noquote() << "Could not render" << name << "to" << path;
        ++s_failures;
    }
    widget->hide();
}
}

int main(int argc, char *argv[])
{
    TestEnvironment::instance();
    QApplication app(argc, argv);
    // Qt derives default settings and data locations from these two names, so they are set before
    // the language code and the widgets run.
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    LanguageUtilities::instance()->initLanguage(QStringLiteral("HEMBRAST"));
    LanguageUtilities::instance()->setLanguageString(QStringLiteral("en"));
    // Without an argument the folder lies under the current working directory, not beside the
    // executable.
    s_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath() + "/gallery";
    // Creates missing parent folders too and accepts an existing folder. If it fails, the image
    // writes below fail and are counted.
    QDir().mkpath(s_folder);

    {
        QWidget *ground = panel({220, 50});
        auto *button = new OVBaseSelectButton(ground);
        button->setGeometry(10, 10, 200, 30);
        button->setItems({"Scene 1", "Scene 2 with a long name", "Scene 3"}, {"a", "b", "c"});
        button->setDefaultItem(1);
        save(ground, "ovbaseselectbutton");
        // The menu is a window of its own and does not appear in a grab of the panel, so it is
        // saved separately. This needs the button to own a QMenu with at least two actions, since
        // index 1 is the second one.
        auto *menu = button->findChild<QMenu *>();
        menu->actions().at(1)->setIcon(QIcon(":/images/selected.png"));
        menu->setDefaultAction(menu->actions().at(1));
        menu->setMinimumWidth(240);
        menu->adjustSize();
        save(menu, "ovbaseselectbutton-menu");
    }
    {
        QWidget *ground = panel({220, 50});
        auto *box = new OVComboBoxWidget(ground);
        box->setGeometry(10, 10, 200, 30);
        box->updatemap({{"Shift", true}, {"Control", true}});
        save(ground, "ovcomboboxwidget");
        // The same widget without a call to updatemap, to show it before it has entries.
        QWidget *empty = panel({220, 50});
        (new OVComboBoxWidget(empty))->setGeometry(10, 10, 200, 30);
        save(empty, "ovcomboboxwidget-empty");
    }
    {
        QWidget *ground = panel({240, 70});
        auto *radio = new OVRadioButton(ground);
        radio->setText("A radio button whose long text wraps onto a second line");
        radio->setChecked(true);
        radio->setGeometry(10, 10, 220, 50);
        save(ground, "ovradiobutton");
    }
    {
        QWidget *ground = panel({80, 80});
        (new OVFunctionButton(":/images/default.png", ground))->setGeometry(10, 10, 60, 60);
        save(ground, "ovfunctionbutton");
        QWidget *labelGround = panel({160, 40});
        auto *label = new ClickableLabel(labelGround);
        label->setText("<span style='color:white'>Clickable label</span>");
        label->setGeometry(10, 10, 140, 20);
        save(labelGround, "clickablelabel");
    }
    {
        auto *box = new LoadingBox;
        box->start();
        // Runs the event loop for at least 8 x 20 = 160 ms, so timers can fire before the grab.
        for (int i = 0; i < 8; ++i)
            QTest::qWait(20);
        const QImage image = box->grab().toImage();
        // The grab is painted over an opaque colour so that transparent areas become visible. This
        // path bypasses save, so only a failed write counts here, not a flat picture.
        QImage onGround(image.size(), QImage::Format_ARGB32);
        onGround.fill(QColor(90, 120, 160));
        // The temporary painter is destroyed at the end of this statement, so painting has
        // finished before the image is saved.
        QPainter(&onGround).drawImage(0, 0, image);
        if (!onGround.save(s_folder + "/loadingbox.png"))
            ++s_failures;
        box->stop();
    }
    {
        auto *background = new BackgroundWidget;
        background->resize(200, 100);
        // 40 x 20 has the same 2:1 shape as the 200 x 100 widget, so filling it means scaling by
        // five in both directions.
        QPixmap picture(40, 20);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 40, 20);
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(1, Qt::darkCyan);
        painter.fillRect(picture.rect(), gradient);
        // Painting must end before the pixmap is handed over, as Qt does not allow copying one
        // that is still being painted on.
        painter.end();
        background->setBackgroundPixmap(picture);
        save(background, "backgroundwidget");
    }
    {
        QWidget *ground = panel({300, 50});
        // Installed on the panel, the layout positions the buttons, so they get no geometry of
        // their own.
        auto *row = new QHBoxLayout(ground);
        for (const char *name : {"Page 1", "Page 2", "Page 3"}) {
            auto *page = new DraggableButton(ground, row);
            page->setText(name);
            page->setStyleSheet("color: white; border: 1px solid rgb(122, 122, 122); padding: 4px;");
            row->addWidget(page);
        }
        save(ground, "draggablebutton");
    }
    {
        QWidget *ground = panel({200, 60});
        const QColor colors[] = {QColor(255, 0, 0), QColor(0, 200, 0), QColor(0, 120, 255), QColor(255, 200, 0)};
        for (int i = 0; i < 4; ++i) {
            auto *swatch = new OVLightKnoLabel(nullptr, ground);
            // A step of 48 is the 36 pixel width plus a gap of 12. The swatches start at 10, 58,
            // 106 and 154, and the last ends at 190, leaving 10 pixels on the right.
            swatch->setGeometry(10 + 48 * i, 10, 36, 36);
            swatch->setLightColor(colors[i]);
        }
        save(ground, "ovlightknolabel");
        QWidget *knobGround = panel({120, 120});
        (new OVKnobBackground(QColor(60, 60, 60), knobGround))->setGeometry(10, 10, 100, 100);
        save(knobGround, "ovknobbackground");
    }
    {
        QWidget *ground = panel({420, 90});
        auto *tips = new OVPropertyAnimationTips(ground);
        tips->resize(360, 64);
        tips->updateLocation(ground->size());
        tips->showPropertyAnimationTips("Plugin installed", "The plugin is ready to use.", QPixmap(":/images/selected.png"), 60000);
        // Shown ahead of save so that the event loop runs for 300 ms with the panel visible. save
        // alone processes events just once, which gives an animation no time to advance.
        ground->show();
        QTest::qWait(300);
        save(ground, "ovpropertyanimationtips");
    }
    {
        QWidget *ground = panel({220, 120});
        auto *layout = new QVBoxLayout(ground);
        auto *hex = new OVTextEdit(ground);
        hex->setStyleSheet("color: white; border: 1px solid rgb(122, 122, 122);");
        hex->setPlainText("01 0a 0F");
        auto *drop = new OVDropTextEdit(ground);
        drop->setStyleSheet("color: white; border: 1px solid rgb(122, 122, 122);");
        drop->setPlainText("/home/user/Music/a song.mp3");
        auto *spin = new OVSpinBox(ground);
        // The range comes before the value because Qt's spin boxes clamp to the current range, and
        // their default maximum is below 250.
        spin->setRange(0, 9999);
        spin->setValue(250);
        layout->addWidget(hex);
        layout->addWidget(drop);
        layout->addWidget(spin);
        save(ground, "text-inputs");
    }
    {
        QWidget *ground = panel({320, 80});
        auto *ticks = new CustomSliderT(ground);
        ticks->setGrooveHeight(6);
        ticks->setHandleRadius(6);
        ticks->setShowTicks(true);
        // Gives seven positions, 0 to 6, so the value 2 lies a third of the way along.
        ticks->setRange(0, 6);
        ticks->setValue(2);
        ticks->setGeometry(10, 5, 300, 24);
        ticks->setFixedSize(300, 24);
        auto *zoom = new FrostelSlider(ground);
        zoom->setGrooveHeight(3);
        zoom->setHandleRadius(6);
        zoom->setRange(1, 100);
        zoom->setValue(70);
        zoom->setGeometry(10, 45, 175, 24);
        save(ground, "sliders");
    }

    qInfo().noquote() << "Gallery written to" << s_folder;
    // Zero only if no picture failed, so a calling script can detect a problem. The folder is
    // printed in either case.
    return s_failures == 0 ? 0 : 1;
}
