/*
 * Lays out a titled, scrollable page and fills it with picture tiles once the shared
 * FetcherManager reports that its discovery data is ready. The constructor builds an empty row
 * above an empty grid and then calls renderPage, which starts the fetch and ties discoveryReady to
 * fillPage. fillPage turns the entries into tiles, splits them between row and grid, and then has
 * the manager clear its data. The layouts must exist before renderPage runs, because the tiles are
 * added to them.
 */
#include "plaskirdiscoverpage.h"

#include "fetchermanager.h"
#include "imagelabel.h"
#include "ovcoreconfiguration.h"
#include "tilegrid.h"
#include "utilities.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

PlaskirDiscoverPage::PlaskirDiscoverPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Discovery"), this);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 24pt; font-weight: bold;"));
    title->setFixedHeight(40);

    auto *scrollArea = new QScrollArea(this);
    auto *content = new QWidget(scrollArea);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setSpacing(20);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_rowWidget = new QWidget(content);
    m_rowLayout = new QHBoxLayout(m_rowWidget);
    m_rowLayout->setSpacing(20);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_gridWidget = new QWidget(content);
    m_gridLayout = new QGridLayout(m_gridWidget);
    m_gridLayout->setSpacing(20);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_rowWidget);
    contentLayout->addWidget(m_gridWidget);
    scrollArea->setWidget(content);
    // Lets the content follow the width of the viewport. With the bar hidden below, the page still
    // scrolls by wheel.
    scrollArea->setWidgetResizable(true);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(20);
    layout->addWidget(title);
    layout->addWidget(scrollArea);
    renderPage();
}

void PlaskirDiscoverPage::renderPage()
{
    // The interface language is reduced to two choices: "zh_CN" is lowered to "zh_cn" and gives
    // "zh", while "de" or an empty answer gives "en".
    const QString interfaceLanguage = Utilities::getLanguageString(OVCoreConfiguration::getSoftwareUUID()).toLower();
    const QString language = interfaceLanguage.startsWith(QLatin1String("zh")) ? QStringLiteral("zh")
                                                                                : QStringLiteral("en");
    const std::shared_ptr<FetcherManager> manager = FetcherManager::instance();
    manager->start(language);
    // Passing this as context ends the connection with the page, so the lambda cannot run on a
    // deleted page.
    connect(manager.get(), &FetcherManager::discoveryReady, this, [this] { fillPage(); });
}

void PlaskirDiscoverPage::fillPage()
{
    const std::shared_ptr<FetcherManager> manager = FetcherManager::instance();
    const PictureEntryList entries = manager->getDiscoveryData();
    QList<ImageLabel *> rowTiles;
    QList<ImageLabel *> gridTiles;
    for (int i = 0; i < entries.size(); ++i) {
        // The entry order decides the place: with five entries, 0 and 1 go to the row and 2 to 4
        // to the grid. The parent is picked by the same test, so each tile starts in the widget
        // whose layout receives it.
        const bool inRow = i < m_rowCount;
        auto *tile = new ImageLabel(QPixmap::fromImage(entries.at(i).first), entries.at(i).second, 10,
                                    inRow ? m_rowWidget : m_gridWidget);
        (inRow ? rowTiles : gridTiles).append(tile);
    }
    buildHorizonImgLabels(rowTiles);
    buildGridImgLabels(gridTiles);
    manager->clearDiscoveryData();
}

void PlaskirDiscoverPage::buildHorizonImgLabels(const QList<ImageLabel *> &tiles)
{
    for (ImageLabel *tile : tiles)
        m_rowLayout->addWidget(tile);
}

void PlaskirDiscoverPage::buildGridImgLabels(const QList<ImageLabel *> &tiles)
{
    placeTilesInGrid(m_gridLayout, tiles, m_columns);
}
