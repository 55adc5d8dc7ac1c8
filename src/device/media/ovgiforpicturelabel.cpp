/*
 * Shows four rows, each with a file path, a Load and an Up/Del button, and keeps the chosen paths
 * in the settings. The tooltip of a row's path label holds the full path and is what gets sent;
 * the label's text is only a shortened form for display. Up/Del stores or removes a path,
 * initializeListView reads the stored ones back, and Load passes the path to
 * ScreensaverMediaUpload with the row number as location.
 */
#include "ovgiforpicturelabel.h"

#include "configfile.h"
#include "custommessagebox.h"
#include "mediafilechooser.h"
#include "mediamessages.h"
#include "mediatext.h"
#include "mp4tomov.h"
#include "ovdevice.h"
#include "ovuploaddialog.h"
#include "screensavermediaupload.h"

#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// The hand-overs of the media lists.
QRecursiveMutex mediaListSendLock;
// Serves both as the label's fixed width and as the limit for shortening its text, so the two stay
// in step.
constexpr int pathWidth = 230;

QString rowKey(int row)
{
    // Row 0 is stored as screensaver/0. Changing the pattern would lose the paths that users
    // already have in their settings.
    return QStringLiteral("screensaver/%1").arg(row);
}

QPushButton *rowButton(const QString &text, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setToolTip(tip);
    button->setFixedSize(45, 25);
    return button;
}
}

// The send lock has file scope, so all lists in the program share it. The device is held in a
// QPointer, which turns null when the device is destroyed while the list still exists. The dialog
// has no parent and is deleted by the destructor.
OVGifOrPictureLabel::OVGifOrPictureLabel(QWidget *parent, OVDevice *device)
    : QLabel(parent)
    , m_list(new QListWidget(this))
    , m_device(device)
    , m_dialog(new OVUploadDialog)
    , m_flow(new ScreensaverMediaUpload(mediaListSendLock, m_dialog, Transcode::mediaListBitRate, this))
{
    setFixedSize(360, 230);
    setAlignment(Qt::AlignCenter);
    m_list->setFixedSize(360, 230);
    m_list->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setStyleSheet("QLabel { color: rgb(255, 255, 255); border: 1px solid rgb(71, 71, 71); }"
                  "QPushButton { background-color: #232323; border: 1px solid #dcdfe6; border-radius: 5px; color: white; }"
                  "QPushButton:hover { background-color: #ecf5ff; color: #409eff; }"
                  "QPushButton:pressed, QPushButton:checked { border: 1px solid #3a8ee6; color: #409eff; }"
                  "QProgressBar { background-color: #191B1C; color: white; }");
    initializeListView();
}

OVGifOrPictureLabel::~OVGifOrPictureLabel()
{
    delete m_dialog;
}

OVUploadDialog *OVGifOrPictureLabel::uploadDialog() const
{
    return m_dialog;
}

// Meant to run once, from the constructor: it appends its rows without clearing the list, so
// another call would add four more.
void OVGifOrPictureLabel::initializeListView()
{
    m_list->show();
    for (int row = 0; row < rows; ++row) {
        auto *line = new QWidget;
        auto *box = new QHBoxLayout(line);
        auto *pathLabel = new QLabel(line);
        pathLabel->setFixedSize(pathWidth, 25);
        pathLabel->setWordWrap(false);
        pathLabel->setAlignment(Qt::AlignCenter);
        box->addWidget(pathLabel);
        box->addSpacerItem(new QSpacerItem(5, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
        QPushButton *loadButton = rowButton(MediaText::tr("Load", "Load"), QStringLiteral("load a image or gif mp4"), line);
        QPushButton *changeButton =
            rowButton(MediaText::tr("up/del", "Up/Del"), QStringLiteral("uplpad/delete the file"), line);
        box->addWidget(loadButton, 0, Qt::AlignRight);
        box->addWidget(changeButton, 0, Qt::AlignRight);
        auto *item = new QListWidgetItem(m_list);
        // The list takes over the line widget here, and the label and buttons go with it as the
        // line's children.
        m_list->setItemWidget(item, line);
        // An item does not take its height from its widget; without the hint the row could cut off
        // the buttons.
        item->setSizeHint(line->sizeHint());
        // An empty value means that no file was chosen; text and tooltip then stay empty, which
        // makes Up/Del open the file dialog.
        const QString stored = ConfigFile::value(rowKey(row), QString()).toString();
        if (!stored.isEmpty())
            showPath(pathLabel, stored);
        // The buttons capture the item, and the handlers ask the list for its row at the time of
        // the click.
        connect(loadButton, &QPushButton::clicked, this, [this, item] { load(item); });
        connect(changeButton, &QPushButton::clicked, this, [this, item, pathLabel] { chooseOrForget(item, pathLabel); });
    }
}

void OVGifOrPictureLabel::showPath(QLabel *pathLabel, const QString &path)
{
    // The end of a long path is cut, which can hide the file name, so the tooltip has to carry the
    // whole path; pathOf reads it from there.
    pathLabel->setText(pathLabel->fontMetrics().elidedText(path, Qt::ElideRight, pathWidth));
    pathLabel->setToolTip(path);
}

// Goes from the row to its item, its line widget and the first QLabel in it. The line holds just
// one QLabel, and a second one could make this return the wrong text. A row outside the list gives
// an empty path.
QString OVGifOrPictureLabel::pathOf(int row) const
{
    QListWidgetItem *item = m_list->item(row);
    QWidget *line = item ? m_list->itemWidget(item) : nullptr;
    auto *pathLabel = line ? line->findChild<QLabel *>() : nullptr;
    return pathLabel ? pathLabel->toolTip() : QString();
}

bool OVGifOrPictureLabel::startUpload(const QString &path, int location)
{
    return m_flow->startUpload(m_device, path, location);
}

void OVGifOrPictureLabel::load(QListWidgetItem *item)
{
    m_list->setCurrentItem(item);
    const int row = m_list->row(item);
    const QString path = pathOf(row);
    // A row without a file stops here with a message, so the flow is not called with an empty
    // path.
    if (path.isEmpty()) {
        CustomMessageBox::showInformation(LanguageUtilities::instance(), this, MediaText::tr("Tips", "提示"),
                                          MediaText::tr("FileTips", "无法选中空文件"));
        return;
    }
    startUpload(path, row);
}

// One button with two meanings: when the label shows a path, a click offers to forget it, and when
// the label is empty, a click opens the file dialog. Replacing a file therefore takes two clicks,
// one to forget and one to choose.
void OVGifOrPictureLabel::chooseOrForget(QListWidgetItem *item, QLabel *pathLabel)
{
    m_list->setCurrentItem(item);
    const int row = m_list->row(item);
    if (!pathLabel->text().isEmpty()) {
        // The file itself stays where it is.
        if (CustomMessageBox::showQuestion(LanguageUtilities::instance(), this,
                                           MediaText::tr("DeleteConfirm", "Delete Confirm"),
                                           MediaText::tr("DeleteTips", "sure"))
            == QMessageBox::Yes) {
            // Text and tooltip must be cleared together: the text decides what the next click
            // does, and the tooltip is what Load would still send.
            pathLabel->clear();
            pathLabel->setToolTip(QString());
            ConfigFile::remove(rowKey(row));
        }
        return;
    }
    // Row 0 is the animation, so only there does the dialog offer GIF and MP4 files.
    const QString filter = row == 0 ? QStringLiteral("%1 (*.gif *.mp4)") : QStringLiteral("%1 (*.jpg *.jpeg *.png )");
    const QString path = MediaFileChooser::choose(this, MediaText::tr("SelectScreensaver", "选择屏保"),
                                                  filter.arg(MediaText::tr("Image", "图像")));
    if (path.isEmpty())
        return;
    // Videos and GIFs pass by their suffix without a size check. Any other file must be exactly
    // 320 × 480; one that cannot be read gives a null image of size 0 × 0 and is refused too.
    if (!path.endsWith(QLatin1String(".mp4")) && !path.endsWith(QLatin1String(".gif"))
        && QImage(path).size() != QSize(320, 480)) {
        MediaMessages::resolution(QSize(320, 480));
        return;
    }
    // Done only after the checks, so a refused file changes neither the starting folder of the
    // next dialog nor the stored path.
    MediaFileChooser::remember(path);
    showPath(pathLabel, path);
    ConfigFile::setValue(rowKey(row), path);
}
