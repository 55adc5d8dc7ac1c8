#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class IconCategoryModel;
class IconThumbnailLoader;
class QListView;
class QListWidget;
class QPushButton;
class QStackedWidget;
struct IconThumbnail;

// The icon library window: one category per icon pack in the icons folder, whose thumbnails come
// in as they are decoded; a double-clicked icon is sent to the key-icon editor.
class OVIconLibrary : public QWidget
{
    Q_OBJECT
public:
    explicit OVIconLibrary(QWidget *parent = nullptr);
    ~OVIconLibrary() override;

    // Adds the pack folder name of path (the icons folder) as a category, once; select shows it.
    void loadIconPack(const QString &name, const QString &path, bool select);
    // Reads an updated pack again into its category.
    void requestUpadteIconPack(const QString &name, const QString &path);
    // Removes the pack's category and deletes its folder, which must lie directly in the icons folder.
    void requestUninstallIconPack(const QString &name, const QString &path);
    // Whether thumbnails are still being decoded.
    bool isLoading() const;

signals:
    // The window closed; the owner deletes it.
    void sigReleaseIconLibrary();
    // A pack the user uninstalled here: module "icons" and the pack's folder name.
    void sigUninstallIconLibrary(const QString &module, const QString &name);
    // The icon picked, with true: it comes from the library.
    void sigUpdateActionIcon(const QString &path, bool fromIconLibrary);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Category;
    Category *category(const QString &folderName) const;
    void startLoading(Category &category);
    void onThumbnails(quint64 ticket, const QList<IconThumbnail> &batch);
    void showCategory(int row);
    // Deletes the pack's folder and drops its category; false, with the category kept, when it cannot go.
    bool removePack(const QString &name, const QString &path);
    void askToUninstallShownPack();
    void updateEmptyState();

    std::unique_ptr<IconThumbnailLoader> m_loader;
    std::vector<std::unique_ptr<Category>> m_categories;
    QListWidget *m_categoryList = nullptr;
    QListView *m_icons = nullptr;
    QPushButton *m_uninstall = nullptr;
    QStackedWidget *m_pages = nullptr;
};
