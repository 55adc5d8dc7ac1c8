/*
 * Builds the panel that edits a title's style and keeps the chosen values. A user's edit updates
 * the stored value and the look of its control first and is then announced by a signal, so a
 * listener that calls values() gets the new state. initControlState() goes the other way: it loads
 * a set of values into the controls, with the signals of the check box and the spin box blocked.
 * Bold, italic, underline, alignment and colour live in members, while title state, family and
 * size are read from their widgets.
 */
#include "titlestylecontrols.h"

#include "dialoglook.h"
#include "fontfamilyselectbutton.h"
#include "languageutilities.h"
#include "ovspinbox.h"
#include "widgetresources.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Both strings are read as UTF-8, which the Chinese fallback texts need.
QString translation(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}

// One button's description; the pointers refer to string literals, so nothing here is owned or
// freed.
struct ButtonRow {
    const char *name;
    const char *tipKey;
    const char *tipDefault;
    const char *icon;
};

// Three 36 x 26 buttons side by side on a grey strip; the buttons go to *buttons in row order.
QWidget *buttonGroup(QWidget *parent, std::initializer_list<ButtonRow> rows, QList<QPushButton *> *buttons)
{
    auto *group = new QWidget(parent);
    // Exactly three buttons of 36 pixels: 3 * 36 = 108, with no margins or spacing. A fourth one
    // would need a wider group.
    group->setFixedSize(108, 26);
    group->setStyleSheet(QStringLiteral("QWidget { background-color: rgb(85, 85, 85); }"));
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonRow &row : rows) {
        auto *button = new QPushButton(group);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setFixedSize(36, 26);
        button->setIcon(QIcon(QString::fromLatin1(row.icon)));
        button->setToolTip(translation(row.tipKey, row.tipDefault));
        layout->addWidget(button);
        // The callers pick the buttons by index, so a changed row order has to be matched where
        // they are assigned.
        buttons->append(button);
    }
    return group;
}
} // namespace

// Creates the controls, lays them out in three rows, sets their first look and connects them last.
// The restore button is made on request and is not kept in a member; its object name identifies
// it.
TitleStyleControls::TitleStyleControls(bool withRestoreButton, int initialSize, QWidget *parent)
    : QWidget(parent)
{
    initWidgetResources();
    showTitleBox = new QCheckBox(translation("DoNotShowTitle", "不显示标题"), this);
    showTitleBox->setObjectName(QStringLiteral("showTitleBox"));
    showTitleBox->setFixedHeight(26);
    showTitleBox->setToolTip(translation("DoNotShowTitleToolTips", "是否显示标题"));
    // The rules added here come after the shared indicator style, so their 18 pixel size wins
    // where both set one.
    showTitleBox->setStyleSheet(DialogLook::indicatorStyleSheet()
                                + QStringLiteral("QCheckBox { color: rgb(255, 255, 255); }QCheckBox::indicator { width: "
                                                 "18px; height: 18px; }QCheckBox:focus { outline: none; }"));

    QList<QPushButton *> positions;
    QWidget *alignmentGroup = buttonGroup(this,
                                          {{"bottomButton", "Bottom", "底部居中", ":/images/bottom.png"},
                                           {"middleButton", "Center", "居中", ":/images/center.png"},
                                           {"topButton", "Top", "顶部居中", ":/images/top.png"}},
                                          &positions);
    // Same order as in the list above: bottom, middle, top.
    bottomButton = positions.at(0);
    middleButton = positions.at(1);
    topButton = positions.at(2);

    auto *firstRow = new QHBoxLayout;
    firstRow->addWidget(showTitleBox);
    firstRow->addWidget(alignmentGroup);
    if (withRestoreButton) {
        auto *restore = new QPushButton(this);
        restore->setObjectName(QStringLiteral("restoreDefaultButton"));
        restore->setFixedSize(40, 26);
        restore->setIcon(QIcon(QStringLiteral(":/images/WistelReset1.png")));
        restore->setToolTip(translation("RestoreDefault", "恢复默认"));
        restore->setStyleSheet(QStringLiteral(
            "QPushButton { background-color: rgb(85, 85, 85); border: none; border-radius: 4px ; }QPushButton:hover { "
            "background-color: rgb(100, 100, 100); }QPushButton:pressed { background-color: rgb(40, 40, 40); }"));
        // The click is just passed on; no control is reset here. New values come back in through
        // initControlState().
        connect(restore, &QPushButton::clicked, this, &TitleStyleControls::restoreDefaultClicked);
        firstRow->addWidget(restore);
    }

    familyButtonWidget = new FontFamilySelectButton(this);
    familyButtonWidget->setFixedHeight(26);

    spinBox = new OVSpinBox(this);
    spinBox->setObjectName(QStringLiteral("sizeSpinBox"));
    spinBox->setFixedSize(45, 26);
    // The range is set before the value, because setValue() clamps to the range in force: an
    // initial size of 50 becomes 42 and one of 3 becomes 6.
    spinBox->setRange(6, 42);
    spinBox->setSingleStep(1);
    spinBox->setValue(initialSize);
    spinBox->setPrefix(QString());
    // Called once, since each call with true adds another connection. It keeps the number from
    // being highlighted after a step.
    spinBox->enableDeselect(true);
    spinBox->setToolTip(translation("FontSize", "字体大小"));
    spinBox->setStyleSheet(QStringLiteral(
        "QSpinBox { color: rgb(255, 255, 255); background-color: rgb(85, 85, 85); }"
        "QSpinBox::up-button { image: url(:/images/arrow_up_icon.png); background-color: rgb(85, 85, 85); "
        "border-width: 2px; }QSpinBox::up-button:hover { background-color: rgb(100, 100, 100); }"
        "QSpinBox::up-button:pressed { background-color: rgb(90, 90, 90); }"
        "QSpinBox::down-button { image: url(:/images/arrow_down_icon.png); background-color: rgb(85, 85, 85); "
        "border-width: 2px; }QSpinBox::down-button:hover { background-color: rgb(100, 100, 100); }"
        "QSpinBox::down-button:pressed { background-color: rgb(90, 90, 90); }"));
    auto *sizeGroup = new QHBoxLayout;
    sizeGroup->setSpacing(0);
    sizeGroup->addWidget(spinBox);
    sizeGroup->addSpacing(5);
    auto *points = new QLabel(QStringLiteral("pt"), this);
    points->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    sizeGroup->addWidget(points);

    QList<QPushButton *> formats;
    QWidget *formatGroup = buttonGroup(this,
                                       {{"boldButton", "Bold", "加粗", ":/images/bold.png"},
                                        {"italicButton", "Italic", "斜体", ":/images/italic.png"},
                                        {"underlineButton", "UnderLine", "下划线", ":/images/underline.png"}},
                                       &formats);
    // Same order as in the list above: bold, italic, underline.
    boldButton = formats.at(0);
    italicButton = formats.at(1);
    underlineButton = formats.at(2);

    colourButton = new QPushButton(this);
    colourButton->setObjectName(QStringLiteral("colourButton"));
    colourButton->setFixedSize(36, 26);
    colourButton->setToolTip(translation("Color", "颜色"));
    colourButton->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(%1, %2, %3); border: none; }")
                                    .arg(colour.red())
                                    .arg(colour.green())
                                    .arg(colour.blue()));

    auto *thirdRow = new QHBoxLayout;
    thirdRow->addLayout(sizeGroup);
    thirdRow->addStretch();
    thirdRow->addWidget(formatGroup);
    thirdRow->addWidget(colourButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->addLayout(firstRow);
    layout->addWidget(familyButtonWidget);
    layout->addLayout(thirdRow);

    // Highlights the button for the alignment the member starts with; values() would return that
    // same code before any edit.
    showAlignment(alignmentCode);
    for (QPushButton *button : {boldButton, italicButton, underlineButton})
        setSelected(button, false);

    // The connections come after the setup, so setting the initial size above does not emit
    // sizeEdited.
    connect(showTitleBox, &QCheckBox::stateChanged, this,
            [this](int state) { emit showTitleEdited(Qt::CheckState(state)); });
    // One slot serves the three buttons and tells them apart by the sender.
    for (QPushButton *button : {bottomButton, middleButton, topButton})
        connect(button, &QPushButton::clicked, this, &TitleStyleControls::clickedFontPositionButton);
    connect(familyButtonWidget, &FontFamilySelectButton::selectFontFamily, this, [this](const QString &family) {
        // The button shows the new family before the signal goes out, because values() reads the
        // family from the button's text.
        familyButtonWidget->setText(family);
        emit familyEdited(family);
    });
    // The box emits this for changes made by code as well, which is why initControlState() sets it
    // with its signals blocked.
    connect(spinBox, &QSpinBox::valueChanged, this, &TitleStyleControls::sizeEdited);
    // The button is not checkable, so the on or off state lives in the member and the style sheet
    // shows it. The member changes before the signal, so that values() agrees with what is
    // announced. Italic and underline work the same way.
    connect(boldButton, &QPushButton::clicked, this, [this] {
        bold = !bold;
        setSelected(boldButton, bold);
        emit boldEdited(bold);
    });
    connect(italicButton, &QPushButton::clicked, this, [this] {
        italic = !italic;
        setSelected(italicButton, italic);
        emit italicEdited(italic);
    });
    connect(underlineButton, &QPushButton::clicked, this, [this] {
        underline = !underline;
        setSelected(underlineButton, underline);
        emit underlineEdited(underline);
    });
    connect(colourButton, &QPushButton::clicked, this, &TitleStyleControls::changedFontColor);
}

// Collects the current state from both places it is kept in: the widgets and the members. Nothing
// is changed or emitted.
TitleStyleValues TitleStyleControls::values() const
{
    TitleStyleValues shown;
    shown.showTitle = showTitleBox->checkState();
    shown.alignment = alignmentCode;
    shown.family = familyButtonWidget->text();
    shown.size = spinBox->value();
    shown.bold = bold;
    shown.italic = italic;
    shown.underline = underline;
    shown.colour = colour;
    return shown;
}

// Loads a whole set of values, for example earlier ones from values(). Members and button looks
// are set together, because the style sheets do not follow the members by themselves.
void TitleStyleControls::initControlState(const TitleStyleValues &values)
{
    setCheckBoxStateSilently(showTitleBox, values.showTitle);
    showAlignment(values.alignment);
    // Stored even if it is a code that showAlignment() ignores: the highlight then stays where it
    // was, while values() returns the new code.
    alignmentCode = values.alignment;
    familyButtonWidget->setText(values.family);
    setSpinBoxValueSilently(spinBox, values.size);
    bold = values.bold;
    italic = values.italic;
    underline = values.underline;
    setSelected(boldButton, bold);
    setSelected(italicButton, italic);
    setSelected(underlineButton, underline);
    // An invalid colour keeps the present one, so the colour button always has something to show.
    if (values.colour.isValid()) {
        colour = values.colour;
        changedColorStyle();
    }
}

void TitleStyleControls::setCheckBoxStateSilently(QCheckBox *box, Qt::CheckState state)
{
    if (!box)
        return;
    // blockSignals() returns the earlier state, and restoring that instead of false keeps a block
    // set by the caller in force.
    const bool blocked = box->blockSignals(true);
    box->setCheckState(state);
    box->blockSignals(blocked);
}

void TitleStyleControls::setSpinBoxValueSilently(QSpinBox *box, int value)
{
    if (!box)
        return;
    const bool blocked = box->blockSignals(true);
    // Clamped to the box's range as usual: with 6 to 42, a value of 50 shows as 42. The displayed
    // number still changes, as the block just holds back the box's signals.
    box->setValue(value);
    box->blockSignals(blocked);
}

// Relies on sender(), so it has to run through a button's clicked signal. Bottom is the starting
// choice and stays unless the sender is the middle or the top button; a direct call would
// therefore select Bottom.
void TitleStyleControls::clickedFontPositionButton()
{
    alignmentCode = TitleStyleValues::Bottom;
    if (sender() == middleButton)
        alignmentCode = TitleStyleValues::Middle;
    else if (sender() == topButton)
        alignmentCode = TitleStyleValues::Top;
    showAlignment(alignmentCode);
    emit alignmentEdited(alignmentCode);
}

// The colour dialog; the window that holds the controls shows itself again afterwards.
void TitleStyleControls::changedFontColor()
{
    // Blocks until the dialog is closed, starting from the present colour. Cancelling gives an
    // invalid colour, and then neither the member nor the button changes and no signal goes out.
    const QColor chosen = QColorDialog::getColor(colour, nullptr, translation("SelectColor", "选择颜色"));
    if (chosen.isValid()) {
        colour = chosen;
        changedColorStyle();
        emit colourEdited(colour);
    }
    window()->show();
}

// Highlights one of the three buttons and clears the other two. An unknown code returns early and
// leaves the highlight as it is; the member alignmentCode is left to the callers.
void TitleStyleControls::showAlignment(int alignment)
{
    if (alignment != TitleStyleValues::Top && alignment != TitleStyleValues::Middle
        && alignment != TitleStyleValues::Bottom)
        return;
    setSelected(bottomButton, alignment == TitleStyleValues::Bottom);
    setSelected(middleButton, alignment == TitleStyleValues::Middle);
    setSelected(topButton, alignment == TitleStyleValues::Top);
}

void TitleStyleControls::changedColorStyle()
{
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
    // The alpha value is read because getRgb() delivers it, but the button shows the colour
    // without it: a half transparent red looks like full red.
    colour.getRgb(&red, &green, &blue, &alpha);
    colourButton->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3);").arg(red).arg(green).arg(blue));
}

// Replaces the button's whole style sheet. The selected look is blue and has no hover rule, so it
// stays the same under the pointer; the other look is grey and lightens there. Both darken while
// pressed.
void TitleStyleControls::setSelected(QPushButton *button, bool selected)
{
    button->setStyleSheet(selected ? QStringLiteral("QPushButton { background-color: rgb(0, 120, 255); border: none; "
                                                    "}QPushButton:pressed { background-color: rgb(40, 40, 40); }")
                                   : QStringLiteral("QPushButton { background-color: rgb(85, 85, 85); border: none; "
                                                    "}QPushButton:hover { background-color: rgb(100, 100, 100); "
                                                    "}QPushButton:pressed { background-color: rgb(40, 40, 40); }"));
}
