#pragma once

#include <QPushButton>

// The notification button of the right toolbar: a bell, with a red marker while notices are unread.
class OVNotificationButton : public QPushButton
{
    Q_OBJECT
public:
    explicit OVNotificationButton(QWidget *parent = nullptr);

    bool hasUnreadMarker() const;

public slots:
    // Redraws the bell with the marker for true, without it for false.
    void updateNotificationButtonState(bool unread);

private:
    bool m_unread = false;
};
