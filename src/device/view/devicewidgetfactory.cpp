#include "devicewidgetfactory.h"

#include <QWidget>

QHash<QString, DeviceWidgetFactory::Maker> &DeviceWidgetFactory::makers()
{
    static QHash<QString, Maker> registered;
    return registered;
}

void DeviceWidgetFactory::registerMaker(const QString &kind, Maker maker)
{
    // A second maker for the same kind replaces the first.
    makers().insert(kind, std::move(maker));
}

void DeviceWidgetFactory::unregisterMaker(const QString &kind)
{
    makers().remove(kind);
}

bool DeviceWidgetFactory::hasMaker(const QString &kind)
{
    return makers().contains(kind);
}

QWidget *DeviceWidgetFactory::create(const QString &kind, const Context &context, QWidget *parent,
                                     const QSize &size, const QString &style)
{
    QWidget *widget = nullptr;
    const auto maker = makers().constFind(kind);
    if (maker != makers().constEnd())
        widget = (*maker)(context, parent);
    // Reached for an unknown kind and also when a maker returns null.
    if (!widget) {
        widget = new QWidget(parent);
        widget->setAttribute(Qt::WA_StyledBackground);
    }
    // A maker that names its widget keeps that name.
    if (widget->objectName().isEmpty())
        widget->setObjectName(kind);
    // The default QSize is -1 by -1, hence invalid, and leaves the widget's size alone.
    if (size.isValid())
        widget->setFixedSize(size);
    if (!style.isEmpty())
        widget->setStyleSheet(style);
    return widget;
}
