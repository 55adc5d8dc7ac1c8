#include "settingprompts.h"

#include "custommessagebox.h"
#include "languageutilities.h"
#include "utilities.h"

#include <QFileDialog>
#include <QFileInfo>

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
    const QString path = QFileDialog::getOpenFileName(parent, title, Utilities::getOpenFilePath(), filter);
    if (!path.isEmpty())
        Utilities::saveOpenFilePath(QFileInfo(path).absolutePath());
    return path;
}
