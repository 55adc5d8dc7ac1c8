/*
 * Wraps a panel of title style controls in a pop-up and passes its edits on. The edit signals lead
 * to changeTitleStyle, which reads the panel's current values and emits them as one full style.
 * The restore click is forwarded as its own signal, and initControlState carries values the other
 * way, from the owner into the panel.
 */
#include "fontstylewidget.h"

#include "titlestylecontrols.h"

#include <QTimer>
#include <QVBoxLayout>

FontStyleWidget::FontStyleWidget(QWidget *parent)
    : QWidget(parent, Qt::Popup)
    , titleControls(new TitleStyleControls(true, 16, this))
{
    setStyleSheet(QStringLiteral("QWidget { background-color: rgb(61, 61, 61); }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titleControls);
    // Wider where the controls' texts need it in the language.
    titleControls->ensurePolished();
    // The hint is read after ensurePolished so that it counts the final style and fonts. A hint of
    // 340 gives a width of 340, one of 260 gives 300.
    setFixedSize(std::max(300, layout->sizeHint().width()), 150);

    const auto send = [this] { changeTitleStyle(); };
    connect(titleControls, &TitleStyleControls::showTitleEdited, this, send);
    connect(titleControls, &TitleStyleControls::alignmentEdited, this, send);
    connect(titleControls, &TitleStyleControls::sizeEdited, this, send);
    connect(titleControls, &TitleStyleControls::boldEdited, this, send);
    connect(titleControls, &TitleStyleControls::italicEdited, this, send);
    connect(titleControls, &TitleStyleControls::underlineEdited, this, send);
    connect(titleControls, &TitleStyleControls::colourEdited, this, send);
    // A family change is sent from the event loop about a millisecond later, so values() is read
    // after this signal's direct handlers have returned. With the pop-up as context, the call is
    // dropped if it is destroyed first.
    connect(titleControls, &TitleStyleControls::familyEdited, this,
            [this] { QTimer::singleShot(1, this, &FontStyleWidget::changeTitleStyle); });
    connect(titleControls, &TitleStyleControls::restoreDefaultClicked, this,
            &FontStyleWidget::sendRestoreDefaultTitleStyle);
}

void FontStyleWidget::initControlState(Qt::CheckState showTitleState, int alignment, const QString &family, int size,
                                       bool bold, bool italic, bool underline, const QColor &colour)
{
    titleControls->initControlState({showTitleState, alignment, family, size, bold, italic, underline, colour});
}

void FontStyleWidget::changeTitleStyle()
{
    const TitleStyleValues style = titleControls->values();
    emit sendChangeTitleStyle(style.showTitle, style.alignment, style.family, style.size, style.bold, style.italic,
                              style.underline, style.colour);
}
