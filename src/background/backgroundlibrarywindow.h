#pragma once

#include <QList>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// What the background libraries share: a 640 x 400 application-modal window deleted when it closes,
// a scrolled grid of first-frame thumbnails from folders, one selection, Apply and Delete. The
// built-in files (inside the install data folder) cannot be deleted.
class BackgroundLibraryWindow : public QWidget
{
    Q_OBJECT
public:
    // Sections of collapsible thumbnails (the motion and dynamic libraries): a header button that
    // shows or hides its container of thumbnails.
    struct Section
    {
        QPushButton *header = nullptr;
        QWidget *container = nullptr;
        QGridLayout *grid = nullptr;
        bool collapsed = true;
        int count = 0;
    };

    // The window's title, thumbnail size and file patterns of a mode: 0 background videos, 1 effects.
    void setMode(int mode);
    // Gives a thumbnail its selected or unselected style; nothing for null.
    void setLabelStyle(QLabel *label, bool selected);
    QList<QLabel *> thumbnails() const;
    QLabel *selectedThumbnail() const;
    bool isDeletable() const;
    QPushButton *applyButton() const;
    QPushButton *deleteButton() const;
    // The built-in video and effect folders and the user's own.
    static QString builtInFolder(const QString &name);
    static QString userFolder(const QString &name);
    // Whether the path lies inside the install data folder.
    static bool isBuiltIn(const QString &path);

signals:
    void sigReleaseIconLibrary();

protected:
    BackgroundLibraryWindow(QWidget *parent, int borderWidth);

    // Lists the folder's files of the name filters, oldest first, one call each; nothing when the
    // folder is missing.
    void scanFolder(const QString &folder, const std::function<void(const QString &name, const QString &folder)> &load);
    // One thumbnail of the file's first frame in the container and grid at cell count, the picture
    // scaled by pictureScale of the label; null (and nothing made) when no frame decodes.
    QLabel *addThumbnail(QWidget *container, QGridLayout *grid, int &count, const QString &path, double pictureScale,
                         bool centred);
    // A thumbnail of a picture of the container's grid, for a path of the opener's choosing.
    QLabel *addPictureThumbnail(QWidget *container, QGridLayout *grid, int &count, const QString &path,
                                const QPixmap &picture);
    // The columns of a grid for thumbnails of the width.
    int columnCount(QGridLayout *grid, int thumbnailWidth) const;
    void rearrange(QGridLayout *grid, const QList<QLabel *> &labels);
    // A section in the content layout, and its toggle.
    Section makeSection(QVBoxLayout *content, const QString &title);
    void toggleSection(Section &section);
    void clearSelection();
    // The button bar below the scrolled thumbnails, Delete at its left; the opener adds the rest.
    QHBoxLayout *buttonBar();
    // The bar below the scrolled thumbnails: the window's layout.
    void finishLayout(QHBoxLayout *bar);
    // The thumbnails a selection goes over, in order.
    virtual QList<QLabel *> selectableThumbnails() const;
    // Whether the selected thumbnail's file may be deleted; the built-in test by default.
    virtual bool thumbnailDeletable(QLabel *label) const;
    // A thumbnail was selected.
    virtual void onSelected(QLabel *label);
    virtual void onApply() = 0;
    virtual void onDelete();
    // Deletes the selected thumbnail's file and the thumbnail, leaving its cell empty.
    void deleteSelectedFile();
    QString translated(const char *key, const char *fallback) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    QWidget *m_content;
    QScrollArea *m_scrollArea;
    QList<QLabel *> m_thumbnails;
    QLabel *m_selected = nullptr;
    QPushButton *m_apply;
    QPushButton *m_delete;
    bool m_deletable = true;
    QSize m_thumbnailSize;
    QStringList m_nameFilters;
    int m_mode = -1;
    const int m_borderWidth;
};
