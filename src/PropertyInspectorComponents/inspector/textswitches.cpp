#include "textswitches.h"

#include "ovactioncanvaslabel.h"

#include <QCheckBox>
#include <QJsonObject>

void TextSwitches::connect(QCheckBox *enter, QCheckBox *copyAndPaste,
                           const std::function<bool(const QJsonObject &)> &write)
{
    QObject::connect(enter, &QCheckBox::stateChanged, enter,
                     [write](int state) { write({{QStringLiteral("isSendingEnter"), state != Qt::Unchecked}}); });
    QObject::connect(copyAndPaste, &QCheckBox::stateChanged, copyAndPaste,
                     [write](int state) { write({{QStringLiteral("useCopyAndPaste"), state != Qt::Unchecked}}); });
}

void TextSwitches::fill(QCheckBox *enter, QCheckBox *copyAndPaste, OVActionCanvasLabel *key)
{
    const QSignalBlocker quietEnter(enter);
    const QSignalBlocker quietPaste(copyAndPaste);
    enter->setChecked(key->getTextActionIsSendingEnter());
    copyAndPaste->setChecked(key->getTextActionUseCopyAndPaste());
}
