/*
 * Builds a device model's picture into the view and installs the result as the view's layout.
 * build() centres what the family builder adds to a row, gives that row to the modes and passes it
 * to finish(). finish() wires the keys, stacks the optional skin area, the row and the page bar in
 * one column, and hands the side button and the function key window to the parts that use them.
 * Those parts are held by reference, so they must outlive this object. On a Gorvat device the
 * stored display mode is applied last, once the widgets it affects exist.
 */
#include "viewpicture.h"

#include "deviceviewlog.h"
#include "devicepicturebuilder.h"
#include "devicepicturefamily.h"
#include "devicewidgetfactory.h"
#include "ovdevice.h"
#include "ovpages.h"
#include "ovreplacewidget.h"
#include "viewbackgroundsender.h"
#include "viewconnectionhelp.h"
#include "viewdevices.h"
#include "viewfunctionkeywindow.h"
#include "viewkeyboard.h"
#include "viewkeys.h"
#include "viewmodes.h"
#include "viewpages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// The second argument is left empty, so the model name alone decides here, while build() also
// passes the view's device to the same lookup.
bool isKeyboardFamily(const QString &model)
{
    return DevicePictureFamily::of(model, QString()) == DevicePictureFamily::SibrowKeyboard;
}
}

ViewPicture::ViewPicture(OVDeviceDisplayWidget &view, ViewDevices &device, ViewKeys &keys, ViewModes &modes,
                         ViewPages &pages, ViewKeyboard &keyboard, ViewFunctionKeyWindow &functionKeyWindow,
                         ViewBackgroundSender &sender, ViewConnectionHelp &help)
    : m_view(view)
    , m_device(device)
    , m_keys(keys)
    , m_modes(modes)
    , m_pages(pages)
    , m_keyboard(keyboard)
    , m_functionKeyWindow(functionKeyWindow)
    , m_sender(sender)
    , m_help(help)
{
}

void ViewPicture::setLayoutWidgetsVisible(QLayout *layout, bool visible)
{
    if (!layout)
        return;
    // A spacer item has neither a widget nor a layout, so the recursion receives null for it and
    // returns at the check above. Without that check the stretches of a row would end in a null
    // dereference.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget())
            widget->setVisible(visible);
        else
            setLayoutWidgetsVisible(item->layout(), visible);
    }
}

void ViewPicture::build(const QString &model, OVDeviceDisplayWidget::DisplayDirection direction)
{
    auto *mainRow = new QHBoxLayout;
    mainRow->setAlignment(Qt::AlignCenter);
    mainRow->setContentsMargins(0, 0, 0, 0);
    mainRow->setSpacing(0);
    mainRow->addStretch();
    const DevicePictureFamily::Family family = DevicePictureFamily::of(model, m_view.getCurrentDeviceUUID());
    qCInfo(lcDeviceView).noquote() << "The view of" << model << "is drawn as picture family" << int(family)
                                   << "for the device" << m_view.getCurrentDeviceSerialNumber();
    // The family's items land between the two stretches, which share the spare width and so keep
    // the picture centred.
    DevicePictureBuilder(&m_view, model, mainRow, direction).build(family);
    mainRow->addStretch();
    // The modes get the row before finish() runs, because finish() already applies a display mode
    // on Gorvat devices. They keep this inner row even when finish() wraps it in a column.
    m_modes.setPictureRow(mainRow);
    finish(mainRow, model);
}

void ViewPicture::addSkinArea(QBoxLayout *pageColumn)
{
    // The label has no parent yet; it becomes a child of the view when finish() installs the page
    // column as the layout.
    auto *skinPicture = new QLabel;
    skinPicture->setObjectName(QStringLiteral("SkinPicture"));
    skinPicture->setFixedSize(288, 352);
    skinPicture->setAlignment(Qt::AlignCenter);
    // The picture is stretched to the fixed size without keeping its proportions: one of 576 x 352
    // would be squeezed to half its width.
    skinPicture->setScaledContents(true);
    const DeviceWidgetFactory::Context context{&m_view, m_device.current(), m_view.getCurrentDeviceUUID(),
                                               m_view.getCurrentDeviceSerialNumber()};
    QWidget *skinPanel =
        DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::skinTransferPanel), context, &m_view);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addStretch();
    pictureRow->addWidget(skinPicture);
    pictureRow->addStretch();
    auto *panelRow = new QHBoxLayout;
    panelRow->setSpacing(10);
    panelRow->addStretch();
    panelRow->addWidget(skinPanel);
    panelRow->addStretch();
    pageColumn->addLayout(pictureRow);
    pageColumn->addLayout(panelRow);
    // An explicit hide() keeps both widgets hidden when the view itself is shown; they appear once
    // something shows them.
    skinPicture->hide();
    skinPanel->hide();
    m_modes.setSkinArea(skinPicture, skinPanel);
}

void ViewPicture::finish(QLayout *mainRow, const QString &model)
{
    // Two models are in play: the page bar and the keyboard layout follow the model passed in,
    // while the skin area, the factory context, the F-key row and the display mode follow the
    // view's own device.
    const QString ownModel = m_view.getCurrentDeviceUUID();
    m_keys.wirePictureKeys(m_view.getCurrentDeviceSerialNumber());
    m_sender.publishKeys();

    OVPages *pageBar = m_pages.createPageBar(model);

    auto *pageColumn = new QVBoxLayout;
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setAlignment(Qt::AlignCenter);
    // The canvas sizes the view; the page bar's width does not hold it open.
    pageColumn->setSizeConstraint(QLayout::SetNoConstraint);
    pageColumn->addStretch();
    if (DevicePictureFamily::isGorvat(ownModel))
        addSkinArea(pageColumn);

    m_help.create();

    // The button is made for every model as a direct child of the view, but it is shown and
    // connected just for the keyboard family below.
    auto *sideButton = new QPushButton(&m_view);
    sideButton->setObjectName(QStringLiteral("SideButton"));
    sideButton->setFixedSize(20, 92);
    sideButton->setIcon(QIcon(QStringLiteral(":/images/Fendra_btn1.png")));
    sideButton->setIconSize(QSize(20, 92));
    sideButton->hide();
    m_keyboard.setSideButton(sideButton);
    const DeviceWidgetFactory::Context context{&m_view, m_device.current(), ownModel,
                                               m_view.getCurrentDeviceSerialNumber()};
    QWidget *functionKeys =
        DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::functionKeyWindow), context, &m_view);
    functionKeys->installEventFilter(&m_view);
    functionKeys->hide();
    m_functionKeyWindow.setWindow(functionKeys);
    // The "Pomdrel" keyboard's F-key row stands above its keys and opens the window under a key; the
    // line under it names what the keys carry.
    if (OVReplaceWidget *window = m_functionKeyWindow.replaceWidget(); window && ownModel == QLatin1String("Pomdrel")) {
        auto *column = new QVBoxLayout;
        column->setSpacing(6);
        column->addWidget(window->genFButton(&m_view), 0, Qt::AlignHCenter);
        column->addWidget(window->genBindingsLabel(&m_view), 0, Qt::AlignHCenter);
        column->addSpacing(8);
        column->addLayout(mainRow);
        // From here the name means the wrapping column, which owns the original row, so both
        // branches below place the F-key row together with the keys.
        mainRow = column;
    }

    if (isKeyboardFamily(model)) {
        // The side button stands at the right of the keyboard picture and widens or narrows it.
        auto *row = qobject_cast<QBoxLayout *>(mainRow);
        // The layout is not installed yet, so this search finds the picture only if the builder
        // already made it a descendant of the view.
        auto *keyboard = m_view.findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture"));
        // indexOf() sees direct items of the row and gives -1 for nested ones. With the leading
        // stretch at 0 and the picture at 1, the button goes in at 2, before the closing stretch.
        if (row && keyboard && row->indexOf(keyboard) >= 0)
            row->insertWidget(row->indexOf(keyboard) + 1, sideButton);
        sideButton->show();
        QObject::connect(sideButton, &QPushButton::clicked, &m_view, &OVDeviceDisplayWidget::switchKeyboardPicture);
        if (auto *panel = m_view.findChild<QWidget *>(QStringLiteral("SibrowKeyPanel")))
            panel->show();
        if (auto *hint = m_view.findChild<QLabel *>(QStringLiteral("SibrowHint")))
            hint->hide();
        auto *pageRow = new QHBoxLayout;
        pageRow->setContentsMargins(200, 0, 0, 0);
        pageRow->addWidget(pageBar);
        pageColumn->addLayout(mainRow);
        pageColumn->addStretch();
        pageColumn->addLayout(pageRow);
    } else {
        pageColumn->addLayout(mainRow);
        pageColumn->addStretch();
        pageColumn->addWidget(pageBar);
    }
    // Installing the column makes the widgets in its nested layouts children of the view. A widget
    // that already has a layout refuses a second one, so this can take effect once per view.
    m_view.setLayout(pageColumn);

    if (DevicePictureFamily::isGorvat(ownModel)) {
        // Applied after the layout is in place, with the skin area and page bar already made. With
        // nothing stored the mode is 170, and the -1 below then makes the packet carry the stored
        // mode.
        m_modes.changeDisplayMode(m_modes.storedDisplayMode());
        m_modes.instructModeAfterConnected(-1);
    }
}
