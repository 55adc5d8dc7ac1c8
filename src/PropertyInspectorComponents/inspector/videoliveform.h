#pragma once

#include "inspectorform.h"

class YouTubePluginWidget;

// The panel's place for the two video-platform keys: the one video-platform form of the run, shown
// for the chat-message or the viewer-count action, and the chat message stored on the key.
class VideoLiveForm : public InspectorForm
{
    Q_OBJECT
public:
    VideoLiveForm(InspectorFormHost *host, QWidget *parent);

    YouTubePluginWidget *widget() const { return m_widget; }
    void fill(OVActionCanvasLabel *key) override;
    // Stores the message as the edited key's (or item's) "chatmessage" when it differs.
    void storeChatMessage(const QString &message);

private:
    YouTubePluginWidget *m_widget;
};
