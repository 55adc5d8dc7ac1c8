// The main window's keyboard commands on the shown device's keys, the multi-select flag that the
// Control key holds, and the copied-actions list.
#include "orvane.h"

#include "actiondata.h"
#include "keypastewalk.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovactioncanvaswidget.h"
#include "pastewidget.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {
// How long the keys that took a paste stay marked.
constexpr int pasteMarkMs = 5000;
}

bool Orvane::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton)
            m_multiSelect = press->modifiers().testFlag(Qt::ControlModifier);
        else if (press->button() == Qt::RightButton)
            m_multiSelect = false;
    } else if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Control) {
        m_multiSelect = false;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Orvane::isMultiSelect() const
{
    return m_multiSelect;
}

void Orvane::keyPressEvent(QKeyEvent *event)
{
    const bool deleteKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (deleteKey && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat() && m_canvas
        && !m_canvas->isHidden()) {
        QList<OVActionCanvasLabel *> selected;
        for (OVActionCanvasLabel *key : m_canvas->getCurrentDisplayActionCanvasLabel()) {
            if (key->isOnClickStyles() && key->getActionUUID() != QLatin1String("com.verrow.orvane.profile.backtoparent"))
                selected.append(key);
        }
        OVActionCanvasLabel::requestDeleteActions(selected);
        m_canvas->ClearActionCanvasLabelClickState_coercive();
    }
    // The modifiers as the program has read them up to this event: the keyboard's state of the moment
    // may already have let Control go when a busy program gets to the key.
    const bool control = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    // A held key repeats as a release and a press at one time; a busy program can miss the pair.
    const bool repeat = event->isAutoRepeat()
                        || (event->key() == m_releasedKey && event->timestamp() == m_releasedAt && m_releasedAt != 0);
    if (control && !repeat && m_canvas && event->key() == Qt::Key_C)
        copySelectedKeys();
    else if (control && !repeat && m_canvas && event->key() == Qt::Key_V)
        pasteCopiedKeys();
    if (event->modifiers() == Qt::ControlModifier)
        m_multiSelect = true;
    QMainWindow::keyPressEvent(event);
}

void Orvane::copySelectedKeys()
{
    const QList<OVActionCanvasLabel *> keys = m_canvas->getCurrentDisplayActionCanvasLabel();
    if (keys.isEmpty())
        return;
    clearCopiedActions();
    for (OVActionCanvasLabel *key : keys) {
        if (key->isOnClickStyles())
            key->MultiMyCopy(&m_copiedActions);
    }
    if (OVDevice *device = keys.first()->getCurrentDevice())
        OVActionCanvasLabel::CurrentCopyDevice = device->getCurrentDeviceUUID();
}

void Orvane::pasteCopiedKeys()
{
    const QList<OVActionCanvasLabel *> keys = m_canvas->getCurrentDisplayActionCanvasLabel();
    if (keys.isEmpty() || m_copiedActions.isEmpty())
        return;
    const auto selected = std::find_if(keys.begin(), keys.end(), [](OVActionCanvasLabel *key) { return key->isOnClickStyles(); });
    const int start = selected == keys.end() ? 0 : int(selected - keys.begin());
    QList<OVActionCanvasLabel *> pasted;
    // One record goes onto the selected key; with nothing selected, it finds a free key as a group does.
    if (m_copiedActions.size() == 1 && selected != keys.end()) {
        if (keys.at(start)->MultiMyPaste(m_copiedActions.first(), false))
            pasted.append(keys.at(start));
    } else {
        int resume = 0;
        // Records left over go to one new page after the current one, from its first key.
        OVDeviceDisplayWidget *view = m_canvas->getCurrentDisplayWidget();
        OVPages *pages = view ? view->getPageWidget() : nullptr;
        if (!KeyPasteWalk::place(m_copiedActions, keys, &pasted, &resume, start, 0) && pages
            && pages->addPageAfterCurrent()) {
            pasted.clear();
            int unused = 0;
            KeyPasteWalk::place(m_copiedActions, m_canvas->getCurrentDisplayActionCanvasLabel(), &pasted, &unused, 0,
                                resume);
        }
    }
    m_canvas->ClearActionCanvasLabelClickState_coercive();
    if (pasted.isEmpty())
        return;
    m_canvas->pasteWidget()->ShowPixmapInActionLabel(pasted, pasteMarkMs);
    pasted.last()->changeToClickStyles();
    emit pasted.last()->sigShowActionPropertyInspectorWidget(pasted.last());
}

void Orvane::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control)
        m_multiSelect = false;
    m_releasedKey = event->key();
    m_releasedAt = event->timestamp();
    QMainWindow::keyReleaseEvent(event);
}

void Orvane::MultiMyCopy(QList<QMimeData *> *list, const ActionData &action, const QString &folder)
{
    auto *record = new QMimeData;
    list->append(record);
    record->setObjectName("ovCopyAction");
    ActionData copied = action;
    if (copied.Controller.isEmpty())
        copied.Controller = QStringLiteral("Keypad");
    record->setProperty("ovActionData", Utilities::getActionDataObject(copied));
    record->setProperty("ovActionMainOVProfilePath", folder);
    // A state's picture is taken only from the images folder itself.
    const QString images = QDir::cleanPath(folder + "/images");
    for (int state = 0; state < copied.States.size(); ++state) {
        const QString image = copied.States.at(state).toObject().value("Image").toString();
        if (image.isEmpty())
            continue;
        const QString path = QDir::cleanPath(images + "/" + image);
        if (!path.startsWith(images + "/") || !QFileInfo(path).isFile())
            continue;
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.startsWith(QFileInfo(images).canonicalFilePath() + "/"))
            continue;
        record->setProperty(("ovActionCustomImageFilePath" + QString::number(state)).toUtf8().constData(),
                            QDir::toNativeSeparators(path));
    }
}

void Orvane::clearCopiedActions()
{
    qDeleteAll(m_copiedActions);
    m_copiedActions.clear();
}
