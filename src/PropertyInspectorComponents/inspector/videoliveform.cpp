/*
 * Switches one embedded widget between its chat-message and viewer-count views according to the
 * action's UUID, and stores an edited message only when it differs from the key's own.
 */
#include "videoliveform.h"

#include "ovactioncanvaslabel.h"
#include "youtubepluginwidget.h"

#include <QLayout>

VideoLiveForm::VideoLiveForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_widget(new YouTubePluginWidget(this))
{
    setObjectName(QStringLiteral("videoLiveForm"));
    layout()->addWidget(m_widget);
}

void VideoLiveForm::fill(OVActionCanvasLabel *key)
{
    // An index of -1 means the key itself is shown; otherwise one step of a multi-action is, and
    // that step's own UUID picks the view.
    const bool item = key->multiActionItemIndex != -1;
    const QString uuid = item ? key->getMultiActionItemData(key->multiActionItemIndex).value("UUID").toString()
                              : key->getActionUUID();
    m_widget->doOAuth();
    if (uuid == QLatin1String("com.verrow.orvane.youtube.chatmessage")) {
        const QString message = key->getYouTubeChatMessage();
        m_widget->setChatMessage(message, int(message.size()));
        m_widget->showChatMessageWidget();
    } else {
        m_widget->showViewersCountsWidget();
    }
}

void VideoLiveForm::storeChatMessage(const QString &message)
{
    OVActionCanvasLabel *key = editedKey();
    if (key && key->getYouTubeChatMessage() != message)
        writeSettings({{QStringLiteral("chatmessage"), message}});
}
