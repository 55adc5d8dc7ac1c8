/*
 * Builds a popup of fixed size that shows either the scrolled download rows or an empty-state
 * picture, and hands the row calls to its DownloadItemList. The list's sigCountChanged switches
 * between the two views, and its sigCancelDownload is passed on as the panel's own signal. The
 * panel starts hidden, showDownloadProgressWidget() places and opens it, and OutsideClickHide
 * closes it.
 */
#include "ovdownloadprogresswidget.h"

#include "downloaditemlist.h"
#include "outsideclickhide.h"
#include "panelparts.h"
#include "panelpictures.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr QSize panelSize(420, 220);
}

OVDownloadProgressWidget::OVDownloadProgressWidget(QWidget *parent)
    : QWidget(parent)
    , m_downloads(new DownloadItemList)
{
    setObjectName(QStringLiteral("OVDownloadProgressWidget"));
    PanelParts::applyPanelStyle(this);
    setFixedSize(panelSize);
    connect(m_downloads, &DownloadItemList::sigCancelDownload, this, &OVDownloadProgressWidget::sigCancelDownload);

    QLabel *heading = PanelParts::plainLabel(PanelParts::translation("DownloadItems", "下载项"),
                                             QStringLiteral("color: rgb(255, 255, 255); font-weight: bold; font-size: 14px;"),
                                             this);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("panelRows"));
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    // The list was created without a parent; this layout makes it a child of rows, which
    // setWidget() below gives to the scroll area, so it is deleted with the panel.
    rowsLayout->addWidget(m_downloads);
    rowsLayout->addStretch();
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(rows);
    // Matches a list that is still empty, as no count has been signalled yet.
    m_scroll->hide();
    m_empty = PanelParts::emptyState(PanelPictures::noDownloads(QSize(48, 48), devicePixelRatioF()),
                                     PanelParts::translation("NoDownloads", "暂无下载"), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(heading);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_empty, 1);
    connect(m_downloads, &DownloadItemList::sigCountChanged, this, [this](int count) {
        m_scroll->setVisible(count > 0);
        m_empty->setVisible(count == 0);
    });
    new OutsideClickHide(this);
    hide();
}

DownloadItemList *OVDownloadProgressWidget::downloadList() const
{
    return m_downloads;
}

void OVDownloadProgressWidget::addDownloadItem(const QString &key, const QString &title, const QString &detail)
{
    m_downloads->addDownloadItem(key, title, detail);
}

void OVDownloadProgressWidget::updateDownloadProgress(const QString &key, int received, int total)
{
    m_downloads->updateDownloadProgress(key, received, total);
}

void OVDownloadProgressWidget::endDownloadItem(const QString &key, const QString &text, bool failed)
{
    m_downloads->endDownloadItem(key, text, failed);
}

void OVDownloadProgressWidget::showDownloadProgressWidget(int x, int y)
{
    // A -1 in either coordinate leaves the panel where it was last.
    if (x != -1 && y != -1) {
        // In a window 1000 wide, x = 900 gives 690, clamped below to 580. For a window narrower
        // than the panel the upper bound is raised to 0, since std::clamp needs bounds in order.
        int left = x - width() / 2;
        if (const QWidget *window = parentWidget())
            left = std::clamp(left, 0, std::max(0, window->width() - width()));
        move(left, y);
    }
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}
