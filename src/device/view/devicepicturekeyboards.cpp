/*
 * Builds two keyboard pictures out of nested box and grid layouts, with picture labels for the
 * drawn parts and keys from indexKey() for the live ones. The index passed to indexKey() ties a
 * position on the picture to a key of the device, so the loops must cover the indexes without gaps
 * or repeats. The first builder floats a transparent panel of keys and knobs over one large
 * drawing; the second stacks blocks of live keys between rows of key pictures in two columns.
 * Sizes are fixed pixel values that depend on each other, so changing one usually means
 * recalculating its neighbours.
 */
#include "devicepicturebuilder.h"

#include "devicepictures.h"
#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "ovknobbackground.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

// The keyboard pictures: the Sibrow keyboard's corner of keys and knobs over its drawing, and the
// VEMLOST keyboard's three blocks of keys among rows of ordinary keys.

namespace {
const QString knobKind = QStringLiteral("Knob");
// Between the VEMLOST keyboard's rows: the whole keyboard (two columns of 482 by 542) fits the
// canvas of the smallest main window of its edition, 1000 by 595.
constexpr int vemlostRowSpacing = 8;

// The pixmap is stretched to whatever size the label ends up with, so the callers fix at least its
// width.
QLabel *pictureLabel(const QPixmap &picture, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setScaledContents(true);
    label->setPixmap(picture);
    return label;
}

// A row of ten pictures of ordinary keys.
QHBoxLayout *keyPictureRow(QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // Loaded once and shared by the ten labels. The row itself has no parent layout until the
    // caller adds it to a column, while the labels belong to the given parent at once.
    const QPixmap key = DevicePictures::installedPixmap(QStringLiteral("KeyboardKey.png"), QSize(48, 48));
    for (int i = 0; i < 10; ++i) {
        QLabel *label = pictureLabel(key, parent);
        label->setFixedSize(48, 48);
        row->addWidget(label);
    }
    return row;
}
}

void DevicePictureBuilder::buildSibrowKeyboard()
{
    // The style sheet selects by this object name, which keeps the background image on the view
    // itself and off its child widgets.
    m_view->setObjectName(QStringLiteral("Sibrowprodevicedisplay"));
    m_view->setStyleSheet(QStringLiteral(
        "QWidget#Sibrowprodevicedisplay{ background-image: url(:/images/Sibrowpro/Sibrowpro_background.png);}"));
    QLabel *keyboard = pictureLabel(DevicePictures::pixmap(QStringLiteral(":/images/Sibrowpro/Sibrowxxx.png"), QSize(450, 384)),
                                    m_view);
    keyboard->setObjectName(QStringLiteral("SibrowKeyboardPicture"));
    keyboard->setFixedSize(450, 384);
    keyboard->setAlignment(Qt::AlignCenter);
    keyboard->setStyleSheet(QStringLiteral("QLabel{background: transparent;}"));

    QWidget *web = DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::keyboardWebPage), context(), m_view);
    web->raise();
    web->show();
    // The page is in no layout, so its size follows the view's through this connection, which ends
    // with the page.
    QObject::connect(m_view, &OVDeviceDisplayWidget::sizeChanged, web, [web](const QSize &size) { web->resize(size); });

    auto *overlay = new QWidget(keyboard);
    overlay->setObjectName(QStringLiteral("SibrowKeyPanel"));
    overlay->setFixedSize(178, 216);
    overlay->setStyleSheet(QStringLiteral("background: transparent; "));
    // The panel's left edge is at 450 - 198 = 252, and its width of 178 leaves 20 px of the
    // drawing free on the right.
    overlay->move(keyboard->width() - 198, 40);
    auto *hint = new QLabel(keyboard);
    hint->setObjectName(QStringLiteral("SibrowHint"));
    // The hint is created after the key panel and overlaps it, so it lies on top once shown.
    // Letting mouse events through keeps the keys beneath it usable.
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint->setAlignment(Qt::AlignCenter);
    hint->setScaledContents(true);
    hint->setFixedSize(166, 120);
    // 450 - 166.5 is 283.5, cut to 283, so the 166 px wide hint ends one pixel inside the drawing.
    hint->move(int(keyboard->width() - 166.5), 50);
    hint->hide();

    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    for (int index = 0; index < 6; ++index) {
        OVActionCanvasLabel *key = indexKey(overlay, index, 46);
        key->setObjectName(QStringLiteral("SibrowUKnow"));
        // Fills two rows of three from left to right: index 4 goes to row 1, column 1.
        grid->addWidget(key, index / 3, index % 3);
    }
    auto *keyBox = new QHBoxLayout;
    keyBox->setAlignment(Qt::AlignCenter);
    keyBox->setContentsMargins(0, 0, 9, 3);
    keyBox->addLayout(grid);
    auto *knobRow = new QHBoxLayout;
    knobRow->setAlignment(Qt::AlignCenter);
    knobRow->setContentsMargins(0, 0, 10, 0);
    knobRow->setSpacing(18);
    for (int index = 6; index < 9; ++index) {
        // Each knob sits in a 46 px cell that paints the knob background; the 41 px key centred in
        // it leaves a narrow rim of that background visible.
        auto *cell = new OVKnobBackground(m_view->getKnobBackgroundColor(), overlay);
        cell->setFixedSize(46, 46);
        OVActionCanvasLabel *key = indexKey(cell, index, 41, knobKind);
        key->setObjectName(QStringLiteral("SibrowUKnow"));
        // Set for the three knobs alone; the six keys above keep the state they were created with.
        key->setSendImageState(OVActionCanvasLabel::ScreenOnly);
        auto *box = new QVBoxLayout(cell);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(key, 0, Qt::AlignCenter);
        knobRow->addWidget(cell);
    }
    auto *overlayColumn = new QVBoxLayout(overlay);
    overlayColumn->setContentsMargins(0, 0, 0, 0);
    overlayColumn->setSpacing(7);
    overlayColumn->setAlignment(Qt::AlignCenter);
    // The knobs take the top of the panel although their indexes, 6 to 8, come after those of the
    // keys. The two stretches share the spare height, one between knobs and keys and one below the
    // keys.
    overlayColumn->addLayout(knobRow);
    overlayColumn->addStretch();
    overlayColumn->addLayout(keyBox);
    overlayColumn->addStretch();

    m_mainRow->addStretch();
    m_mainRow->addWidget(keyboard);
    m_mainRow->addStretch();
}

void DevicePictureBuilder::buildVemlostKeyboard()
{
    auto *panel = new QWidget(m_view);
    // Makes the widget paint the background from its style sheet. The QWidget rule also reaches
    // the children, until a child such as a block brings a sheet of its own.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("QWidget { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                                        "stop:0 #403F44, stop:1 #47464B); }"));
    // Makes one block of twenty live keys, two rows of ten, numbered from first. In block(20), row
    // 1 and column 3 give index 20 + 10 + 3 = 33. The caller still has to add the returned widget
    // to a column.
    const auto block = [this, panel](int first) {
        auto *lcd = new QWidget(panel);
        lcd->setAttribute(Qt::WA_StyledBackground);
        lcd->setMinimumSize(98, 98);
        lcd->setStyleSheet(QStringLiteral("QWidget { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
                                          "y2:0, stop:0 #4F4E52, stop:1 #5B5B5E); }"));
        auto *rows = new QVBoxLayout(lcd);
        rows->setContentsMargins(1, 1, 1, 1);
        rows->setSpacing(1);
        for (int row = 0; row < 2; ++row) {
            auto *line = new QHBoxLayout;
            line->setSpacing(0);
            for (int column = 0; column < 10; ++column)
                line->addWidget(indexKey(lcd, first + row * 10 + column, 48));
            rows->addLayout(line);
        }
        return lcd;
    };
    auto *left = new QVBoxLayout;
    left->setSpacing(vemlostRowSpacing);
    // Pushes the rows down, so that spare height collects above the logo.
    left->addStretch();
    QLabel *logo = pictureLabel(DevicePictures::installedPixmap(QStringLiteral("VEMLOST.png"), QSize(200, 50)), panel);
    logo->setFixedSize(200, 50);
    logo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *logoRow = new QHBoxLayout;
    logoRow->addWidget(logo);
    logoRow->addStretch();
    left->addLayout(logoRow);
    left->addLayout(keyPictureRow(panel));
    // With blocks at their minimum of 98, this column needs 50 for the logo, 5 * 48 for the key
    // pictures, 2 * 98 for the blocks and 7 * 8 for the gaps, 542 in all. Another row or a wider
    // gap breaks the fit described at vemlostRowSpacing.
    left->addWidget(block(0));
    left->addLayout(keyPictureRow(panel));
    left->addLayout(keyPictureRow(panel));
    left->addWidget(block(20));
    left->addLayout(keyPictureRow(panel));
    left->addLayout(keyPictureRow(panel));

    auto *right = new QVBoxLayout;
    right->setSpacing(vemlostRowSpacing);
    QLabel *screen = pictureLabel(DevicePictures::installedPixmap(QStringLiteral("KnobScreen.png"), QSize(430, 120)), panel);
    screen->setFixedWidth(430);
    screen->setAlignment(Qt::AlignCenter);
    right->addStretch(1);
    right->addWidget(screen);
    right->addStretch(1);
    auto *knobs = new QHBoxLayout;
    knobs->setAlignment(Qt::AlignCenter);
    knobs->setSpacing(24);
    // The knobs take indexes 40 to 44, between the left column's blocks (0 to 39) and the right
    // column's block (45 to 64).
    for (int index = 40; index < 45; ++index)
        knobs->addWidget(indexKey(panel, index, 48, knobKind));
    right->addLayout(knobs);
    right->addLayout(keyPictureRow(panel));
    right->addWidget(block(45));
    right->addLayout(keyPictureRow(panel));
    right->addLayout(keyPictureRow(panel));

    auto *columns = new QHBoxLayout(panel);
    columns->setContentsMargins(0, 0, 0, 0);
    // Two columns of 482 and this gap make 984, which stays under the 1000 px of the smallest
    // window.
    columns->setSpacing(20);
    columns->addLayout(left);
    columns->addLayout(right);
    auto *third = new QVBoxLayout;
    third->setSpacing(vemlostRowSpacing);
    columns->addLayout(third);
    m_mainRow->addWidget(panel);
}
