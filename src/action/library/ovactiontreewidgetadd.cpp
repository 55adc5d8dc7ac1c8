// The double-click add: the action goes to the first free key of the shown page that takes it, or
// to a new page after the current one.
#include "ovactiontreewidget.h"

#include "actiondata.h"
#include "actionlibraryhost.h"
#include "controllerrule.h"
#include "draggablebutton.h"
#include "librarytext.h"
#include "libraryprompts.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "pastewidget.h"
#include "utilities.h"

#include <QJsonArray>
#include <QPushButton>

namespace {
// How long the key that took the action stays marked.
constexpr int addMarkMs = 5000;

bool keyTakes(OVActionCanvasLabel *key, const ActionData &action)
{
    return ControllerRule::accepts(action.Controllers, key->getController());
}

// A key on a page its view does not show (the dial pod's ring slots behind its controls) is not the
// shown page's.
bool onShownPage(const OVActionCanvasLabel *key, const QWidget *view)
{
    const QWidget *page = key->parentWidget();
    return !view || !page || page == view || page->isVisibleTo(view);
}

// Page and profile navigation need more than one page or profile to go to.
bool navigationPossible(OVActionCanvasLabel *key, const ActionData &action)
{
    if (action.UUID == QLatin1String("com.verrow.orvane.page.previous")
        || action.UUID == QLatin1String("com.verrow.orvane.page.next"))
        return OVProfileManager::getProfilePages(key->getCurrentMainProfileName(), key->getCurrentMainProfilePath())
                   .value("Pages")
                   .toArray()
                   .size()
            >= 2;
    if (action.UUID == QLatin1String("com.verrow.orvane.profile.rotate"))
        return OVProfileManager::instance()->getManifestProfileNameList().value(Utilities::getCurrentDevice()).size()
            >= 2;
    return true;
}
}

void OVActionTreeWidget::tellOnePage()
{
    m_prompts->tell(LibraryText::translated("Tips", "提示"),
                    Utilities::navigationRefusal());
}

// Places the action on the first free key that takes it; refused when the navigation condition
// fails at the first free key, with the one-page message.
OVActionCanvasLabel *OVActionTreeWidget::placeOnKeys(const QList<OVActionCanvasLabel *> &keys, const ActionData &action,
                                                     const QWidget *view, bool *refused)
{
    for (OVActionCanvasLabel *key : keys) {
        if (key->haveAction() || !key->getCurrentDevice() || !onShownPage(key, view))
            continue;
        if (!navigationPossible(key, action)) {
            tellOnePage();
            *refused = true;
            return nullptr;
        }
        if (!keyTakes(key, action))
            continue;
        key->AddAction(action);
        // A key that said why it could not take the action (a folder without a profile) ends the add.
        *refused = !key->haveAction();
        return *refused ? nullptr : key;
    }
    return nullptr;
}

void OVActionTreeWidget::AddAction(ActionData action)
{
    OVActionCanvasWidget *canvas = m_host ? m_host->actionCanvas() : nullptr;
    if (!canvas)
        return;
    const QList<OVActionCanvasLabel *> keys = canvas->getCurrentDisplayActionCanvasLabel();
    QPointer<OVDeviceDisplayWidget> view = canvas->getCurrentDisplayWidget();
    OVPages *pages = view ? view->getPageWidget() : nullptr;
    if (pages && pages->hasIsKeyBoardField(pages->getCurrentMainProfilePath() + QStringLiteral("/manifest.json"), nullptr))
        return;
    bool refused = false;
    OVActionCanvasLabel *placed = placeOnKeys(keys, action, view, &refused);
    if (placed)
        canvas->pasteWidget()->ShowPixmapInActionLabel({placed}, addMarkMs);
    if (placed || refused)
        return;
    // No page is added that no key would take, or that the navigation condition would refuse.
    const bool someKeyTakes = std::any_of(keys.begin(), keys.end(), [&action, &view](OVActionCanvasLabel *key) {
        return key->getCurrentDevice() && onShownPage(key, view) && keyTakes(key, action);
    });
    if (!someKeyTakes)
        return;
    if (!navigationPossible(keys.first(), action)) {
        tellOnePage();
        return;
    }
    if (pages && pages->newPageButton && !pages->addPageAfterCurrent())
        return;
    if (OVActionCanvasLabel *key = placeOnKeys(keys, action, view, &refused))
        canvas->pasteWidget()->ShowPixmapInActionLabel({key}, addMarkMs);
}
