#include "folderform.h"

#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

FolderForm::FolderForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_count(new QLabel(this))
{
    setObjectName(QStringLiteral("folderForm"));
    m_count->setObjectName(QStringLiteral("folderCount"));
    m_count->setFixedHeight(24);
    auto *arrow = new QPushButton(QStringLiteral("›"), this);
    arrow->setObjectName(QStringLiteral("dirButton"));
    arrow->setFixedSize(16, 16);
    QHBoxLayout *row = addRow(caption("Include_", "内含："));
    row->setAlignment(Qt::AlignLeft);
    row->addWidget(m_count);
    row->addWidget(arrow);
    row->addStretch();
    connect(arrow, &QPushButton::clicked, this, &FolderForm::openFolder);
}


// The count leaves out the folder's own way back.
void FolderForm::fill(OVActionCanvasLabel *key)
{
    const QString folder = key->getSettings(-2).value(QStringLiteral("ProfileUUID")).toString();
    int count = 0;
    if (!folder.isEmpty()) {
        const QString path = QDir::toNativeSeparators(key->getCurrentMainProfilePath() + QStringLiteral("/profiles/") + folder);
        const ProfileData child = OVProfileManager::instance()->getProfileData(folder, path);
        for (const ActionData &action : child.getActionDataList()) {
            if (action.UUID != QLatin1String("com.verrow.orvane.profile.backtoparent"))
                ++count;
        }
    }
    m_count->setText(text("ActionCount", "%1 个项目").arg(count));
}

void FolderForm::openFolder()
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    emit key->doubleClickedFolderAction(key->getActionData(), false);
    emit key->sigShowSelectActionTipsWidget();
}
