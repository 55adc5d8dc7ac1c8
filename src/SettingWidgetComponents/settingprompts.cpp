#include "settingprompts.h"

#include "custommessagebox.h"
#include "dialoglook.h"
#include "languageutilities.h"
#include "utilities.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString promptText(const QString &key, const QString &fallback)
{
    return LanguageUtilities::instance()->getTranslation(key, fallback);
}

// The title of the keycap page's dialogs: one zero-width space.
const QString promptDialogTitle = QString(QChar(0x200B));
}

void SettingPrompts::information(QWidget *parent, const QString &title, const QString &text)
{
    CustomMessageBox::showInformation(LanguageUtilities::instance(), parent, title, text);
}

bool SettingPrompts::question(QWidget *parent, const QString &title, const QString &text)
{
    return CustomMessageBox::showInformation(LanguageUtilities::instance(), parent, title, text,
                                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
           == QMessageBox::Ok;
}

QString SettingPrompts::openFile(QWidget *parent, const QString &title, const QString &filter)
{
    QFileDialog dialog(parent, title, Utilities::getOpenFilePath(), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The look holds where the dialog is Qt's own; a desktop's dialog keeps the desktop's.
    DialogLook::apply(&dialog);
    const QString path = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    if (!path.isEmpty())
        Utilities::saveOpenFilePath(QFileInfo(path).absolutePath());
    return path;
}

QColor SettingPrompts::color(QWidget *parent, const QString &title, const QColor &initial)
{
    return QColorDialog::getColor(initial.isValid() ? initial : QColor(Qt::white), parent, title);
}

void SettingPrompts::critical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setStyleSheet("QLabel { color: white; }"
                      "QPushButton { background-color: #2D2D2D; color: white; border: 2px solid white;"
                      " border-radius: 5px; padding: 6px 12px; }"
                      "QPushButton:hover { background-color: #333333; }"
                      "QPushButton:pressed { background-color: black; color: black; }");
    box.exec();
}

bool SettingPrompts::confirmReplace(QWidget *parent, const QString &question)
{
    QDialog dialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(promptDialogTitle);
    dialog.setModal(true);
    dialog.setFixedSize(205, 120);
    dialog.setStyleSheet("QDialog { background-color: #2D2D2D; color: white; border: 1px solid #555; border-radius: 8px; }"
                         "QLabel { color: white; qproperty-alignment: AlignLeft; }"
                         "QPushButton { background-color: #555555; color: white; min-width: 40px; min-height: 15px;"
                         " border-radius: 4px; font-size: 9pt; padding: 2px 6px; }"
                         "QPushButton:hover { background-color: #45a049; }"
                         "QPushButton:pressed { background-color: #388E3C; }");
    auto *layout = new QVBoxLayout(&dialog);
    layout->setSpacing(4);
    auto *label = new QLabel(question, &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto *confirm = new QPushButton(promptText("Confirm", QString::fromUtf8("确认")), &dialog);
    auto *cancel = new QPushButton(promptText("Cancel", QString::fromUtf8("取消")), &dialog);
    QObject::connect(confirm, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    return dialog.exec() == QDialog::Accepted;
}

int SettingPrompts::chooseItem(QWidget *parent, const QString &label, const QStringList &items)
{
    QInputDialog dialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(promptDialogTitle);
    dialog.setModal(true);
    dialog.setLabelText(label);
    dialog.setOkButtonText(promptText("Ok", QString::fromUtf8("确认")));
    dialog.setCancelButtonText(promptText("Cancel", QString::fromUtf8("取消")));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    dialog.setStyleSheet("QInputDialog { background-color: #2D2D2D; color: white; border: 1px solid #555; border-radius: 8px; }"
                         "QLabel { color: white; font-size: 14px; qproperty-alignment: AlignCenter; }"
                         "QComboBox, QComboBox QAbstractItemView { background-color: #3C3C3C; color: white;"
                         " border: 1px solid #555; border-radius: 4px; padding: 2px;"
                         " selection-background-color: #555; selection-color: white; }"
                         "QPushButton { background-color: #3C3C3C; color: white; border: 1px solid #555;"
                         " border-radius: 4px; padding: 4px; min-width: 60px; }"
                         "QPushButton:hover { background-color: #555; }"
                         "QPushButton:pressed { background-color: #666; }");
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    auto *box = dialog.findChild<QComboBox *>();
    return box ? box->currentIndex() : -1;
}
