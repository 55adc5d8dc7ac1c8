#pragma once

#include "downloadprogress.h"

#include <QHash>
#include <QPointer>
#include <QPushButton>

// The download button of the right toolbar: a ring around its arrow shows how far all running
// downloads have come; it is hidden, keeping its place, while nothing downloads.
class OVDownloadButton : public QPushButton
{
    Q_OBJECT
public:
    // Registers the new button as the process-wide one.
    explicit OVDownloadButton(QWidget *parent = nullptr);

    // The process-wide download button; cleared when that button goes.
    static QPointer<OVDownloadButton> interfaceDownloadButton;
    // The process-wide button, made without parent when there is none.
    static OVDownloadButton *sharedButton();

    // Fixes the size; the ring and the corner radius follow from it.
    void setSize(int width, int height);
    // The ring's percent.
    int progress() const;
    int downloadCount() const;

public slots:
    // A download's progress; an unknown key starts a new item.
    void updateDownloadProgress(const QString &key, int received, int total);
    void removeDownloadItem(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void itemsChanged();

    QHash<QString, DownloadProgress::Amount> m_items;
    int m_progress = 0;
    QRectF m_ring;
};
