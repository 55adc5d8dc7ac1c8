/*
 * Builds a single row with a caption and an arrow button; a click asks the edited key to emit its
 * action ring signal with its own action data.
 */
#include "actionringform.h"

#include "ovactioncanvaslabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ActionRingForm::ActionRingForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
{
    setObjectName(QStringLiteral("actionRingForm"));
    auto *arrow = new QPushButton(QStringLiteral("›"), this);
    arrow->setObjectName(QStringLiteral("dirButton"));
    arrow->setFixedSize(24, 24);
    QHBoxLayout *row = addRow(caption("GoSettingsPage", "前往配置："));
    row->addWidget(arrow);
    row->addWidget(new QLabel(this), 1);
    // The key is looked up at click time, so the button follows whichever key is being edited and
    // does nothing when there is none.
    connect(arrow, &QPushButton::clicked, this, [this] {
        if (OVActionCanvasLabel *key = editedKey())
            emit key->doubleClickedActionRingAction(key->getActionData());
    });
}

