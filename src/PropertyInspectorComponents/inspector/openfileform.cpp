#include "openfileform.h"

#include "inspectorresources.h"
#include "inspectortext.h"
#include "keyfilepicture.h"
#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"
#include "ovdroptextedit.h"
#include "inspectordialogs.h"
#include "utilities.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString openType = QStringLiteral("com.verrow.orvane.system.open");
const QString closeType = QStringLiteral("com.verrow.orvane.system.close");

QPushButton *pickerButton(QWidget *parent, const QString &name, const QString &tip, const QString &icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(24, 24);
    button->setIcon(QIcon(icon));
    button->setToolTip(tip);
    return button;
}
}

OpenFileForm::OpenFileForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_path(new OVDropTextEdit(this))
    , m_argumentsRow(new QWidget(this))
    , m_arguments(new QLineEdit(m_argumentsRow))
    , m_forceOut(new QCheckBox(text("forceOut", "强制退出"), this))
{
    initInspectorResources();
    setObjectName(QStringLiteral("openFileForm"));
    m_path->setObjectName(QStringLiteral("openPath"));
    m_path->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_path->setFixedHeight(24);
    m_path->setAcceptRichText(false);
    QHBoxLayout *pathRow = addRow(caption("AppOrFile_", "应用/文件："));
    m_folderButton = pickerButton(this, QStringLiteral("openFolderSelectButton"), text("SelectDir", "选择文件夹"),
                                  QStringLiteral(":/images/folder_icon_e6e6e6.png"));
    QPushButton *fileButton = pickerButton(this, QStringLiteral("openFileSelectButton"), text("SelectFile", "选择文件"),
                                               QStringLiteral(":/images/file_icon_e6e6e6.png"));
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_folderButton);
    pathRow->addWidget(fileButton);

    auto *arguments = new QHBoxLayout(m_argumentsRow);
    arguments->setContentsMargins(0, 0, 0, 0);
    QLabel *argumentsCaption = InspectorText::caption(text("Arguments_", "参数："), m_argumentsRow);
    m_arguments->setObjectName(QStringLiteral("openArguments"));
    m_arguments->setPlaceholderText(text("ArgumentsPlaceholder", " -arguments1  -arguments2"));
    arguments->addWidget(argumentsCaption);
    arguments->addWidget(m_arguments, 1);
    auto *rows = static_cast<QVBoxLayout *>(layout());
    rows->addWidget(m_argumentsRow);

    QLabel *spacer = InspectorText::caption(QString(), this);
    m_forceOut->setObjectName(QStringLiteral("forceOut"));
    m_forceOut->setFixedSize(200, 24);
    QHBoxLayout *forceRow = addRow(spacer);
    forceRow->addWidget(m_forceOut);
    forceRow->addStretch();

    connect(m_path, &QTextEdit::textChanged, this, &OpenFileForm::filePathChanged);
    connect(m_folderButton, &QPushButton::clicked, this, &OpenFileForm::selectDir);
    connect(fileButton, &QPushButton::clicked, this, &OpenFileForm::selectFile);
    // Arguments are stored as typed; the program starts with an argument list, never a shell.
    connect(m_arguments, &QLineEdit::textEdited, this,
            [this](const QString &value) { writeSettings({{QStringLiteral("appArguments"), value}}); });
    connect(m_forceOut, &QCheckBox::toggled, this,
            [this](bool force) { writeSettings({{QStringLiteral("forceOut"), force}}); });
}


void OpenFileForm::fill(OVActionCanvasLabel *key)
{
    const bool open = key->getActionUUID() == openType;
    m_folderButton->setVisible(open);
    m_argumentsRow->setVisible(open);
    m_forceOut->setVisible(!open && OVCoreConfiguration::getSoftwareUUID() != QLatin1String("Zorbel-ONE"));
    const QJsonObject settings = key->getSettings(-2);
    {
        const QSignalBlocker quiet(m_path);
        m_path->setPlainText(settings.value(QStringLiteral("path")).toString());
    }
    m_arguments->setText(settings.value(QStringLiteral("appArguments")).toString());
    const QSignalBlocker quietForce(m_forceOut);
    m_forceOut->setChecked(settings.value(QStringLiteral("forceOut")).toBool());
}

// Every keystroke stores the path; the key's picture and title follow only a path that exists, so
// typing leaves no trail of icons.
void OpenFileForm::filePathChanged()
{
    OVActionCanvasLabel *key = editedKey();
    const QString path = m_path->toPlainText();
    if (!key || path == key->getSettings(-2).value(QStringLiteral("path")).toString())
        return;
    if (!path.isEmpty() && QFileInfo::exists(path))
        KeyFilePicture::apply(host(), key, path);
    writeSettings({{QStringLiteral("path"), path}});
}

void OpenFileForm::selectDir()
{
    const QString folder = InspectorDialogs::chooseFolder(text("SelectDir", "选择文件夹"), Utilities::getOpenFilePath());
    if (!folder.isEmpty() && editedKey())
        m_path->setPlainText(folder);
}

void OpenFileForm::selectFile()
{
    const QString filters = text("AllFile", "所有文件") + QStringLiteral(" (*);;") + text("App", "应用程序")
                            + QStringLiteral(" (*.desktop)");
    const QString file = InspectorDialogs::chooseFile(text("SelectFile", "选择文件"), Utilities::getOpenFilePath(), filters);
    if (!file.isEmpty() && editedKey())
        m_path->setPlainText(file);
}
