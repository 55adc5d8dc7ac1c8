#include "settingprompts.h"

#include "custommessagebox.h"
#include "languageutilities.h"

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
