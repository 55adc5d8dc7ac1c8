/*
 * Fills the language box for the edition and device model, and turns a user's pick into a saved
 * language and an application restart. Languages are handled by their row in
 * SettingLanguageList::entries, so the box has to list them in that same order.
 * m_committedLanguageIndex keeps the last accepted row, to which a declined choice returns.
 */
#include "ovsetting.h"

#include "languageutilities.h"
#include "settinglanguagelist.h"
#include "utilities.h"

#include <QComboBox>
#include <QSignalBlocker>

void OVSetting::buildLanguageBox(QWidget *page)
{
    m_languageBox = new QComboBox(page);
    m_languageBox->setObjectName("languageBox");
    const QString model = Utilities::getCurrentDevice();
    const int index = SettingLanguageList::initialIndex(m_edition, model, Utilities::getLanguage(m_edition));
    for (const SettingLanguage &language : SettingLanguageList::entries(m_edition, model))
        m_languageBox->addItem(QIcon(), language.name);
    Utilities::saveLanguage(index);
    // The row is set before the connect below, so opening the window does not count as a switch
    // and asks for no restart.
    m_languageBox->setCurrentIndex(index);
    m_committedLanguageIndex = index;
    styleComboBox(m_languageBox, 15);
    connect(m_languageBox, &QComboBox::currentIndexChanged, this, &OVSetting::switchLanguage);
}

void OVSetting::switchLanguage(int index)
{
    // A combo box reports -1 when it has no current row, which is no choice of a language.
    if (index < 0)
        return;
    // Told in the language chosen: the one the user reads from now on.
    const QString chosen = SettingLanguageList::entries(m_edition, Utilities::getCurrentDevice()).value(index).fileCode;
    const LanguageUtilities *language = LanguageUtilities::instance();
    const QString title = language->getTranslation("Tips", QStringLiteral("提示"), chosen);
    const QString message = language
                                ->getTranslation("SwitchLanguageToolTips",
                                                 QStringLiteral("应用语言已经切换到%1，程序会在当前窗口关闭后自动重启！"), chosen)
                                .arg(m_languageBox->itemText(index));
    if (m_edition == QLatin1String("Zorbel-ONE")) {
        if (!m_prompts->question(this, title, message)) {
            // Without the blocker, putting the old row back would run switchLanguage again and ask
            // a second time.
            const QSignalBlocker blocker(m_languageBox);
            m_languageBox->setCurrentIndex(m_committedLanguageIndex);
            return;
        }
    } else {
        m_prompts->information(this, title, message);
    }
    // Saved before the restart signal, so that whoever handles it finds the new language stored.
    Utilities::saveLanguage(index);
    m_committedLanguageIndex = index;
    emit sigRestartApplication();
}

void OVSetting::onUpdateLanguageCombox()
{
    if (m_edition != QLatin1String("TindrowCR"))
        return;
    // Clearing and refilling moves the current row; blocked, this neither saves a language nor
    // restarts.
    const QSignalBlocker blocker(m_languageBox);
    m_languageBox->clear();
    for (const SettingLanguage &language : SettingLanguageList::entries(m_edition, Utilities::getCurrentDevice()))
        m_languageBox->addItem(QIcon(), language.name);
    m_languageBox->setCurrentIndex(0);
}
