/*
 * Shows the installed packs as a list beside a grid of the selected pack's icons, or a placeholder
 * when there are none. The constructor scans the icons folder; each pack becomes a Category with
 * its own model, and its index in m_categories is also its row in m_categoryList. startLoading
 * asks the loader for thumbnails under a new ticket, and onThumbnails uses that ticket to route
 * each batch to its model. Uninstalling, by button or by request, goes through removePack, which
 * drops the category only once the folder is gone.
 */
#include "oviconlibrary.h"

#include "folderchild.h"
#include "iconcategorymodel.h"
#include "iconlibrarylog.h"
#include "iconpackentries.h"
#include "iconthumbnailloader.h"
#include "languageutilities.h"
#include "utilities.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// One pack and its row in the list. The model is a child of the window, so this struct does not
// delete it.
struct OVIconLibrary::Category
{
    QString folderName;
    QString folder;
    QString title;
    // The latest load of this pack; 0 means none yet, as the loader counts from 1.
    quint64 ticket = 0;
    IconCategoryModel *model = nullptr;
};

namespace {
constexpr QSize windowSize(780, 520);
constexpr int categoryListWidth = 210;

QString translation(const char *key, const char *defaultText)
{
    // The default texts hold Chinese characters and need UTF-8, while the keys are plain ASCII.
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

// The grey grid of tiles shown while no pack is installed.
QPixmap noPacksPicture(qreal pixelRatio)
{
    const QSize size(72, 72);
    // The pixmap has device pixels but is painted in 72 x 72 units: at a ratio of 2 it is 144 x
    // 144 and the coordinates below stay the same.
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(110, 110, 110), 2.5));
    for (int row = 0; row < 2; ++row) {
        // Tiles start at 8 and 38 and are 24 wide, so the gap between them is 6 and the second
        // ends at 62.
        for (int column = 0; column < 2; ++column)
            painter.drawRoundedRect(QRectF(8 + column * 30, 8 + row * 30, 24, 24), 5, 5);
    }
    return pixmap;
}
}

OVIconLibrary::OVIconLibrary(QWidget *parent)
    : QWidget(parent)
    , m_loader(std::make_unique<IconThumbnailLoader>())
{
    setObjectName(QStringLiteral("OVIconLibrary"));
    setWindowTitle(translation("IconLibrary", "图标库"));
    resize(windowSize);
    setStyleSheet(QStringLiteral(
        "#OVIconLibrary { background-color: rgb(45, 45, 45); }"
        "QLabel { color: rgb(140, 140, 140); }"
        "QListWidget, QListView { background-color: rgb(35, 35, 35); color: rgb(230, 230, 230); border: 1px solid rgb(71, 71, 71); }"
        "QListWidget::item { padding: 6px; }"
        "QListWidget::item:selected, QListView::item:selected { background-color: rgb(0, 120, 255); color: white; }"
        "QPushButton { color: white; background-color: rgb(71, 71, 71); border: none; border-radius: 4px; padding: 5px 10px; }"
        "QPushButton:hover { background-color: rgb(0, 120, 255); }"
        "QPushButton:disabled { color: rgb(120, 120, 120); background-color: rgb(56, 56, 56); }"));
    connect(m_loader.get(), &IconThumbnailLoader::thumbnailsReady, this, &OVIconLibrary::onThumbnails);

    m_categoryList = new QListWidget(this);
    m_categoryList->setObjectName(QStringLiteral("iconPackList"));
    m_categoryList->setFixedWidth(categoryListWidth);
    m_uninstall = new QPushButton(translation("UninstallIconPack", "卸载图标包"), this);
    m_uninstall->setObjectName(QStringLiteral("uninstallIconPack"));
    auto *left = new QVBoxLayout;
    left->addWidget(m_categoryList, 1);
    left->addWidget(m_uninstall);

    m_icons = new QListView(this);
    m_icons->setObjectName(QStringLiteral("iconGrid"));
    m_icons->setViewMode(QListView::IconMode);
    m_icons->setIconSize(QSize(IconThumbnailLoader::thumbnailSide, IconThumbnailLoader::thumbnailSide));
    m_icons->setGridSize(QSize(88, 84));
    m_icons->setUniformItemSizes(true);
    m_icons->setMovement(QListView::Static);
    m_icons->setResizeMode(QListView::Adjust);
    // Laying out 200 items at a time keeps the window responsive while a large pack is shown.
    m_icons->setLayoutMode(QListView::Batched);
    m_icons->setBatchSize(200);
    m_icons->setTextElideMode(Qt::ElideRight);
    m_icons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_icons->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *empty = new QWidget(this);
    auto *emptyPicture = new QLabel(empty);
    emptyPicture->setAlignment(Qt::AlignCenter);
    emptyPicture->setPixmap(noPacksPicture(devicePixelRatioF()));
    auto *emptyText = new QLabel(translation("NoIconPacks", "尚未安装图标包"), empty);
    emptyText->setAlignment(Qt::AlignCenter);
    auto *emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch();
    emptyLayout->addWidget(emptyPicture);
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch();
    m_pages = new QStackedWidget(this);
    // The order fixes the page numbers updateEmptyState uses: 0 is the grid, 1 the placeholder.
    m_pages->addWidget(m_icons);
    m_pages->addWidget(empty);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addLayout(left);
    layout->addWidget(m_pages, 1);

    connect(m_categoryList, &QListWidget::currentRowChanged, this, &OVIconLibrary::showCategory);
    connect(m_uninstall, &QPushButton::clicked, this, &OVIconLibrary::askToUninstallShownPack);
    connect(m_icons, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        const QString path = index.data(IconCategoryModel::PathRole).toString();
        if (!path.isEmpty())
            emit sigUpdateActionIcon(path, true);
    });

    const QString icons = Utilities::getOrvaneIconsPath();
    const QStringList packs = QDir(icons).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : packs) {
        // Other folders are passed over quietly here; loadIconPack would log a warning for each.
        if (IconPackEntries::isIconPackFolderName(name))
            loadIconPack(name, icons, false);
    }
    // Selecting the row calls showCategory through currentRowChanged, so this has to follow the
    // connections above.
    if (!m_categories.empty())
        m_categoryList->setCurrentRow(0);
    updateEmptyState();
}

// Defined here because the header only declares Category and IconThumbnailLoader, and unique_ptr
// needs the complete types to delete them. The loader goes with the members, before the base class
// deletes the models.
OVIconLibrary::~OVIconLibrary() = default;

OVIconLibrary::Category *OVIconLibrary::category(const QString &folderName) const
{
    for (const auto &entry : m_categories) {
        if (entry->folderName == folderName)
            return entry.get();
    }
    return nullptr;
}

void OVIconLibrary::loadIconPack(const QString &name, const QString &path, bool select)
{
    QString reason;
    const QString folder = FolderChild::path(Utilities::getOrvaneIconsPath(), path, name, &reason);
    if (folder.isEmpty() || !IconPackEntries::isIconPackFolderName(name) || !QFileInfo(folder).isDir()) {
        qCWarning(lcIconLibrary) << "Not an icon pack of the icons folder:" << path << name << reason;
        return;
    }
    // A known pack is read again in place, so a second call adds no second row.
    if (Category *existing = category(name)) {
        startLoading(*existing);
        return;
    }
    auto added = std::make_unique<Category>();
    added->folderName = name;
    added->folder = folder;
    added->model = new IconCategoryModel(this);
    // Comes before the list item is made, because it also reads the title the item shows.
    startLoading(*added);
    auto *item = new QListWidgetItem(added->title, m_categoryList);
    item->setToolTip(name);
    m_categories.push_back(std::move(added));
    if (select)
        m_categoryList->setCurrentRow(int(m_categories.size()) - 1);
    updateEmptyState();
}

// A pack that is not listed yet is added by this as well, without being selected.
void OVIconLibrary::requestUpadteIconPack(const QString &name, const QString &path)
{
    loadIconPack(name, path, false);
}

void OVIconLibrary::requestUninstallIconPack(const QString &name, const QString &path)
{
    removePack(name, path);
}

bool OVIconLibrary::isLoading() const
{
    return m_loader->isLoading();
}

// The pack's title and icon list are read here; the files are looked at and decoded by the loader.
void OVIconLibrary::startLoading(Category &category)
{
    // Stops the worker before its next icon, and batches of the old ticket still queued are
    // dropped.
    if (category.ticket)
        m_loader->cancel(category.ticket);
    // Batches are only ever appended, so without this a reload would show the icons twice.
    category.model->clear();
    category.title = IconPackEntries::title(category.folder, category.folderName);
    // The ticket is stored before a batch can arrive, since the loader delivers through this
    // thread's event queue.
    category.ticket = m_loader->load(category.folder, Utilities::getIconsJsonData(category.folder));
    // On a first load the category is not in m_categories yet, so no row matches and loadIconPack
    // sets the text itself.
    for (int row = 0; row < int(m_categories.size()); ++row) {
        if (m_categories[row].get() == &category)
            m_categoryList->item(row)->setText(category.title);
    }
}

// A ticket that no category holds any more matches nothing, and its batch is dropped.
void OVIconLibrary::onThumbnails(quint64 ticket, const QList<IconThumbnail> &batch)
{
    for (const auto &entry : m_categories) {
        if (entry->ticket == ticket) {
            entry->model->append(batch);
            return;
        }
    }
}

void OVIconLibrary::showCategory(int row)
{
    // The row is -1 when nothing is selected; the grid is then emptied and the button disabled.
    const bool valid = row >= 0 && row < int(m_categories.size());
    m_icons->setModel(valid ? m_categories[row]->model : nullptr);
    m_uninstall->setEnabled(valid);
}

bool OVIconLibrary::removePack(const QString &name, const QString &path)
{
    QString reason;
    const QString folder = FolderChild::path(Utilities::getOrvaneIconsPath(), path, name, &reason);
    if (folder.isEmpty()) {
        qCWarning(lcIconLibrary) << "Icon pack uninstall refused for" << path << name << "-" << reason;
        return false;
    }
    Utilities::deleteFileOrFolder(folder);
    // Success is judged by whether the folder still exists; if it does, the category stays listed.
    if (QFileInfo::exists(folder)) {
        qCWarning(lcIconLibrary) << "The icon pack folder could not be deleted:" << folder;
        return false;
    }
    for (int row = 0; row < int(m_categories.size()); ++row) {
        if (m_categories[row]->folderName != name)
            continue;
        m_loader->cancel(m_categories[row]->ticket);
        if (m_icons->model() == m_categories[row]->model)
            m_icons->setModel(nullptr);
        // Erasing the category frees only its pointer, so the model is deleted explicitly;
        // otherwise it would live as long as the window.
        m_categories[row]->model->deleteLater();
        m_categories.erase(m_categories.begin() + row);
        delete m_categoryList->takeItem(row);
        break;
    }
    updateEmptyState();
    return true;
}

void OVIconLibrary::askToUninstallShownPack()
{
    const int row = m_categoryList->currentRow();
    if (row < 0 || row >= int(m_categories.size()))
        return;
    // Copied because removePack destroys the category, and the signal below still needs the name.
    const QString name = m_categories[row]->folderName;
    const QString question = translation("UninstallIconPackQuestion", "确定要卸载图标包“%1”吗？").arg(m_categories[row]->title);
    if (QMessageBox::question(this, translation("UninstallIconPack", "卸载图标包"), question) != QMessageBox::Yes)
        return;
    if (!removePack(name, Utilities::getOrvaneIconsPath())) {
        QMessageBox::warning(this, translation("UninstallIconPack", "卸载图标包"),
                             translation("UninstallIconPackFailed", "图标包“%1”无法删除。").arg(m_categories[row]->title));
        return;
    }
    // Only an uninstall started in this window is announced; requestUninstallIconPack calls
    // removePack without this signal.
    emit sigUninstallIconLibrary(QStringLiteral("icons"), name);
}

void OVIconLibrary::updateEmptyState()
{
    m_pages->setCurrentIndex(m_categories.empty() ? 1 : 0);
    // With no packs at start the current row stays at -1 and showCategory is not called, so the
    // button has to be disabled here.
    if (m_categories.empty())
        m_uninstall->setEnabled(false);
}

void OVIconLibrary::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit sigReleaseIconLibrary();
}
