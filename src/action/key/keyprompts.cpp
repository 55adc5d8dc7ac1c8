#include "keyprompts.h"

#include "dialoglook.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
KeyPrompts *installed = nullptr;

QString translated(const QString &key, const QString &fallback)
{
    return LanguageUtilities::instance()->getTranslation(key, fallback);
}
}

KeyPrompts::Answer KeyPrompts::ask(Question question)
{
    const bool deleting = question == Question::Delete;
    QDialog dialog;
    dialog.setWindowTitle(OVCoreConfiguration::getSoftwareName());
    dialog.setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    dialog.setMinimumSize(200, 120);
    DialogLook::apply(&dialog);
    auto *text = new QLabel(deleting ? translated("SureDeleteOperation", "确定要删除此操作？")
                                     : translated("SureRelpaceOperation", "确定要替换当前操作？"));
    text->setWordWrap(true);
    auto *askNoMore = new QCheckBox(translated("AskNoMore", "不再询问"));
    askNoMore->setObjectName("AskNoMore");
    auto *confirm = new QPushButton(deleting ? translated("Delete", "删除") : translated("Replace", "替换"));
    auto *cancel = new QPushButton(translated("Cancel", "取消"));
    QObject::connect(confirm, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->addWidget(text, 1);
    layout->addWidget(askNoMore);
    layout->addLayout(buttons);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    return {accepted, askNoMore->isChecked()};
}

void KeyPrompts::tell(const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, text);
    DialogLook::apply(box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A message box is modal unless told otherwise.
    box->setModal(false);
    box->show();
}

void KeyPrompts::tellOncePerDrag(QMimeData &drag, const QString &title, const QString &text)
{
    // The mark lives on the drag's own payload, so the next drag is told again.
    static const char told[] = "ovRefusalTold";
    if (drag.property(told).toBool())
        return;
    drag.setProperty(told, true);
    tell(title, text);
}

void KeyPrompts::openMenu(QMenu &menu, const QPoint &at)
{
    menu.exec(at);
}

KeyPrompts &KeyPrompts::current()
{
    static KeyPrompts real;
    return installed ? *installed : real;
}

void KeyPrompts::install(KeyPrompts *prompts)
{
    installed = prompts;
}
