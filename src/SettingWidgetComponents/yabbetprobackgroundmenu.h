#pragma once

#include <QPushButton>

#include <memory>

class OVActionCanvasLabel;

// The background sources of a hardware-family-8 device's keys: the video library, a local picture,
// a free recording, a free screenshot and the reset, each handed to the first key of the device view
// shown. The button is built and wired but never shown.
class YabbetProBackgroundMenu : public QPushButton
{
public:
    explicit YabbetProBackgroundMenu(QWidget *parent);
    ~YabbetProBackgroundMenu() override;

    void setVisible(bool visible) override;
    bool checkPtrImplVaild() const;
    void setupSignals();
    // The first key of the device view the canvas shows, for a stored current model of family 8;
    // null otherwise.
    static OVActionCanvasLabel *targetKey();

    struct PImpl;

private:
    std::unique_ptr<PImpl> m_impl;
};
