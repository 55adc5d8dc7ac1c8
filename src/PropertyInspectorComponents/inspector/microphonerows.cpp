#include "microphonerows.h"

#include "inspectortext.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QWidget *explanationRow(QWidget *parent, const QString &caption, const QString &meaning)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel *label = InspectorText::caption(caption, row);
    auto *text = new QLabel(meaning, row);
    text->setFixedSize(330, 24);
    text->setAlignment(Qt::AlignCenter);
    line->addWidget(label);
    line->addWidget(text);
    line->addStretch();
    return row;
}
}

MicrophoneRows::MicrophoneRows(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_rotateRow(explanationRow(this, text("Rotate", "旋转") + LanguageUtilities::instance()->colon(),
                                 text("Volume", "音量") + QStringLiteral("+/-")))
{
    setObjectName(QStringLiteral("microphoneRows"));
    auto *rows = static_cast<QVBoxLayout *>(layout());
    rows->addWidget(m_rotateRow);
    rows->addWidget(explanationRow(this, text("Press_", "按下："), text("Mute", "静音")));
}


void MicrophoneRows::fill(OVActionCanvasLabel *key)
{
    m_rotateRow->setVisible(key->getController() == QLatin1String("Knob"));
}
