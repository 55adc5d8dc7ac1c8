/*
 * Builds the search panel and the action tree in one column and passes controller changes,
 * searches and drag results between them and the canvas. A controller chosen in the panel switches
 * the tree, after which the action states are gathered again. A device change goes to the panel
 * first, then to the tree, and ends with the same gathering. The canvas may be null; the library
 * then works without it.
 */
#include "actionlibrarywiring.h"

#include "imagebtnbox.h"
#include "ovcontrollerselectioninterface.h"
#include "ovactioncanvaswidget.h"
#include "ovactiontreewidget.h"
#include "ovsearchwidget.h"
#include "utilities.h"

#include <QVBoxLayout>

namespace {
constexpr int libraryWidth = 260;
constexpr int searchMinimumHeight = 50;
}

ActionLibraryWiring::ActionLibraryWiring(QWidget *window, OVActionCanvasWidget *canvas, QWidget *columnParent)
    : QObject(window)
    , m_canvas(canvas)
{
    // The column belongs to columnParent while this object belongs to the window, so the two are
    // not tied to one lifetime.
    m_column = new QWidget(columnParent);
    m_column->setObjectName(QStringLiteral("ActionLibraryColumn"));
    auto *layout = new QVBoxLayout(m_column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_search = new OVSearchWidget(m_column, true);
    m_search->setFixedWidth(libraryWidth);
    m_search->setMinimumHeight(searchMinimumHeight);
    m_library = new OVActionTreeWidget(m_column, m_search);
    m_library->setObjectName(QStringLiteral("OVActionTreeWidget"));
    m_library->setHost(this);
    layout->addWidget(m_search);
    // Stretch 1 gives the tree the height the search panel leaves.
    layout->addWidget(m_library, 1);

    connect(m_search, &OVSearchWidget::sigCancelSearch, m_library, &OVActionTreeWidget::onCancelSearch);
    connect(m_search, &OVSearchWidget::sigSearchContentChanged, m_library, &OVActionTreeWidget::onSearchContentChanged);
    // Connected before onCurrentDeviceChanged() runs below, so a controller change signalled
    // during that first call already reaches the tree.
    connect(m_search, &OVSearchWidget::sigControllerChanged, this, &ActionLibraryWiring::onControllerChanged);
    // A clicked key opens the library on its controller kind.
    if (canvas) {
        connect(canvas, &OVActionCanvasWidget::sigControllerChanged, m_search, &OVSearchWidget::sigOnclickController);
        // The dial pod's ring page switches the library's ring mode; the end of a drag reaches its panel.
        connect(canvas, &OVActionCanvasWidget::sigSetOnConfigActionRing, m_library,
                &OVActionTreeWidget::setOnConfigActionRing);
        connect(m_library, &OVActionTreeWidget::sigPluginDragResult, canvas, &OVActionCanvasWidget::sigPluginDragResult);
    }
    onCurrentDeviceChanged();
}

void ActionLibraryWiring::onCurrentDeviceChanged()
{
    const QString model = Utilities::getCurrentDevice();
    m_search->onCurrentDeviceChanged(model);
    // A model whose tabs stay as they were still lists its own actions, not those of the device shown
    // before: on the tab shown, the key tab when none was chosen yet.
    if (m_library->getCurrentController().isEmpty())
        m_search->controllerTabs()->setCurrentController(m_search->getCurrentController());
    else
        m_library->updatePluginsDisplay(model);
    // updatePluginsDisplay() is called directly rather than through onControllerChanged(), so the
    // states are gathered here as well.
    updateActionState();
}

void ActionLibraryWiring::onControllerChanged(const QString &controller)
{
    // The tree switches first because updateActionState() reads the states from its items.
    m_library->setCurrentController(controller);
    updateActionState();
}

OVActionCanvasWidget *ActionLibraryWiring::actionCanvas() const
{
    return m_canvas;
}

void ActionLibraryWiring::updateActionState()
{
    OVActionTreeWidget::ActionStateMap states = m_library->traverseAllItemsNonRecursive();
    const Utilities::ActionStateMap stored = Utilities::loadCurrentActionState(Utilities::getCurrentDevice());
    for (auto group = stored.constBegin(); group != stored.constEnd(); ++group) {
        // The stored value wins over the tree's, and operator[] creates a group the tree lacks.
        // With tree {A: {x: 1, z: 1}} and stored {A: {x: 0}, B: {y: 1}} the result is {A: {x: 0,
        // z: 1}, B: {y: 1}}.
        QMap<QString, int> &entries = states[group.key()];
        for (auto entry = group.value().constBegin(); entry != group.value().constEnd(); ++entry)
            entries.insert(entry.key(), entry.value());
    }
    m_library->actionStateMap = states;
    // With nothing stored the tree still receives the new map, but the switch below is not run.
    if (stored.isEmpty())
        return;
    ImagebtnBox *visibility = m_search->visibilitySwitch();
    // Hands the switch its present state, so the new map takes effect without a change of the
    // switch.
    visibility->onToggled(visibility->isChecked());
}

void ActionLibraryWiring::displayAngleChanged()
{
    // The QPointer turns null once the canvas is destroyed, which may happen before this object
    // goes.
    if (m_canvas)
        m_canvas->updatecurrentDisplayWidget();
}
