#pragma once

#include "downloadprogress.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The rows of the downloads, keyed by their first text: title, detail, a progress bar and a Cancel
// button; a download at 100 % can no longer be cancelled. A download that has ended says how, and
// its row has a Clear button that takes it out of the list.
class DownloadItemList : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadItemList(QWidget *parent = nullptr);

    // A row for the download, or new texts for its row.
    void addDownloadItem(const QString &key, const QString &title, const QString &detail);
    // The row's progress; a download not yet listed gets a row titled with its key.
    void updateDownloadProgress(const QString &key, int received, int total);
    // The row's download has ended: text in place of its detail, in red when it failed; nothing
    // happens for a key without a row.
    void endDownloadItem(const QString &key, const QString &text, bool failed);
    QStringList keys() const;
    // The row's percent text as shown, empty when there is no such row.
    QString percentText(const QString &key) const;
    // The row's detail as shown (how it ended, once it has), empty when there is no such row.
    QString detailText(const QString &key) const;
    int count() const;

signals:
    // Cancel was pressed on the row; the row goes.
    void sigCancelDownload(const QString &key, const QString &title);
    void sigCountChanged(int count);

private:
    struct Row
    {
        QWidget *widget = nullptr;
        QLabel *title = nullptr;
        QLabel *detail = nullptr;
        QProgressBar *bar = nullptr;
        QLabel *percent = nullptr;
        QPushButton *cancel = nullptr;
        QPushButton *clear = nullptr;
        DownloadProgress::Amount amount;
    };
    Row &row(const QString &key);
    void removeRow(const QString &key);

    QVBoxLayout *m_rows = nullptr;
    QHash<QString, Row> m_items;
    QStringList m_order;
};
