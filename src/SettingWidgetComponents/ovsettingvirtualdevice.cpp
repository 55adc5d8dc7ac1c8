// The on-screen virtual device's settings: the General page's switch that lists it among the
// devices, and the Device page's rows for its grid, deck and hot key. Each change is stored first,
// then announced.
#include "ovsetting.h"

#include "globalhotkey.h"
#include "utilities.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString fieldStyle = QStringLiteral("color: white; background-color: rgb(61, 61, 61); border: none;");

QSpinBox *numberBox(QWidget *parent, const QString &name, int minimum, int maximum, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setFixedHeight(26);
    // A typed number counts once it is confirmed, not at every digit.
    box->setKeyboardTracking(false);
    box->setStyleSheet(QStringLiteral("QSpinBox { %1 }").arg(fieldStyle));
    return box;
}

QCheckBox *switchBox(QWidget *parent, const QString &name, const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    box->setStyleSheet(QStringLiteral("QCheckBox { color: white; spacing: 6px; }"));
    return box;
}
}

void OVSetting::buildVirtualDeviceSwitch(QVBoxLayout *column)
{
    m_virtualDeviceBox = switchBox(m_pages[General], QStringLiteral("virtualDeviceBox"),
                                   text("VirtualDevice", "虚拟设备"), Utilities::getVirtualOrvaneConfig().Added);
    m_virtualDeviceBox->setFixedHeight(30);
    connect(m_virtualDeviceBox, &QCheckBox::toggled, this, [this](bool on) {
        VirtualOrvaneConfig config = Utilities::getVirtualOrvaneConfig();
        config.Added = on;
        Utilities::setVirtualOrvaneConfig(config);
        emit sigVirtualDeviceListed(on);
    });
    column->addWidget(m_virtualDeviceBox);
}

void OVSetting::buildVirtualDeviceRows(QVBoxLayout *column)
{
    QWidget *rows = row(m_pages[Device], column, "virtualDevice");
    rows->hide();
    delete rows->layout();
    auto *grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    const VirtualOrvaneConfig config = Utilities::getVirtualOrvaneConfig();
    int line = 0;
    const auto addRow = [&](const QString &caption, QWidget *control, QWidget *extra = nullptr) {
        auto *label = new QLabel(caption, rows);
        label->setFixedHeight(26);
        grid->addWidget(label, line, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(control, line, 1);
        if (extra)
            grid->addWidget(extra, line, 2);
        ++line;
    };
    m_virtualRows = numberBox(rows, QStringLiteral("virtualRowsBox"), 1, 8, config.Rows);
    m_virtualColumns = numberBox(rows, QStringLiteral("virtualColumnsBox"), 1, 8, config.Columns);
    m_virtualKeySize = numberBox(rows, QStringLiteral("virtualKeySizeBox"), 50, 100, config.KeySize);
    m_virtualOpacity = numberBox(rows, QStringLiteral("virtualOpacityBox"), 10, 100, config.Opacity);
    m_virtualOpacity->setSuffix(QStringLiteral(" %"));
    addRow(text("VirtualRows_", "行数："), m_virtualRows);
    addRow(text("VirtualColumns_", "列数："), m_virtualColumns);
    addRow(text("VirtualKeySize_", "按键大小："), m_virtualKeySize);
    addRow(text("VirtualOpacity_", "不透明度："), m_virtualOpacity);
    m_virtualBackground = new QLineEdit(config.BackgroundColor.name(), rows);
    m_virtualBackground->setObjectName(QStringLiteral("virtualBackgroundColorEdit"));
    m_virtualBorder = new QLineEdit(config.BorderColor.name(), rows);
    m_virtualBorder->setObjectName(QStringLiteral("virtualBorderColorEdit"));
    for (auto [edit, caption] : {std::pair{m_virtualBackground, text("VirtualBackgroundColor_", "背景颜色：")},
                                 std::pair{m_virtualBorder, text("VirtualBorderColor_", "边框颜色：")}}) {
        edit->setFixedHeight(26);
        edit->setStyleSheet(QStringLiteral("QLineEdit { %1 padding: 0 6px; }").arg(fieldStyle));
        auto *pick = new QPushButton(rows);
        pick->setFixedSize(26, 26);
        connect(pick, &QPushButton::clicked, this, [this, edit = edit] {
            const QColor chosen = QColorDialog::getColor(QColor::fromString(edit->text()), this);
            if (chosen.isValid()) {
                edit->setText(chosen.name());
                onVirtualColourEdited(edit);
            }
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit = edit] { onVirtualColourEdited(edit); });
        m_virtualColourButtons.insert(edit, pick);
        addRow(caption, edit, pick);
    }
    showVirtualColours();
    m_virtualHideUnused = switchBox(rows, QStringLiteral("virtualHideUnusedBox"),
                                    text("VirtualHideUnusedKeys", "隐藏未使用的按键"), config.HideUnusedKeys);
    m_virtualMovable = switchBox(rows, QStringLiteral("virtualMovableBox"), text("VirtualMovable", "可拖动"),
                                 config.Movable);
    grid->addWidget(m_virtualHideUnused, line++, 1, 1, 2);
    grid->addWidget(m_virtualMovable, line++, 1, 1, 2);
    m_virtualHotKey = new QKeySequenceEdit(QKeySequence(config.HotKey), rows);
    m_virtualHotKey->setObjectName(QStringLiteral("virtualHotKeyEdit"));
    m_virtualHotKey->setFixedHeight(26);
    addRow(text("VirtualHotKey_", "快捷键："), m_virtualHotKey);

    connect(m_virtualRows, &QSpinBox::valueChanged, this, [this](int value) {
        storeVirtualConfig([value](VirtualOrvaneConfig &config) { config.Rows = value; });
        emit sigChangedVirtualOrvaneRCLayout(true, value);
    });
    connect(m_virtualColumns, &QSpinBox::valueChanged, this, [this](int value) {
        storeVirtualConfig([value](VirtualOrvaneConfig &config) { config.Columns = value; });
        emit sigChangedVirtualOrvaneRCLayout(false, value);
    });
    connect(m_virtualKeySize, &QSpinBox::valueChanged, this, [this](int value) {
        storeVirtualConfig([value](VirtualOrvaneConfig &config) { config.KeySize = value; });
        emit sigChangedVirtualOrvaneLabelSize(value);
    });
    connect(m_virtualOpacity, &QSpinBox::valueChanged, this, [this](int value) {
        storeVirtualConfig([value](VirtualOrvaneConfig &config) { config.Opacity = value; });
        emit sigChangedVirtualOrvaneLabelTransparency(value);
    });
    connect(m_virtualHideUnused, &QCheckBox::toggled, this, [this](bool on) {
        storeVirtualConfig([on](VirtualOrvaneConfig &config) { config.HideUnusedKeys = on; });
        emit sigNullLabelisHide(on);
    });
    connect(m_virtualMovable, &QCheckBox::toggled, this, [this](bool on) {
        storeVirtualConfig([on](VirtualOrvaneConfig &config) { config.Movable = on; });
        emit sigVirtualDeviceIsMove(on);
    });
    connect(m_virtualHotKey, &QKeySequenceEdit::editingFinished, this, [this] {
        const QString hotKey = m_virtualHotKey->keySequence().toString(QKeySequence::PortableText);
        if (hotKey.isEmpty())
            return;
        storeVirtualConfig([hotKey](VirtualOrvaneConfig &config) { config.HotKey = hotKey; });
        m_virtualHotKeyGrab->setShortcut(hotKey);
    });

    // The hot key shows and hides the deck whichever window has the focus.
    m_virtualHotKeyGrab = new GlobalHotKey(this);
    m_virtualHotKeyGrab->setShortcut(config.HotKey);
    connect(m_virtualHotKeyGrab, &GlobalHotKey::activated, this, &OVSetting::sigHotKeyToVirtualOrvane);
}

void OVSetting::storeVirtualConfig(const std::function<void(VirtualOrvaneConfig &)> &change)
{
    VirtualOrvaneConfig config = Utilities::getVirtualOrvaneConfig();
    change(config);
    if (!Utilities::setVirtualOrvaneConfig(config))
        emit sigPrintLog(QStringLiteral("The virtual device's settings could not be written."));
}

void OVSetting::onVirtualColourEdited(QLineEdit *edit)
{
    const QColor colour = QColor::fromString(edit->text().trimmed());
    const bool background = edit == m_virtualBackground;
    if (!colour.isValid()) {
        // Not a colour: the stored one shows again.
        showVirtualColours();
        return;
    }
    storeVirtualConfig([colour, background](VirtualOrvaneConfig &config) {
        (background ? config.BackgroundColor : config.BorderColor) = colour;
    });
    showVirtualColours();
    if (background)
        emit sigChangedVirtualOrvaneLabelBackgroundColor(colour);
    else
        emit sigChangedVirtualOrvaneLabelBorderColor(colour);
}

void OVSetting::showVirtualColours()
{
    const VirtualOrvaneConfig config = Utilities::getVirtualOrvaneConfig();
    for (auto [edit, colour] :
         {std::pair{m_virtualBackground, config.BackgroundColor}, std::pair{m_virtualBorder, config.BorderColor}}) {
        edit->setText(colour.name());
        m_virtualColourButtons.value(edit)->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; border: 1px solid rgb(122, 122, 122); }")
                .arg(colour.name()));
    }
}

// The rows show what is stored, without announcing it again.
void OVSetting::loadVirtualDeviceRows()
{
    const VirtualOrvaneConfig config = Utilities::getVirtualOrvaneConfig();
    const QSignalBlocker rows(m_virtualRows), columns(m_virtualColumns), size(m_virtualKeySize),
        opacity(m_virtualOpacity), hide(m_virtualHideUnused), move(m_virtualMovable), added(m_virtualDeviceBox);
    m_virtualRows->setValue(config.Rows);
    m_virtualColumns->setValue(config.Columns);
    m_virtualKeySize->setValue(config.KeySize);
    m_virtualOpacity->setValue(config.Opacity);
    m_virtualHideUnused->setChecked(config.HideUnusedKeys);
    m_virtualMovable->setChecked(config.Movable);
    m_virtualDeviceBox->setChecked(config.Added);
    m_virtualHotKey->setKeySequence(QKeySequence(config.HotKey));
    showVirtualColours();
}
