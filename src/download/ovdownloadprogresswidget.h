#pragma once

#include <QWidget>

class DownloadItemList;
class QScrollArea;

// The download list that opens under the download button: one row per download with its progress
// and a Cancel button.
class OVDownloadProgressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OVDownloadProgressWidget(QWidget *parent = nullptr);

    DownloadItemList *downloadList() const;

public slots:
    // A download row (key, title, detail) and its progress (key, received, total).
    void addDownloadItem(const QString &key, const QString &title, const QString &detail);
    void updateDownloadProgress(const QString &key, int received, int total);
    // The download has ended; text says how, and its row can be cleared.
    void endDownloadItem(const QString &key, const QString &text, bool failed);
    // Shows the list; unless x or y is -1 it is first moved to be centred on x with its top at y,
    // kept inside its window.
    void showDownloadProgressWidget(int x, int y);

signals:
    void sigCancelDownload(const QString &key, const QString &title);

private:
    DownloadItemList *m_downloads = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_empty = nullptr;
};
