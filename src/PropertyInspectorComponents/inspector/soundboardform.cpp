#include "soundboardform.h"

#include "inspectorresources.h"
#include "audiooutputdeviceselectbutton.h"
#include "audioplaytypeselectbutton.h"
#include "inspectortext.h"
#include "ovactioncanvaslabel.h"
#include "ovbaseselectbutton.h"
#include "ovdroptextedit.h"
#include "inspectordialogs.h"
#include "utilities.h"

#include <QAudioDevice>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>

namespace {
const QString playAudio = QStringLiteral("com.verrow.orvane.soundboard.playaudio");
const QString audioFormats = QStringLiteral("mp3, wav, mp4, m4a, m4b, m4p, mov, aiff, flac");
}

SoundboardForm::SoundboardForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_file(new OVDropTextEdit(this))
    , m_playType(new AudioPlayTypeSelectButton(this))
    , m_fadeType(new OVBaseSelectButton(this))
    , m_fadeDuration(new OVBaseSelectButton(this))
    , m_volume(new QSlider(Qt::Horizontal, this))
    , m_output(new AudioOutputDeviceSelectButton(this))
{
    initInspectorResources();
    setObjectName(QStringLiteral("soundboardForm"));
    m_file->setObjectName(QStringLiteral("audioFile"));
    m_file->setFixedHeight(24);
    m_file->setAcceptRichText(false);
    m_file->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_file->setToolTip(text("SupportedFileFormats_", "支持的文件格式：") + audioFormats);
    auto *choose = new QPushButton(this);
    choose->setObjectName(QStringLiteral("audioFileSelectButton"));
    choose->setFixedSize(24, 24);
    choose->setIcon(QIcon(QStringLiteral(":/images/audio_file_icon_e6e6e6.png")));
    choose->setToolTip(text("SelectAudioFile", "选择音频文件"));
    QHBoxLayout *fileRow = addRow(caption("File_", "文件："));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(choose);

    m_playType->setFixedHeight(24);
    m_fadeType->setObjectName(QStringLiteral("audioFadeType"));
    m_fadeType->setFixedHeight(24);
    m_fadeType->setToolTip(text("SelectAudioFadeType", "选择音频淡入淡出类型"));
    m_fadeType->setItems({text("NoFade", "无淡入淡出"), text("FadeIn", "淡入"), text("FadeOut", "淡出"),
                          text("FadeInOut", "淡入淡出")},
                         {QString(), QString(), QString(), QString()});
    m_fadeType->setDefaultItem(0);
    m_fadeDuration->setObjectName(QStringLiteral("audioFadeDuration"));
    m_fadeDuration->setFixedHeight(24);
    m_fadeDuration->setToolTip(text("SelectAudioFadeDuration", "选择淡入淡出时长"));
    m_fadeDuration->setItems({"1s", "2s", "3s", "4s", "5s"}, {QString(), QString(), QString(), QString(), QString()});
    m_fadeDuration->setDefaultItem(0);
    m_fadeDuration->hide();
    QHBoxLayout *operationRow = addRow(caption("Operation_", "操作："));
    operationRow->addWidget(m_playType, 2);
    operationRow->addWidget(m_fadeType, 1);
    operationRow->addWidget(m_fadeDuration, 1);

    m_volume->setObjectName(QStringLiteral("audioVolume"));
    m_volume->setFixedHeight(24);
    m_volume->setRange(0, 100);
    m_volume->setSingleStep(10);
    m_volume->setStyleSheet(InspectorText::sheet(QStringLiteral(":/qss/QSlider.qss")));
    addRow(caption("Volume_", "音量："))->addWidget(m_volume, 1);
    m_output->setFixedHeight(24);
    addRow(caption("Output_", "输出："))->addWidget(m_output, 1);

    connect(m_file, &QTextEdit::textChanged, this, &SoundboardForm::filePathChanged);
    connect(choose, &QPushButton::clicked, this, &SoundboardForm::selectAudioFile);
    connect(m_playType, &AudioPlayTypeSelectButton::audioPlayTypeChanged, this,
            [this](int type) { changeSetting(QStringLiteral("actionType"), type); });
    connect(m_fadeType, &OVBaseSelectButton::sigIndexChanged, this, [this](int type) {
        m_fadeDuration->setVisible(type != 0);
        changeSetting(QStringLiteral("fadeType"), type);
    });
    connect(m_fadeDuration, &OVBaseSelectButton::sigIndexChanged, this,
            [this](int index) { changeSetting(QStringLiteral("fadeDuration"), index + 1); });
    connect(m_volume, &QSlider::valueChanged, this, &SoundboardForm::volumeChanged);
    connect(m_output, &AudioOutputDeviceSelectButton::audioOutputDeviceChanged, this,
            [this](const QAudioDevice &device) { changeSetting(QStringLiteral("outputType"), device.description()); });
}


void SoundboardForm::fill(OVActionCanvasLabel *key)
{
    const QJsonObject settings = key->getSettings(-2);
    {
        const QSignalBlocker quiet(m_file);
        m_file->setPlainText(settings.value(QStringLiteral("path")).toString());
    }
    m_playType->setCurrentIndex(settings.value(QStringLiteral("actionType")).toInt(0));
    const int fade = settings.value(QStringLiteral("fadeType")).toInt(0);
    m_fadeType->setDefaultItem(fade);
    m_fadeDuration->setDefaultItem(qBound(1, settings.value(QStringLiteral("fadeDuration")).toInt(1), 5) - 1);
    m_fadeDuration->setVisible(fade != 0);
    {
        const QSignalBlocker quiet(m_volume);
        m_volume->setValue(settings.value(QStringLiteral("volume")).toInt(50));
    }
    m_output->setCurrentDevice(settings.value(QStringLiteral("outputType")).toString());
}

void SoundboardForm::changeSetting(const QString &name, const QJsonValue &value)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    emit key->sigStopAudioPlay(actionIDOf(key));
    writeSettings({{name, value}});
}

void SoundboardForm::volumeChanged(int volume)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    emit sigAdjustAudioPlayVolume(key, actionIDOf(key), double(volume) / m_volume->maximum());
    writeSettings({{QStringLiteral("volume"), volume}});
}

// The key takes the file's name as title; the chosen folder is remembered for the next choice.
void SoundboardForm::filePathChanged()
{
    OVActionCanvasLabel *key = editedKey();
    const QString path = m_file->toPlainText();
    if (!key || path == key->getSettings(-2).value(QStringLiteral("path")).toString())
        return;
    emit key->sigStopAudioPlay(actionIDOf(key));
    const FileInformation information = key->getFileInformation(path);
    key->setFileInformation(information);
    Utilities::saveSelectAudioFilePath(information.directory);
    host()->titleChangedByForm(key, information.baseName);
    writeSettings({{QStringLiteral("path"), path}});
}

void SoundboardForm::selectAudioFile()
{
    const QString filter = text("Audio", "音频") + QStringLiteral(" ( *.mp3 *.wav *.mp4 *.m4a *.m4b *.m4p *.mov *.aiff *.flac )");
    const QString file =
        InspectorDialogs::chooseFile(text("SelectAudioFile", "选择音频文件"), Utilities::getSelectAudioFilePath(), filter);
    if (!file.isEmpty() && editedKey())
        m_file->setPlainText(file);
}
