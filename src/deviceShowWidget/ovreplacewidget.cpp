/*
 * Lets the user choose a function for an F-key and turns the choices into one packet for the
 * device. A click on an F-key makes it current and opens the pop-up; a click on a function stores
 * its index in ConfigFile and refreshes the marks and the bindings line. pomdrelSendData later
 * reads the stored index of each key, fills the packet's slots and checksum, and sends it. A
 * function's position in the table below links its name, its radio button, the stored number and
 * its code.
 */
#include "ovreplacewidget.h"

#include "configfile.h"
#include "languageutilities.h"
#include "ovdevice.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// One row of the function table. The row's position is what the settings store, so inserting or
// reordering rows gives existing choices another meaning.
struct Function
{
    // Looks up the translation; defaultText is passed along with it and is decoded as UTF-8.
    const char *key;
    const char *defaultText;
    const char *code; // 4 bytes in hexadecimal
};
// Most codes are 01, a consumer-page usage with its low byte first, and 00.
const Function functions[OVReplaceWidget::functionCount] = {
    {"BrightReduce", "亮度-", "01700000"},        {"BrightPlus", "亮度+", "016F0000"},
    {"OpenOperCenter", "打开操作中心", "019F0200"}, {"OpenDock", "打开程序坞", "01A00200"},
    {"Search", "搜索", "FF082C00"},               {"BackLight", "开/关背光", "F0F60000"},
    {"PreviousTrack", "上一曲目", "01B60000"},     {"PlayOrPause", "播放/暂停", "01CD0000"},
    {"NextTrack", "下一曲目", "01B50000"},         {"Mute", "静音", "01E20000"},
    {"VolumeReduce", "音量-", "01EA0000"},         {"VolumePlus", "音量+", "01E90000"},
    {"None", "无", "00000000"},
};
// None has to stay the last row: codeOf falls back to this index, storedName falls back to the
// last name, and isBound treats this index and those above it as unbound.
constexpr int noneIndex = OVReplaceWidget::functionCount - 1;
constexpr int fKeySide = 41;
constexpr int fKeySpacing = 5;
// Twelve keys of 41 and eleven gaps of 5: 492 + 55 = 547 pixels.
constexpr int rowWidth = OVReplaceWidget::fKeyCount * fKeySide + (OVReplaceWidget::fKeyCount - 1) * fKeySpacing;
constexpr int markSide = 7;
const QString checkedIcon = QStringLiteral(":/images/pomdrel_checkd.png");
const QString uncheckedIcon = QStringLiteral(":/images/pomdrel_uncheckd.png");

// Counts from 0, unlike the icon names: F1 is stored under buttonSelectedIndex_0 but shown with
// F1_white.png or F1_blue.png.
QString settingsKey(int fKey) { return QStringLiteral("buttonSelectedIndex_%1").arg(fKey); }
QString fKeyIcon(int fKey, bool blue)
{
    return QStringLiteral(":/images/fkey/F%1_%2.png").arg(fKey + 1).arg(blue ? "blue" : "white");
}
}

OVReplaceWidget::OVReplaceWidget(OVDevice *device, QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
    , m_device(device)
{
    setFixedSize(556, 426);
    // As a popup the widget is a window of its own even when it has a parent, so onFKeyClicked
    // positions it in global coordinates.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral(
        "QWidget { background-color: #545454; border: none; } QWidget QRadioButton { color: white; font-size: 15px; "
        "padding-left: 25px; }QWidget QRadioButton::indicator { width: 0px; height: 0px; }QWidget "
        "QRadioButton:checked { color: #01EAD0; }QWidget QRadioButton:unchecked { color: white; }"));
    m_group->setExclusive(true);
    initButtonGroups();
}

// Runs once, from the constructor. The names are collected before the radio buttons, which take
// their texts from them, and the packet header written here stays as it is through later commits.
void OVReplaceWidget::initButtonGroups()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_title = new QLabel(LanguageUtilities::instance()->getTranslation(QStringLiteral("NotYetDecided"), QStringLiteral("当前未定")), this);
    m_title->setObjectName(QStringLiteral("popupTitleLabel"));
    m_title->setFixedSize(556, 53);
    m_title->setAlignment(Qt::AlignLeft);
    m_title->setStyleSheet(
        QStringLiteral("padding-left: 18px;padding-top: 14px;color: white; font-size: 18px; font-weight: bold;"));
    auto *bottomGap = new QLabel(this);
    bottomGap->setFixedSize(556, 20);
    auto *beside = new QLabel(this);
    beside->setFixedSize(327, 347);
    beside->setAlignment(Qt::AlignCenter);

    m_scroll = new QScrollArea(this);
    m_scroll->setFixedSize(226, 347);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar {    width: 2px;    background: white;}QScrollBar::handle {    background: #888888;    "
        "border-radius: 4px;    min-height: 20px;}QScrollBar::add-line, QScrollBar::sub-line {    height: 0px;    "
        "background: none;}QScrollBar::add-page, QScrollBar::sub-page {    background: none;}"));
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    m_list = new QWidget;
    auto *listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->setAlignment(Qt::AlignCenter);
    m_list->setMinimumHeight(226);

    LanguageUtilities *language = LanguageUtilities::instance();
    for (const Function &function : functions)
        m_names.append(language->getTranslation(QString::fromLatin1(function.key), QString::fromUtf8(function.defaultText)));
    m_record.type = ImageStruct::Command;
    // The 63 bytes are laid out as header 0 to 10, checksum 11 to 14, and twelve slots of 4 bytes
    // from 15 to 62.
    m_record.payload = QByteArray(packetSize, '\0');
    // The length is given because the text contains zero bytes; without it the array would end
    // after "CRT". 3 + 2 + 6 bytes make 11, which is where the checksum starts.
    m_record.payload.replace(0, 11, QByteArray("CRT\0\0KEYNUM", 11));

    for (int index = 0; index < functionCount; ++index) {
        auto *radio = new QRadioButton(m_names.at(index), m_list);
        radio->setIcon(QIcon(uncheckedIcon));
        radio->setIconSize(QSize(13, 13));
        radio->setFixedHeight(29);
        // Added in table order, since the button's position in the group's list is used as the
        // function index when storing and when restoring.
        m_group->addButton(radio);
        listLayout->addWidget(radio);
        // Connected to clicked rather than toggled, so that setChecked in the code stores nothing
        // and a click does.
        connect(radio, &QRadioButton::clicked, this, [this, radio] { onFunctionClicked(radio); });
    }
    // Set after the list has its layout and buttons, so the scroll area takes over a widget whose
    // size is already known.
    m_scroll->setWidget(m_list);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setStyleSheet(QStringLiteral("QFrame { background-color: #cccccc; max-height: 1px; }"));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_scroll);
    row->addWidget(beside);
    outer->addStretch();
    outer->addWidget(m_title);
    outer->addWidget(line);
    outer->addSpacing(9);
    outer->addLayout(row);
    outer->addWidget(bottomGap);
}

// Buttons and marks are appended in key order, because updateBindings and isMarkedBound look up a
// mark by its F-key index.
QLabel *OVReplaceWidget::genFButton(QWidget *parent)
{
    auto *container = new QLabel(parent);
    // Wide enough for all twelve keys and the gaps between them.
    container->setFixedSize(rowWidth, fKeySide);
    container->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignTop);
    row->setSpacing(fKeySpacing);
    for (int fKey = 0; fKey < fKeyCount; ++fKey) {
        auto *button = new QPushButton(container);
        button->setFixedSize(fKeySide, fKeySide);
        button->setIcon(QIcon(fKeyIcon(fKey, false)));
        button->setIconSize(QSize(fKeySide, fKeySide));
        // onFKeyClicked reads this number back to learn which key was pressed.
        button->setProperty("buttonId", fKey);
        button->setStyleSheet(QStringLiteral("QPushButton {   border-style: outset;   border-radius: 6px;   padding: 6px;}"
                                             "QPushButton:hover {   background-color: #148CD2;}QPushButton:pressed {"
                                             "   background-color: #005CA3;}"));
        button->setToolTip(storedName(fKey));
        connect(button, &QPushButton::clicked, this, [this, button] { onFKeyClicked(button); });
        row->addWidget(button);
        m_fKeys.append(button);
        // The mark of a key that carries a function, in the colour of the list's checked function.
        auto *mark = new QLabel(button);
        mark->setObjectName(QStringLiteral("fKeyBound"));
        // The mark lies on top of the button; without this attribute it would swallow clicks that
        // land on it.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Inside the key's frame, above its name.
        mark->setGeometry(fKeySide - markSide - 5, 5, markSide, markSide);
        mark->setStyleSheet(QStringLiteral("background-color: #01EAD0; border-radius: 3px;"));
        m_boundMarks.append(mark);
    }
    updateBindings();
    return container;
}

// As wide as the key row, and wrapping onto further lines when many keys carry a function.
QLabel *OVReplaceWidget::genBindingsLabel(QWidget *parent)
{
    m_bindings = new QLabel(parent);
    m_bindings->setObjectName(QStringLiteral("fKeyBindings"));
    m_bindings->setFixedWidth(rowWidth);
    m_bindings->setWordWrap(true);
    m_bindings->setAlignment(Qt::AlignCenter);
    m_bindings->setStyleSheet(QStringLiteral("color: #b8bcc4; font-size: 12px;"));
    updateBindings();
    return m_bindings;
}

void OVReplaceWidget::updateBindings()
{
    QStringList named;
    for (int fKey = 0; fKey < fKeyCount; ++fKey) {
        const bool bound = isBound(fKey);
        // value() yields a null pointer when the row has not been built, and the QPointer is null
        // once the host has deleted the mark; both cases are skipped.
        if (QLabel *mark = m_boundMarks.value(fKey))
            mark->setVisible(bound);
        // A key and its function stay on one line.
        if (bound)
            named.append(QStringLiteral("F%1 %2").arg(fKey + 1).arg(storedName(fKey)).replace(' ', QChar(0x00A0)));
    }
    // Spaces inside an entry are non-breaking, so a long line wraps at the separators. With no key
    // bound the text becomes empty.
    if (m_bindings)
        m_bindings->setText(named.join(QStringLiteral(" · ")));
}

void OVReplaceWidget::onFKeyClicked(QPushButton *button)
{
    // The current key is set before anything else, because the click() below runs
    // onFunctionClicked, which stores under m_currentFKey.
    m_currentButton = button;
    m_currentFKey = button->property("buttonId").toInt();
    const int stored = storedFunction(m_currentFKey);
    const QList<QAbstractButton *> radios = m_group->buttons();
    if (stored >= 0 && stored < radios.size()) {
        QAbstractButton *radio = radios.at(stored);
        radio->setChecked(true);
        radio->setIcon(QIcon(checkedIcon));
        // Goes through the same path as a user's click: the stored index is written again
        // unchanged, and the title and all the icons are brought in line.
        radio->click();
    }
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    move(corner.x(), corner.y() + button->height() + 10);
    // Shown before the scrolling below, which needs the laid-out viewport height and the bar's
    // real maximum.
    show();
    // Blue marks the key being edited until pomdrelSendData turns it white again.
    button->setIcon(QIcon(fKeyIcon(m_currentFKey, true)));
    if (QAbstractButton *checked = m_group->checkedButton()) {
        m_title->setText(checked->text());
        // The checked function in the middle of the list.
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // With a viewport 347 high and a row 29 high at y 290, the value is 290 - 159 = 131.
        // Thirteen such rows are 377 high, so the bar ends at 30 and qBound stops there.
        const int value = checked->y() - (m_scroll->viewport()->height() - checked->height()) / 2;
        bar->setValue(qBound(0, value, bar->maximum()));
    }
}

void OVReplaceWidget::onFunctionClicked(QAbstractButton *clicked)
{
    QAbstractButton *checked = m_group->checkedButton();
    // Without a current F-key there is no setting to write to, so the click then changes the title
    // and icons alone.
    if (checked && m_currentButton) {
        m_currentButton->setToolTip(checked->text());
        ConfigFile::setValue(settingsKey(m_currentFKey), int(m_group->buttons().indexOf(checked)));
        // Comes after the write, since it reads the choices back from the settings.
        updateBindings();
    }
    if (checked)
        m_title->setText(checked->text());
    // Resets the icon of each button, as the one that lost its check gets no click of its own.
    for (QAbstractButton *radio : m_group->buttons())
        radio->setIcon(QIcon(radio == clicked && radio->isChecked() ? checkedIcon : uncheckedIcon));
}

void OVReplaceWidget::pomdrelSendData()
{
    if (m_currentFKey < 0)
        return;
    if (QAbstractButton *checked = m_group->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for a moment. setChecked emits no clicked signal, so the stored choice survives this
        // reset.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
        checked->setStyleSheet(QStringLiteral("color: white"));
        checked->setIcon(QIcon(uncheckedIcon));
        m_title->clear();
        m_scroll->verticalScrollBar()->setValue(0);
    }
    if (m_currentButton)
        m_currentButton->setIcon(QIcon(fKeyIcon(m_currentFKey, false)));
    // Every key's stored function, so a commit after a restart keeps the other keys' choices.
    for (int fKey = 0; fKey < fKeyCount; ++fKey)
        m_record.payload.replace(slotsOffset + 4 * fKey, 4, codeOf(storedFunction(fKey)));
    // The sum covers the slots alone, neither the header nor the checksum. The cast to quint8
    // matters where char is signed: the byte E2 has to add 226, not -30.
    quint32 sum = 0;
    for (int at = slotsOffset; at < packetSize; ++at)
        sum += quint8(m_record.payload.at(at));
    // Written with the high byte first: if Mute (01 E2 00 00) is the one bound function, the sum
    // is 227 and the four bytes are 00 00 00 E3.
    for (int byte = 0; byte < 4; ++byte)
        m_record.payload[checksumOffset + byte] = char((sum >> (24 - 8 * byte)) & 0xff);
    // Checked this late so that packet() shows the new content even without a device; the QPointer
    // also turns null when the device is deleted.
    if (!m_device)
        return;
    QList<ImageStruct> records{m_record};
    m_device->sendDataList(records, false);
}

QByteArray OVReplaceWidget::codeOf(int functionIndex)
{
    const int index = functionIndex >= 0 && functionIndex < functionCount ? functionIndex : noneIndex;
    // Eight hexadecimal digits give exactly 4 bytes, so replacing a slot leaves the packet length
    // unchanged.
    return QByteArray::fromHex(functions[index].code);
}

int OVReplaceWidget::storedFunction(int fKey)
{
    bool number = false;
    // A missing entry or a text that is no number gives -1. Large numbers pass through, so callers
    // check the upper bound themselves.
    const int stored = ConfigFile::value(settingsKey(fKey), -1).toInt(&number);
    return number ? stored : -1;
}

QString OVReplaceWidget::storedName(int fKey) const
{
    const int stored = storedFunction(fKey);
    return stored >= 0 && stored < m_names.size() ? m_names.at(stored) : m_names.last();
}

bool OVReplaceWidget::isBound(int fKey)
{
    const int stored = storedFunction(fKey);
    // Index 0 is a real function, so the test starts there: 0 to 11 count as bound, while -1, 12
    // (None) and anything higher do not.
    return stored >= 0 && stored < noneIndex;
}

// Before the first commit this holds the header followed by zeros.
QByteArray OVReplaceWidget::packet() const { return m_record.payload; }
int OVReplaceWidget::currentFKey() const { return m_currentFKey; }
QStringList OVReplaceWidget::functionNames() const { return m_names; }
QList<QPushButton *> OVReplaceWidget::fKeyButtons() const { return m_fKeys; }
QList<QAbstractButton *> OVReplaceWidget::functionButtons() const { return m_group->buttons(); }
QLabel *OVReplaceWidget::titleLabel() const { return m_title; }
QLabel *OVReplaceWidget::bindingsLabel() const { return m_bindings; }
bool OVReplaceWidget::isMarkedBound(int fKey) const
{
    const QLabel *mark = m_boundMarks.value(fKey);
    // isHidden reflects the mark's own setting; isVisible would also be false whenever the row
    // itself is not on screen.
    return mark && !mark->isHidden();
}
