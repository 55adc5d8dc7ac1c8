/*
 * Shows a small non-modal notice about the limit on animated icons and lets the user switch it
 * off. showOnce() creates the dialog without a parent, the dialog deletes itself after closing,
 * and the openDialog pointer then turns null so that it can be shown again.
 */
#include "motiongraphtipsdialog.h"

#include "dialoglook.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "utilities.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A QPointer because the dialog deletes itself: a plain pointer would keep the old address, and
// showOnce() would take it for a dialog still open.
QPointer<MotionGraphTipsDialog> openDialog;
}

void MotionGraphTipsDialog::showOnce()
{
    if (openDialog)
        return;
    openDialog = new MotionGraphTipsDialog;
    openDialog->show();
}

MotionGraphTipsDialog::MotionGraphTipsDialog()
{
    const LanguageUtilities *language = LanguageUtilities::instance();
    setObjectName("MotionGraphTips");
    setWindowTitle(OVCoreConfiguration::getSoftwareName());
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setMinimumSize(200, 120);
    DialogLook::apply(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *label = new QLabel(language->getTranslation(
                                 "TeskarTips", "为了保障您的流畅使用体验，在您设置了动态背景情况下，设置超过十个以上的动态图标，"
                                               "后续设置的图标将以静态展示。"),
                             this);
    label->setWordWrap(true);
    m_askNoMore = new QCheckBox(language->getTranslation("AskNoMore", "不再询问"), this);
    auto *ok = new QPushButton(language->getTranslation("ok", "ok"), this);
    connect(ok, &QPushButton::clicked, this, &MotionGraphTipsDialog::onOk);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->addWidget(label, 1);
    layout->addWidget(m_askNoMore);
    layout->addLayout(buttons);
}

void MotionGraphTipsDialog::onOk()
{
    // The choice is saved through the ok button alone; closing by the title bar leaves the flag as
    // it was, whatever the box shows.
    if (m_askNoMore->isChecked())
        Utilities::setShowQueryMotionGraphTipsDialogFlag(false);
    close();
}
