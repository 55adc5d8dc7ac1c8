// The action library's construction, its filter settings and the multi-action editing modes.
#include "ovactiontreewidget.h"

#include "actionlibraryhost.h"
#include "actionlibrarymodels.h"
#include "actionlibraryresources.h"
#include "imagebtnbox.h"
#include "libraryprompts.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontreewidgetitemdelegate.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovsearchwidget.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>

namespace {
constexpr int treeWidth = 260;
constexpr int hoverRepaintMs = 20;

// What an edition changes in the tree's look: the resource path of its style sheet and the two row
// colours handed to the item delegate.
struct EditionStyle
{
    const char *sheet;
    QColor category;
    QColor action;
};

EditionStyle editionStyle(const QString &edition)
{
    if (edition == QLatin1String("VENDROSK_DECK"))
        return {":/qss/ActionTreeWidget_VENDROSK_DECK.qss", QColor(50, 51, 56), QColor(35, 35, 35)};
    if (edition == QLatin1String("Cavrindo"))
        return {":/qss/ActionTreeWidget_Cavrindo.qss", QColor(44, 3, 50), QColor(112, 41, 121)};
    // Every edition not matched above gets this neutral sheet and these greys.
    return {":/qss/ActionTreeWidget.qss", QColor(45, 45, 45), QColor(35, 35, 35)};
}

// The accepted kind of a multi-action editor, by the edited key's own action.
bool acceptedController(const QString &uuid, QString *controller)
{
    static const QHash<QString, QString> kinds = {
        {"com.verrow.orvane.multiactions.ActionTrigger", "Keypad"},
        {"com.verrow.orvane.multiactions.ActionWheel", "Keypad"},
        {"com.verrow.orvane.multiactions.routine", "Keypad"},
        {"com.verrow.orvane.multiactions.LunBo", "Keypad"},
        {"com.verrow.orvane.multiactions.toggle", "Keypad"},
        {"com.verrow.orvane.system.KnobOperatingGroup", "Knob"},
    };
    const auto found = kinds.constFind(uuid);
    // An unlisted action answers false and leaves *controller untouched.
    if (found == kinds.constEnd())
        return false;
    *controller = found.value();
    return true;
}
}

// The order matters: the width and the model groups must be set before the three load calls,
// because the rows built there copy both. The updatePluginShow connection comes last, when the
// tree is already filled.
OVActionTreeWidget::OVActionTreeWidget(QWidget *parent, OVSearchWidget *searchWidget)
    : QTreeWidget(parent)
    , searchWidget(searchWidget)
    , m_prompts(std::make_shared<LibraryPrompts>())
{
    initActionLibraryResources();
    connect(this, &OVActionTreeWidget::sigUpdateMyself, this, &OVActionTreeWidget::onUpdateMyself);

    const EditionStyle style = editionStyle(OVCoreConfiguration::getSoftwareUUID());
    QFile sheet(QString::fromLatin1(style.sheet));
    // A sheet that cannot be opened is passed over and the tree keeps its inherited style.
    if (sheet.open(QIODevice::ReadOnly)) {
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
        sheet.close();
    }

    setColumnCount(1);
    // Category rows take their size hint from width() when they are built, so with this width each
    // is 260 by 50.
    setFixedWidth(treeWidth);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setExpandsOnDoubleClick(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIndentation(0);

    if (searchWidget)
        searchWidget->visibilitySwitch()->setLibrary(this);
    itemDelegate = new OVActionTreeWidgetItemDelegate(style.category, style.action, this, searchWidget);
    setItemDelegate(itemDelegate);
    // Qt's own item dragging is off; mouse events go through eventFilter, which is installed on
    // the viewport below.
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);

    // Without mouse tracking, itemEntered would fire only while a button is held down.
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    // The repaint waits 20 ms after a row is entered. Passing this as the timer's context drops a
    // pending repaint if the tree is destroyed first.
    connect(
        this, &QTreeWidget::itemEntered, this,
        [this] { QTimer::singleShot(hoverRepaintMs, this, [this] { update(); }); }, Qt::DirectConnection);

    using ActionLibraryModels::List;
    modelGroupA = ActionLibraryModels::list(List::GroupA);
    modelGroupB = ActionLibraryModels::list(List::GroupB);
    modelGroupC = ActionLibraryModels::list(List::GroupC);
    modelGroupD = ActionLibraryModels::list(List::GroupD);
    modelGroupE = ActionLibraryModels::list(List::GroupE);
    // Group E is left out, so a category open to all models does not cover it through this list;
    // the plain-text category uses that group on its own.
    allModels = modelGroupA + modelGroupB + modelGroupC + modelGroupD;

    loadPrivatePlugins();
    loadThirdPartyPlugins();
    loadThemePlugins();

    if (OVPluginManager *plugins = OVPluginManager::instance())
        connect(plugins, &OVPluginManager::updatePluginShow, this, &OVActionTreeWidget::updatePluginShow);
}

OVActionTreeWidget::~OVActionTreeWidget() = default;

// The pointer is neither owned nor watched, so the host must outlive its use here or be reset to
// null.
void OVActionTreeWidget::setHost(ActionLibraryHost *host)
{
    m_host = host;
}

void OVActionTreeWidget::setPrompts(std::shared_ptr<LibraryPrompts> prompts)
{
    m_prompts = prompts ? std::move(prompts) : std::make_shared<LibraryPrompts>();
}

QString OVActionTreeWidget::builtInPluginsFolder()
{
    return Utilities::getBuiltInPluginsPath();
}

QString OVActionTreeWidget::themesFolder()
{
    return QDir::toNativeSeparators(Utilities::getAppDataLocation() + QStringLiteral("/Theme"));
}

void OVActionTreeWidget::onUpdateMyself()
{
    update();
}

// Like the other filter setters below, it stores its value first and then refilters for the
// current device, since the filter takes its settings from the members. This one also hands back
// the filter's result.
QJsonArray OVActionTreeWidget::setCurrentController(const QString &controller)
{
    currentController = controller;
    return updatePluginsDisplay(Utilities::getCurrentDevice());
}

void OVActionTreeWidget::setOnConfigActionRing(bool configuring)
{
    configuringActionRing = configuring;
    updatePluginsDisplay(Utilities::getCurrentDevice());
}

void OVActionTreeWidget::onSearchContentChanged(const QString &searchContent)
{
    searchText = searchContent;
    updatePluginsDisplay(Utilities::getCurrentDevice());
}

void OVActionTreeWidget::onCancelSearch()
{
    searchText.clear();
    updatePluginsDisplay(Utilities::getCurrentDevice());
}

void OVActionTreeWidget::onMulticationsSetup(OVActionCanvasLabel *key)
{
    multiActionEditing = true;
    // A null key clears the accepted kind; a toggle key, for example, sets it to "Keypad" and a
    // KnobOperatingGroup key to "Knob".
    if (!key)
        multiActionController.clear();
    else
        acceptedController(key->getThisActionUUID(), &multiActionController);
    updatePluginsDisplay(Utilities::getCurrentDevice());
    // Toggling the switch would unhide rows by device and tab alone, ignoring the kind this editor
    // accepts, so it is taken off screen; onNormalSetup brings it back.
    if (searchWidget)
        searchWidget->visibilitySwitch()->hide();
}

void OVActionTreeWidget::onNormalSetup()
{
    // Only the mode flag is reset; multiActionController keeps its last value until the next
    // multi-action setup.
    multiActionEditing = false;
    updatePluginsDisplay(Utilities::getCurrentDevice());
    if (m_host)
        m_host->updateActionState();
    if (searchWidget)
        searchWidget->visibilitySwitch()->show();
}
