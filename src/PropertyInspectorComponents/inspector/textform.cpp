#include "textform.h"

#include "inspectortext.h"
#include "ovactioncanvaslabel.h"
#include "textswitches.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

TextForm::TextForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_text(new QTextEdit(this))
    , m_counter(new QLabel(QStringLiteral("0 / %1").arg(textLengthLimit), this))
    , m_enter(new QCheckBox(text("TextEnter", "在发出信息后按“回车”键"), this))
    , m_copyAndPaste(new QCheckBox(text("UseCopyAndPaste", "使用复制粘贴的方式输入"), this))
{
    setObjectName(QStringLiteral("textForm"));
    m_text->setObjectName(QStringLiteral("textField"));
    m_text->setAcceptRichText(false);
    m_text->setPlaceholderText(text("TextPlaceholderText", "在此处添加文本。"));
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addRow(caption("Text_", "文本："))->addWidget(m_text, 1);
    auto *counterRow = new QHBoxLayout;
    counterRow->setContentsMargins(0, 0, 0, 0);
    counterRow->addStretch();
    m_counter->setObjectName(QStringLiteral("textCounter"));
    m_counter->setFixedSize(80, 15);
    m_counter->setAlignment(Qt::AlignRight);
    m_counter->setFocusPolicy(Qt::NoFocus);
    counterRow->addWidget(m_counter);
    static_cast<QVBoxLayout *>(layout())->addLayout(counterRow);
    QLabel *spacer = InspectorText::caption(QString(), this);
    auto *switches = new QVBoxLayout;
    m_enter->setObjectName(QStringLiteral("textEnter"));
    m_enter->setToolTip(m_enter->text());
    m_copyAndPaste->setObjectName(QStringLiteral("textCopyAndPaste"));
    m_copyAndPaste->setToolTip(m_copyAndPaste->text());
    switches->addWidget(m_enter);
    switches->addWidget(m_copyAndPaste);
    addRow(spacer)->addLayout(switches, 1);

    connect(m_text, &QTextEdit::textChanged, this, &TextForm::textEditContentChanged);
    TextSwitches::connect(m_enter, m_copyAndPaste, [this](const QJsonObject &changes) { return writeSettings(changes); });
}


void TextForm::fill(OVActionCanvasLabel *key)
{
    {
        const QSignalBlocker quiet(m_text);
        m_text->setPlainText(key->getTextActionText());
    }
    m_counter->setText(QStringLiteral("%1 / %2").arg(m_text->toPlainText().size()).arg(textLengthLimit));
    TextSwitches::fill(m_enter, m_copyAndPaste, key);
}

void TextForm::textEditContentChanged()
{
    // The field keeps what was typed; the stored text stops at the limit.
    const QString text = m_text->toPlainText().left(textLengthLimit);
    m_counter->setText(QStringLiteral("%1 / %2").arg(text.size()).arg(textLengthLimit));
    writeSettings({{QStringLiteral("pastedText"), text}});
}
