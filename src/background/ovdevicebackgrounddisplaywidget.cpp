#include "ovdevicebackgrounddisplaywidget.h"

#include "backgroundmodels.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

OVDeviceBackGroundDisplayWidget::OVDeviceBackGroundDisplayWidget(QWidget *parent, const QString &model,
                                                                 const QString &serialNumber)
    : QWidget(parent)
    , m_model(model)
    , m_serialNumber(serialNumber)
{
}

bool OVDeviceBackGroundDisplayWidget::isTeskarGroup(const QString &model)
{
    return BackgroundModels::isTeskarGroup(model);
}

void OVDeviceBackGroundDisplayWidget::setBackgroundImage(const QImage &picture)
{
    if (picture.isNull() && m_pluginImage)
        return;
    m_picture = picture;
    m_pluginImage = false;
    update();
}

void OVDeviceBackGroundDisplayWidget::setPluginImage(const QImage &picture)
{
    m_pluginImage = true;
    m_picture = picture;
    update();
}

void OVDeviceBackGroundDisplayWidget::removePluginImage()
{
    if (!m_pluginImage)
        return;
    m_picture = QImage();
    update();
}

void OVDeviceBackGroundDisplayWidget::clearImage()
{
    m_picture = QImage();
    update();
}

QImage OVDeviceBackGroundDisplayWidget::image() const { return m_picture; }
bool OVDeviceBackGroundDisplayWidget::showsPluginImage() const { return m_pluginImage; }

void OVDeviceBackGroundDisplayWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    int inset = 0;
    if (isTeskarGroup(m_model)) {
        painter.setBrush(Qt::transparent);
    } else {
        constexpr int penWidth = 4;
        painter.setBrush(QColor(20, 20, 20));
        painter.setPen(QPen(QColor(71, 71, 71), penWidth));
        painter.drawRoundedRect(QRect(0, 0, w, h), 8, 8, Qt::AbsoluteSize);
        inset = penWidth / 2;
    }
    if (!m_picture.isNull()) {
        const QRect inner(inset, inset, w - 2 * inset, h - 2 * inset);
        QPainterPath clip;
        clip.addRoundedRect(inner, 8, 8, Qt::AbsoluteSize);
        painter.setClipPath(clip);
        // A scaled copy is drawn: the picture keeps its own resolution.
        const QImage shown = m_picture.scaled(inner.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(inner, shown, QRect(QPoint(0, 0), shown.size()));
    }
    painter.end();
    QWidget::paintEvent(event);
}
