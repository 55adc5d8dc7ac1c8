// The title row of the panel and the title style pop-up.
#include "ovpropertyinspectorwidget.h"

#include "editedsettingsrecord.h"
#include "fontstylewidget.h"
#include "inspectortext.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Turns a stored alignment name into Qt flags. Any other name, an empty one included, gives the
// vertical centre; the horizontal part is centred in all three cases.
int alignmentFlag(const QString &alignment)
{
    if (alignment == QLatin1String("bottom"))
        return Qt::AlignBottom | Qt::AlignHCenter;
    if (alignment == QLatin1String("top"))
        return Qt::AlignTop | Qt::AlignHCenter;
    return Qt::AlignVCenter | Qt::AlignHCenter;
}
}

// Builds the title row and the style pop-up. The pop-up is a child of the whole panel and not of
// the row, and it stays hidden until showTitleStyleDialog places it.
void OVPropertyInspectorWidget::buildTitleRow(QVBoxLayout *forms)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    QLabel *caption = InspectorText::caption(InspectorText::text("Title_", "标题："), m_column);
    m_titleEdit = new QTextEdit(m_column);
    m_titleEdit->setObjectName(QStringLiteral("titleEdit"));
    m_titleEdit->setFixedHeight(24);
    m_titleEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Pasted formatting is dropped, since only the plain text is read back.
    m_titleEdit->setAcceptRichText(false);
    // Tab leaves the box, as it leaves every other field: a title holds no tab.
    m_titleEdit->setTabChangesFocus(true);
    m_titleStyleButton = new QPushButton(m_column);
    m_titleStyleButton->setObjectName(QStringLiteral("titleStyleButton"));
    m_titleStyleButton->setFixedSize(24, 24);
    m_titleStyleButton->setText(QStringLiteral("T"));
    m_titleStyleButton->setToolTip(InspectorText::text("ChangeTitleStyle", "修改标题样式"));
    row->addWidget(caption);
    row->addWidget(m_titleEdit, 1);
    row->addWidget(m_titleStyleButton);
    forms->addLayout(row);

    m_titleStyle = new FontStyleWidget(this);
    m_titleStyle->hide();
    // textChanged also fires when code sets the text, not only on typing, so a fill that must not
    // count as an edit has to block the box's signals.
    connect(m_titleEdit, &QTextEdit::textChanged, this, &OVPropertyInspectorWidget::titleChanged);
    connect(m_titleStyleButton, &QPushButton::clicked, this, &OVPropertyInspectorWidget::showTitleStyleDialog);
    connect(m_titleStyle, &FontStyleWidget::sendChangeTitleStyle, this, &OVPropertyInspectorWidget::changeTitleStyle);
    connect(m_titleStyle, &FontStyleWidget::sendRestoreDefaultTitleStyle, this,
            &OVPropertyInspectorWidget::restoreDefaultTitleStyle);
}

// Takes the box's text into the key, reports it when an item is edited, then redraws. A key that
// does not allow a user title is left untouched.
void OVPropertyInspectorWidget::titleChanged()
{
    OVActionCanvasLabel *key = editedKey();
    if (!key || !key->userTitleEnabled())
        return;
    QString text = m_titleEdit->toPlainText();
    // A box emptied, or holding only the line break of a Return, holds no title.
    if (text.trimmed().isEmpty())
        text.clear();
    // Unchanged text ends here, so there is no needless signal or redraw. The comparison uses the
    // cleaned text: a lone line break has become empty and equals an empty title, while " A "
    // keeps its spaces.
    if (text == key->getTitle(-1, -2))
        return;
    key->setTitle(text);
    // In item mode the row goes along with the text, so the receiver can tell which item was
    // renamed.
    if (inItemMode())
        emit sigMultiActionItemTitleChanged(text, m_editedItemIndex);
    showChangedPicture(key);
}

// Copies the key's current style into the pop-up. The check box has the opposite sense of the
// stored state: a shown title gives Unchecked, a hidden one Checked.
void OVPropertyInspectorWidget::loadTitleStyleControls(OVActionCanvasLabel *key)
{
    m_titleStyle->initControlState(key->getShowTitleState(-1, -2) ? Qt::Unchecked : Qt::Checked,
                                   alignmentFlag(key->getTitleAlignment(-1, -2)), key->getTitleFontFramily(-1, -2),
                                   key->getTitleFontSize(-1, -2), key->getTitleBoldState(-1, -2),
                                   key->getTitleItalicState(-1, -2), key->getTitleUnderlineState(-1, -2),
                                   key->getTitleColor(-1, -2));
}

// Loads the key's style before showing the pop-up, so it does not open with the values of the key
// edited before. Without a key it still opens, with whatever it last held.
void OVPropertyInspectorWidget::showTitleStyleDialog()
{
    if (OVActionCanvasLabel *key = editedKey())
        loadTitleStyleControls(key);
    // The pop-up floats over the content column, beside the style button.
    const QWidget *content = m_titleStyleButton->parentWidget()->parentWidget();
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // With content 400 by 600, a 24 by 24 button and a pop-up 300 by 250, x is the origin plus 200
    // - 12 + 100 = 288 and y is the origin plus 300 - 12 - 50 = 238. The divisions are integer
    // ones.
    const int x = origin.x() + content->width() / 2 - m_titleStyleButton->width() / 2 + m_titleStyle->width() / 3;
    const int y = origin.y() + content->height() / 2 - m_titleStyleButton->height() / 2 - m_titleStyle->height() / 5;
    m_titleStyle->move(x, y);
    m_titleStyle->show();
}

// The pop-up sends the complete style on each change, so the key's style is set as a whole and no
// single property has to be merged.
void OVPropertyInspectorWidget::changeTitleStyle(const Qt::CheckState &state, int flagFontPosition,
                                                 const QString &fontFamily, int fontSize, bool isBlod, bool isItalic,
                                                 bool isUnderLine, const QColor &color)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    key->setTitleStyle(state, flagFontPosition, fontFamily, fontSize, isBlod, isItalic, isUnderLine, color);
    showChangedPicture(key);
}

// The controls are reloaded after the deletion, so they show the values the key falls back to;
// loaded earlier, they would still show the deleted style.
void OVPropertyInspectorWidget::restoreDefaultTitleStyle()
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    key->deleteTitleStyle();
    loadTitleStyleControls(key);
    showChangedPicture(key);
}

// The way in for a title set by an action's form instead of the title box. Unlike titleChanged it
// does not ask userTitleEnabled and does not compare with the old title. The settings are read
// after setTitle and then remembered. The title box is not updated here.
void OVPropertyInspectorWidget::titleChangedByForm(OVActionCanvasLabel *key, const QString &title)
{
    key->setTitle(title);
    EditedSettingsRecord::remember(key, key->getSettings(-2));
    if (inItemMode())
        emit sigMultiActionItemTitleChanged(title, m_editedItemIndex);
    showChangedPicture(key);
}
