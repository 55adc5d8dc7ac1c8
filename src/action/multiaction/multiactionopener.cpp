#include "multiactionopener.h"

#include "multiactioninspectorlink.h"
#include "multiactionkind.h"
#include "ovactioncanvaslabel.h"
#include "ovmultiactionconfigwidget.h"

MultiActionOpener::MultiActionOpener(OVMultiActionConfigWidget *editor, std::function<void(bool)> showCanvas,
                                     std::function<void(OVActionCanvasLabel *)> narrowLibrary, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_showCanvas(std::move(showCanvas))
    , m_narrowLibrary(std::move(narrowLibrary))
{
}

void MultiActionOpener::setInspector(MultiActionInspectorLink *inspector)
{
    m_inspector = inspector;
}

void MultiActionOpener::open(int kind, OVActionCanvasLabel *key)
{
    const bool carousel = kind == MultiActionKind::Carousel;
    if (m_inspector) {
        OVActionCanvasLabel *previewed = m_inspector->previewedKey();
        if (carousel && previewed && previewed->hasCarouselTimer())
            previewed->releaseCarouselTimer();
        m_inspector->setCycleFieldVisible(carousel);
    }
    m_showCanvas(false);
    if (m_inspector)
        m_inspector->showMultiActionMode();
    if (m_editor) {
        m_editor->setTextIndex(kind);
        m_editor->setMultiActionPointer(key);
        m_editor->show();
    }
    m_narrowLibrary(key);
}

void MultiActionOpener::close()
{
    if (m_inspector) {
        OVActionCanvasLabel *previewed = m_inspector->previewedKey();
        const QString kind = previewed ? previewed->getThisActionUUID() : QString();
        // The carousel stopped when its editor opened steps on again.
        if (kind == MultiActionKind::actionType(MultiActionKind::Carousel))
            previewed->restartCarousel();
        m_inspector->setCycleFieldVisible(false);
        // An item of a knob's wheel or trigger was edited as a key's: the key is a knob again.
        if (previewed && !previewed->getSrcController().isEmpty())
            previewed->setController(previewed->getSrcController());
        if (kind == MultiActionKind::actionType(MultiActionKind::ActionTrigger))
            previewed->multiActionItemIndex = -1;
    }
    m_showCanvas(true);
    if (m_inspector)
        m_inspector->leaveMultiActionMode();
    if (m_editor) {
        m_editor->setMultiActionPointer(nullptr);
        m_editor->hide();
    }
    m_narrowLibrary(nullptr);
}

void MultiActionOpener::addToRoutine(OVActionCanvasLabel *key, PluginData &plugin, ActionData &action, QPoint point)
{
    if (!m_editor || !key)
        return;
    const bool shown = m_editor->isVisible();
    QObject *edited = m_editor->multiActionPointer();
    m_editor->setTextIndex(MultiActionKind::Routine);
    m_editor->setMultiActionPointer(key);
    emit m_editor->sigAddMultiActionItem(plugin, action, point);
    // A hidden editor lets the key go again.
    if (!shown || edited != key)
        m_editor->setMultiActionPointer(shown ? edited : nullptr);
}
