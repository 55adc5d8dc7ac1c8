/*
 * Connects the page list, which counts from 0, with the stored page number, which counts from 1.
 * Filling the form turns the number into a list position without raising a change. A user's choice
 * goes back by one of two routes, depending on whether the key currently addresses a multi-action
 * item.
 */
#include "pagegotoform.h"

#include "editedsettingsrecord.h"
#include "inspectortext.h"
#include "ovactioncanvaslabel.h"
#include "ovpagegotoactionselectbutton.h"
#include "ovshowpagenumcheckbox.h"

#include <QHBoxLayout>
#include <QLabel>

PageGotoForm::PageGotoForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_page(new OVPageGotoActionSelectButton(host, this))
    , m_showNumber(new OVShowPageNumCheckBox(host, this))
{
    setObjectName(QStringLiteral("pageGotoForm"));
    m_page->setObjectName(QStringLiteral("pageGotoPage"));
    m_showNumber->setObjectName(QStringLiteral("showPageNumber"));
    m_showNumber->setText(text("Show page number", "Show page number"));
    addRow(caption("Page_", "页码："))->addWidget(m_page, 1);
    addRow(InspectorText::caption(QString(), this))->addWidget(m_showNumber, 1);
    connect(m_page, &OVBaseSelectButton::sigIndexChanged, this, &PageGotoForm::onPageIndexChanged);
}


void PageGotoForm::fill(OVActionCanvasLabel *key)
{
    // Keeps the preselection from reaching onPageIndexChanged, which would write the page back to
    // the key.
    const QSignalBlocker quiet(m_page);
    const int page = OVPageGotoActionSelectButton::storedPage(key->getSettings(-2));
    const int count = int(m_page->getItems().size());
    // With 5 pages, stored page 3 selects position 2, while stored page 7 no longer exists and
    // selects position 0. An empty list selects nothing.
    if (count > 0)
        m_page->setDefaultItem(page <= count ? page - 1 : 0);
}

// The key's page: redrawn with its number and remembered for the device view; an item's page is
// only stored.
void PageGotoForm::onPageIndexChanged(int newPageIndex)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    if (key->multiActionItemIndex != -1) {
        writeSettings({{QStringLiteral("PageIndex"), newPageIndex + 1}});
        return;
    }
    key->setPageIndex(newPageIndex + 1);
    showChangedPicture(key);
    // rememberPage takes the position counted from 0, whereas setPageIndex above takes the number
    // counted from 1: choosing the third entry passes 2 here and 3 there.
    EditedSettingsRecord::rememberPage(key, newPageIndex);
}
