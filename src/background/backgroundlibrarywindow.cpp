/*
 * Provides the common window of the background libraries: a scrollable set of thumbnails, one
 * selection, and the Apply and Delete buttons that act on it. A thumbnail carries its file path in
 * the property videoPath, which the delete check and the deletion read back. Mouse presses arrive
 * through eventFilter, which sets the selection and whether it may be deleted, and the button
 * handlers depend on both. setMode has to run before scanFolder, addThumbnail and finishLayout,
 * since they use the name filters, the thumbnail size and the mode it sets.
 */
#include "backgroundlibrarywindow.h"

#include "backgroundresources.h"
#include "datafolders.h"
#include "languageutilities.h"
#include "utilities.h"
#include "videoframes.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
// A pressed button has 12px instead of 10px of padding on the left and top, which nudges its text
// as if pushed in.
const char *buttonStyle = "QPushButton { background-color: white; border: 1px solid #cccccc; border-radius: 6px;"
                          " padding: 10px; text-align: center; }"
                          "QPushButton:pressed { background-color: #e0e0e0; border: 1px solid #aaaaaa;"
                          " padding-left: 12px; padding-top: 12px; }";

// A resource that cannot be opened gives an empty text, not an error.
QString resourceText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
}

BackgroundLibraryWindow::BackgroundLibraryWindow(QWidget *parent, int borderWidth)
    : QWidget(parent)
    , m_content(new QWidget(this))
    , m_scrollArea(new QScrollArea(this))
    , m_apply(new QPushButton(this))
    , m_delete(new QPushButton(this))
    , m_borderWidth(borderWidth)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_ShowModal);
    setMinimumSize(640, 400);
    setFixedSize(640, 400);
    // Closing deletes the window, so it has to be created with new and not be used after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(translated("VideoBackgroundLibrary", "视频背景库"));
    m_apply->setText(translated("Apply", "应用"));
    m_apply->setObjectName(QStringLiteral("Apply"));
    m_apply->setFixedSize(100, 40);
    m_delete->setText(translated("Delete", "删除"));
    m_delete->setObjectName(QStringLiteral("Delete"));
    m_delete->setFixedSize(100, 40);
    m_apply->setStyleSheet(QString::fromLatin1(buttonStyle));
    m_delete->setStyleSheet(QString::fromLatin1(buttonStyle));
    // Without a selection the click is dropped, so onApply can count on m_selected when it is
    // called from here.
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (m_selected)
            onApply();
    });
    // Both are tested because m_deletable keeps its last value when the selection is cleared.
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (m_selected && m_deletable)
            onDelete();
    });
    // Presses on the empty space between thumbnails end up at the content widget, where the filter
    // clears the selection.
    m_content->installEventFilter(this);
    m_scrollArea->setContextMenuPolicy(Qt::NoContextMenu);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setStyleSheet(resourceText(QStringLiteral(":/qss/QScrollArea.qss")));
}

QString BackgroundLibraryWindow::translated(const char *key, const char *fallback) const
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}

// Places Delete at the left, followed by a stretch. m_apply is not added here; a widget added to
// the returned bar lands at the right edge.
QHBoxLayout *BackgroundLibraryWindow::buttonBar()
{
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(10, 0, 10, 0);
    bar->setAlignment(Qt::AlignRight);
    bar->addWidget(m_delete);
    bar->addStretch();
    return bar;
}

void BackgroundLibraryWindow::finishLayout(QHBoxLayout *bar)
{
    // QScrollArea expects the content to have its layout before setWidget, so the sections are
    // built before this call.
    m_scrollArea->setWidget(m_content);
    // Where the user's own files go, for them to show here beside the built-in ones.
    const QString ownFolder =
        userFolder(m_mode == 1 ? QStringLiteral("motionGraphLib/motionGraphLib") : QStringLiteral("videoBackground"));
    auto *ownFiles = new QLabel(translated("LibraryOwnFilesFolder", "自己的文件请放在：%1").arg(ownFolder), this);
    ownFiles->setObjectName(QStringLiteral("libraryOwnFilesNote"));
    ownFiles->setWordWrap(true);
    ownFiles->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ownFiles->setContentsMargins(10, 6, 10, 6);
    ownFiles->setStyleSheet(QStringLiteral("QLabel { color: rgb(170, 170, 170); }"));
    // This becomes the window's own layout, and a widget takes only one, so finishLayout runs once
    // per window.
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(m_scrollArea);
    window->addWidget(ownFiles);
    window->addLayout(bar);
    m_delete->setVisible(m_mode == 0);
}

// An unknown mode returns before m_mode is assigned, so title, thumbnail size, filters and mode
// keep matching each other.
void BackgroundLibraryWindow::setMode(int mode)
{
    if (mode == 0) {
        setWindowTitle(translated("VideoBackgroundLibrary", "视频背景库"));
        m_thumbnailSize = QSize(130, 100);
        m_nameFilters = {QStringLiteral("*.mp4")};
    } else if (mode == 1) {
        setWindowTitle(translated("MotionEffectsLib", "动效库"));
        m_thumbnailSize = QSize(80, 80);
        m_nameFilters = {QStringLiteral("*.gif")};
    } else {
        return;
    }
    m_mode = mode;
}

QString BackgroundLibraryWindow::builtInFolder(const QString &name)
{
    return QDir::toNativeSeparators(BackgroundResources::folder() + "/" + name);
}

QString BackgroundLibraryWindow::userFolder(const QString &name)
{
    return QDir::toNativeSeparators(DataFolders::appData() + "/" + name);
}

bool BackgroundLibraryWindow::isBuiltIn(const QString &path)
{
    // canonicalFilePath resolves links and dot segments and is empty for a path that does not
    // exist. The file's folder is resolved, not the file, so a file that is already gone can still
    // be placed.
    const QString resources = QFileInfo(BackgroundResources::folder()).canonicalFilePath();
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    // The added slash keeps out neighbours with the same beginning: with resources at /a/res, the
    // folder /a/res/lib counts as built in and /a/res2 does not.
    return !resources.isEmpty() && !folder.isEmpty() && (folder == resources || folder.startsWith(resources + "/"));
}

void BackgroundLibraryWindow::scanFolder(const QString &folder,
                                         const std::function<void(const QString &, const QString &)> &load)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // QDir::Time puts the newest first and Reversed turns that round, so the oldest files come
    // first and a newly added one appears at the end.
    for (const QString &name : dir.entryList(m_nameFilters, QDir::Files | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed))
        load(name, folder);
}

int BackgroundLibraryWindow::columnCount(QGridLayout *grid, int thumbnailWidth) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    grid->getContentsMargins(&left, &top, &right, &bottom);
    // Each column is charged one spacing, the last one too, so the row never overflows. With
    // margins of 9 and a spacing of 20, the 640 wide window gives 622 / 150 = 4 columns for 130
    // wide thumbnails and 622 / 100 = 6 for 80 wide ones.
    const int columns = (width() - left - right) / (thumbnailWidth + grid->horizontalSpacing());
    // At least one column, because the callers divide by the result.
    return columns < 2 ? 1 : columns;
}

// Places the label in the next free cell and advances count, but does not add it to m_thumbnails;
// addThumbnail does that for its own labels. A null picture leaves an empty framed label.
QLabel *BackgroundLibraryWindow::addPictureThumbnail(QWidget *container, QGridLayout *grid, int &count,
                                                     const QString &path, const QPixmap &picture)
{
    auto *label = new QLabel(container);
    label->setProperty("videoPath", path);
    label->setFixedSize(m_thumbnailSize);
    setLabelStyle(label, false);
    if (!picture.isNull())
        label->setPixmap(picture);
    const int columns = columnCount(grid, label->width());
    // Cells fill row by row: with 4 columns, count 5 goes to row 1, column 1.
    grid->addWidget(label, count / columns, count % columns);
    ++count;
    label->show();
    label->installEventFilter(this);
    return label;
}

QLabel *BackgroundLibraryWindow::addThumbnail(QWidget *container, QGridLayout *grid, int &count, const QString &path,
                                              double pictureScale, bool centred)
{
    const QImage frame = VideoFrames::ExtractFrames_two(path);
    // A file that yields no frame gets no label and leaves count alone, so the grid has no gap.
    if (frame.isNull())
        return nullptr;
    // The picture may be smaller than its label: a scale of 0.8 turns 130 x 100 into 104 x 80, and
    // a 1920 x 1080 frame then becomes 104 wide and about 58 high.
    const QSize area(qRound(m_thumbnailSize.width() * pictureScale), qRound(m_thumbnailSize.height() * pictureScale));
    QLabel *label = addPictureThumbnail(
        container, grid, count, path,
        QPixmap::fromImage(frame).scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    m_thumbnails.append(label);
    return label;
}

void BackgroundLibraryWindow::rearrange(QGridLayout *grid, const QList<QLabel *> &labels)
{
    const int columns = columnCount(grid, m_thumbnailSize.width());
    // takeAt hands over the layout item and the delete frees only that, so the labels live on and
    // can be placed again. Counting down avoids the index shift that each removal causes.
    for (int i = grid->count() - 1; i >= 0; --i)
        delete grid->takeAt(i);
    for (int i = 0; i < labels.size(); ++i)
        grid->addWidget(labels.at(i), i / columns, i % columns);
}

// The section starts hidden and the header's click is not connected here; toggleSection is what
// opens it.
BackgroundLibraryWindow::Section BackgroundLibraryWindow::makeSection(QVBoxLayout *content, const QString &title)
{
    Section section;
    section.header = new QPushButton(title, m_content);
    section.header->setFixedHeight(60);
    section.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    section.header->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: rgb(61, 61, 61); background-image: url(:/images/arrow_down_icon.png);"
        " background-position: left; background-repeat: no-repeat; background-origin: content;"
        " border: 1px solid rgb(122, 122, 122); padding-right: 4px; padding-left: 2px; text-align: center;"
        " font-size: 12px; color: white; }"
        "QPushButton:hover { background-color: rgb(71, 71, 71); }"));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(section.header);
    section.container = new QWidget(m_content);
    section.grid = new QGridLayout(section.container);
    section.grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    section.grid->setSpacing(20);
    section.container->hide();
    content->addLayout(row);
    content->addWidget(section.container);
    return section;
}

void BackgroundLibraryWindow::toggleSection(Section &section)
{
    // The flag is used instead of isVisible(), which is also false while the window itself is not
    // shown. It has to agree with the hidden container that makeSection leaves.
    section.container->setVisible(section.collapsed);
    section.collapsed = !section.collapsed;
}

void BackgroundLibraryWindow::setLabelStyle(QLabel *label, bool selected)
{
    if (!label)
        return;
    // Both styles use the same border width, so selecting a thumbnail does not shift its picture.
    if (selected)
        label->setStyleSheet(QStringLiteral("QLabel { border: %1px solid #0071F1; }").arg(m_borderWidth));
    else
        label->setStyleSheet(QStringLiteral("QLabel { border: %1px solid #797979; } QLabel:hover { background-color: #787878; }")
                                 .arg(m_borderWidth));
}

QList<QLabel *> BackgroundLibraryWindow::thumbnails() const { return m_thumbnails; }
QList<QLabel *> BackgroundLibraryWindow::selectableThumbnails() const { return m_thumbnails; }
QLabel *BackgroundLibraryWindow::selectedThumbnail() const { return m_selected; }
bool BackgroundLibraryWindow::isDeletable() const { return m_deletable; }
QPushButton *BackgroundLibraryWindow::applyButton() const { return m_apply; }
QPushButton *BackgroundLibraryWindow::deleteButton() const { return m_delete; }

void BackgroundLibraryWindow::clearSelection()
{
    m_selected = nullptr;
    for (QLabel *label : selectableThumbnails())
        setLabelStyle(label, false);
}

bool BackgroundLibraryWindow::thumbnailDeletable(QLabel *label) const
{
    // Files outside the resource folder count as deletable. eventFilter keeps the answer in
    // m_deletable at the time of the press.
    return !isBuiltIn(label->property("videoPath").toString());
}

bool BackgroundLibraryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    // A press of any button on the content ends the selection.
    if (watched == m_content) {
        clearSelection();
        return true;
    }
    auto *pressed = qobject_cast<QLabel *>(watched);
    if (pressed && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The loop goes through every selectable label, not just the pressed one, so the previous
        // choice loses its blue border.
        for (QLabel *label : selectableThumbnails()) {
            const bool chosen = label == pressed;
            setLabelStyle(label, chosen);
            if (!chosen)
                continue;
            m_selected = label;
            m_deletable = thumbnailDeletable(label);
            m_delete->setCursor(m_deletable ? Qt::ArrowCursor : Qt::ForbiddenCursor);
        }
        // A pressed label that is not among the selectable ones does not become the selection, and
        // onSelected is then normally not called.
        if (m_selected == pressed)
            onSelected(pressed);
        // The press is consumed here; passed on, it would travel up to m_content, whose branch
        // above would clear the new selection.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BackgroundLibraryWindow::onSelected(QLabel *) {}
void BackgroundLibraryWindow::onDelete() { deleteSelectedFile(); }

// Needs a selection, which the Delete button's handler checks first. The other labels keep their
// cells until rearrange is called.
void BackgroundLibraryWindow::deleteSelectedFile()
{
    QLabel *label = m_selected;
    Utilities::deleteFile(label->property("videoPath").toString());
    m_thumbnails.removeAll(label);
    // The label leaves m_thumbnails before it is deleted, so later loops over the list do not meet
    // a dead pointer.
    label->deleteLater();
    m_selected = nullptr;
}

void BackgroundLibraryWindow::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass draws no style sheet background by itself; this call makes the
    // style draw it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void BackgroundLibraryWindow::closeEvent(QCloseEvent *event)
{
    // Emitted while the window is still whole; the deletion set by WA_DeleteOnClose follows once
    // the close is accepted.
    emit sigReleaseIconLibrary();
    QWidget::closeEvent(event);
}
