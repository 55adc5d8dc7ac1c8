/*
 * Builds a small modal question with a tick box and two buttons, whose answer is the dialog's
 * result: accepted or rejected. The tick box works apart from that answer, as its state goes to
 * the settings file on each toggle, even if the user then cancels.
 */
#include "gorvatcustommessagebox.h"

#include "keypadskinslots.h"
#include "languageutilities.h"
#include "okdialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {
// The default texts hold Chinese characters, so they must be read as UTF-8.
QString boxText(const char *key, const char *defaultText)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(defaultText));
}
}

GorvatCustomMessageBox::GorvatCustomMessageBox(QString settingsFilePath, QString model, QWidget *parent)
    : QDialog(parent)
{
    // The role selector makes these rules more specific than the shared button rules, so the
    // reject button stays red, hovered and pressed states included.
    dressKeypadDialog(this, QStringLiteral(
        "QPushButton[role=\"reject\"] { background-color: #f44336; }"
        "QPushButton[role=\"reject\"]:hover { background-color: #d32f2f; }"
        "QPushButton[role=\"reject\"]:pressed { background-color: #b71c1c; }"
        "QCheckBox { color: white; }"));
    auto *text = new QLabel(boxText("TransferSpaceTips", "检测到您的设备当前皮肤数\n量已达上限，请问是否要替\n换已有的皮肤风格之一？"),
                            this);
    text->setWordWrap(true);
    m_askNoMore = new QCheckBox(boxText("DontShowAgain", "不再询问"), this);
    m_confirmButton = new QPushButton(boxText("Confirm", "确认"), this);
    m_cancelButton = new QPushButton(boxText("Cancel", "取消"), this);
    // Set before the box is first shown, because a later change of the property would not restyle
    // the button by itself.
    m_cancelButton->setProperty("role", QStringLiteral("reject"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_confirmButton);
    buttons->addWidget(m_cancelButton);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(4);
    column->addWidget(text);
    column->addWidget(m_askNoMore);
    column->addLayout(buttons);
    connect(m_confirmButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Stored under the model of the view that asks, which also reads it.
    connect(m_askNoMore, &QCheckBox::toggled, this, [settingsFilePath, model](bool ticked) {
        // The temporary QSettings writes its change out when it is destroyed at the end of the
        // statement. Path and model are captured by value since the constructor's parameters are
        // gone by then.
        QSettings(settingsFilePath, QSettings::IniFormat)
            .setValue(KeypadSkinSlots::askNoMoreKey(model), ticked);
    });
}

QCheckBox *GorvatCustomMessageBox::askNoMoreBox() const
{
    return m_askNoMore;
}
