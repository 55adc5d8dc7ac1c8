/*
 * Builds the recording toolbar of the capture tool and turns its actions into WistelCapTool calls.
 * The parent plays two roles: the base class gets it as the selection window to repaint, and
 * m_tool is the same object seen as the interface with the region, locks and looks. Where that
 * interface is missing, the actions on the tool are skipped. lockSelection() and unlockSelection()
 * are a pair, but the idle marker comes back only with reset.
 */
#include "toolbarwindow_wistel.h"

#include "toolbarbuttons.h"
#include "wistelcaptool.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *sizeLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet("color: rgb(64, 158, 255);");
    label->setFont(QFont("Arial", 6));
    label->setFixedHeight(6);
    return label;
}
}

// WistelCapTool is a plain interface and not a QObject, so dynamic_cast is used to get from the
// QWidget to it. The result is null when the parent does not implement it.
ToolbarWindow_Wistel::ToolbarWindow_Wistel(QRect geometry, QRect captureRect, OVDevice *device, QWidget *parent)
    : RecordingToolbar(geometry, captureRect, device, parent, parent)
    , m_tool(dynamic_cast<WistelCapTool *>(parent))
{
    m_record = new RecordButton_Wistel;
    auto *finish = new FinishButton_Wistel;
    auto *reset = new ReSetButton_Wistel;
    m_autoSize = new autoSizeButton_Wistel(parent, m_tool);
    auto *close = new CloseButton_Wistel;
    auto *time = new QLabel("00:00");
    time->setStyleSheet("color: white;");
    time->setFixedSize(45, 22);
    time->setFont(QFont("Arial", 12));
    QLabel *width = sizeLabel("W:  PX");
    QLabel *height = sizeLabel("H:  PX");

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(20);
    layout->addWidget(m_record);
    layout->addSpacing(35);
    layout->addWidget(finish);
    layout->addSpacing(28);
    auto *timeRow = new QHBoxLayout;
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->setSpacing(0);
    timeRow->addWidget(time);
    timeRow->addSpacing(2);
    timeRow->addWidget(reset);
    layout->addLayout(timeRow);
    layout->addSpacing(15);
    auto *sizeColumn = new QVBoxLayout;
    sizeColumn->setContentsMargins(7, 0, 0, 0);
    sizeColumn->setAlignment(Qt::AlignVCenter);
    sizeColumn->addWidget(m_autoSize);
    sizeColumn->addWidget(width);
    sizeColumn->addWidget(height);
    layout->addLayout(sizeColumn);
    layout->addSpacing(31);
    layout->addWidget(close);
    layout->addSpacing(19);
    setParts({m_record, finish, reset, m_autoSize, close, time, width, height});
}

void ToolbarWindow_Wistel::onAutoSizeBtn()
{
    if (!m_tool)
        return;
    // The button is a toggle. Unlocking leaves the region at the size it has.
    if (m_tool->isAutoSize()) {
        m_tool->setAutoSize(false);
        m_autoSize->setLocked(false);
    } else {
        // The lock is set before the region is completed, because the new toolbar made there has
        // an auto-size button that reads it.
        m_tool->setAutoSize(true);
        m_autoSize->setLocked(true);
        const QRect region = m_tool->region();
        // The top left corner stays and only the size changes: a region at (100, 50) becomes 400 ×
        // 144 at (100, 50) in rectangle mode. The round target gets a square, so that its ellipse
        // is a circle.
        const QSize target = m_tool->isRectangleMode() ? QSize(400, 144) : QSize(480, 480);
        const QRect sized(region.topLeft(), target);
        m_tool->setRegion(sized);
        // Replaces this toolbar by a new one under the new selection.
        m_tool->onSelectionCompleted(sized);
    }
    update();
}

void ToolbarWindow_Wistel::paintEvent(QPaintEvent *)
{
    paintBackground({64, 129, 220, 296});
}

void ToolbarWindow_Wistel::setRecordLook(bool recording)
{
    m_record->setState(!recording);
}

void ToolbarWindow_Wistel::lockSelection()
{
    if (!m_tool)
        return;
    m_tool->onSetCanMov(false);
    if (selectionWindow)
        selectionWindow->update();
    // This has to come before the events are processed, or the repaint delivered there would still
    // show the idle marker.
    m_tool->setIdleMarker(false);
    // The tool shows its recording look before the first frame is grabbed.
    QCoreApplication::processEvents();
}

void ToolbarWindow_Wistel::unlockSelection(bool reset)
{
    if (!m_tool)
        return;
    m_tool->onSetCanMov(true);
    if (selectionWindow)
        selectionWindow->update();
    // Without reset the tool can be moved again but keeps its recording look.
    if (reset)
        m_tool->setIdleMarker(true);
}

bool ToolbarWindow_Wistel::clipsToEllipse() const
{
    // Without a tool the answer is false, so the recording stays rectangular.
    return m_tool && !m_tool->isRectangleMode();
}
